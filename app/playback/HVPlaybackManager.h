#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/media/Collection.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/SystemPlayer.h"

namespace orvane {

// The program's one way of handing songs to the system player, and of turning a collection
// into the order its own screen shows. No state: every call reads the current preferences and
// settings. Main thread only.
class HVPlaybackManager {
 public:
  // A start index meaning that no start song is chosen.
  static constexpr std::int64_t kNoStartIndex = std::numeric_limits<std::int64_t>::max();

  // Queues the collection's songs on the system player, from the song at `startIndex` (or
  // kNoStartIndex), sets `shuffleMode` unless it is the default mode (which leaves the
  // player's own), and plays, all in a later main-queue turn so that the caller's own work in
  // this turn comes first. Nothing happens for an empty collection, or without a player. An
  // index outside the songs is logged and treated as no start song.
  static void playCollection(const platform::media::CollectionPtr& collection,
                             std::int64_t startIndex, platform::media::ShuffleMode shuffleMode);

  // Plays every music song of the library shuffled; only those stored on the device when
  // "ShowDownloadsOnly" is on.
  static void shuffleAllSongs();

  // The collection's songs in the order of its own screen: a playlist by its stored
  // preference, an artist, album artist, composer or genre by its screen's stored grouping
  // and sort, group by group; anything else in its own order. Never null for a collection.
  static platform::media::CollectionPtr preparedPlaybackCollection(
      const platform::media::CollectionPtr& collection, platform::media::Grouping groupingType);

  // Shows the now playing screen when "setting.show.automatically" is on, 0.1 s after
  // playback was asked for. Installed by the tab bar; until then nothing opens.
  static void setShowNowPlayingHook(std::function<void()> hook);
};

}  // namespace orvane
