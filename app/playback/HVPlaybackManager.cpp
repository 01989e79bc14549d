/*
 * Builds the song order that each screen shows and hands collections to the system player.
 * preparedItems and preparedPlaylistItems recurse through groupByGroup. A playlist follows its
 * stored preference object. An artist, album artist, composer or genre follows its screen's stored
 * grouping, sort and direction, read fresh from the standard defaults on every call.
 * playCollection defers the player calls to the main queue and, when the setting is on, later runs
 * the hook that setShowNowPlayingHook installed.
 */
#include "app/playback/HVPlaybackManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/model/HVMediaSortingManager.h"
#include "app/store/PinStore.h"
#include "app/store/SettingsRegistry.h"
#include "kit/library/MediaItemAdditions.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/media/Playlist.h"
#include "platform/media/Query.h"
#include "platform/media/QueueDescriptor.h"
#include "platform/media/SnapshotSource.h"

namespace orvane {

namespace media = platform::media;
using platform::foundation::Defaults;
using platform::foundation::Log;
using platform::foundation::MainQueue;

namespace {

// In seconds, measured from when the deferred playback block runs.
constexpr double kShowNowPlayingDelay = 0.1;

// A function-local static, empty until setShowNowPlayingHook runs. It is read and written on the
// main thread only.
std::function<void()>& showNowPlayingHook() {
  static std::function<void()> hook;
  return hook;
}

// The stored choices of a nested screen, read as playback reads them: an absent grouping is
// 0 (ungrouped) here, though the screen itself shows an absent grouping as albums.
struct StoredOrder {
  std::int64_t grouping = 0;
  std::uint64_t sortType = 0;
  bool reverse = false;
};

// Artist and album artist map to the same stem, so they share stored choices. Other groupings have
// no nested screen and keep their own order.
std::optional<std::string_view> nestedStem(media::Grouping grouping) {
  switch (grouping) {
    case media::Grouping::Artist:
    case media::Grouping::AlbumArtist:
      return SettingsRegistry::stem(PreferenceScreen::Artist);
    case media::Grouping::Composer:
      return SettingsRegistry::stem(PreferenceScreen::Composer);
    case media::Grouping::Genre:
      return SettingsRegistry::stem(PreferenceScreen::Genre);
    default:
      return std::nullopt;
  }
}

// Missing values become 0 or false. Negative stored integers are clamped to 0, so a negative sort
// type never reaches the unsigned cast.
StoredOrder storedOrder(std::string_view stem) {
  const auto& defaults = Defaults::standard();
  const auto grouping =
      defaults.integerValue(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::GroupingType));
  const auto sortType =
      defaults.integerValue(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::SortType));
  const auto reverse =
      defaults.boolValue(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::SortReverse));
  return {
      .grouping = std::max<std::int64_t>(grouping.value_or(0), 0),
      .sortType = static_cast<std::uint64_t>(std::max<std::int64_t>(sortType.value_or(0), 0)),
      .reverse = reverse.value_or(false),
  };
}

// A stable sort keeps items that compare equal in their incoming order.
std::vector<media::ItemPtr> inAlbumOrder(std::vector<media::ItemPtr> items) {
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return hvkit::precedesInAlbumOrder(*a, *b);
  });
  return items;
}

void append(std::vector<media::ItemPtr>& to, const std::vector<media::ItemPtr>& items) {
  to.insert(to.end(), items.begin(), items.end());
}

// Declared ahead because preparedItems and preparedPlaylistItems call each other.
std::vector<media::ItemPtr> preparedItems(const media::CollectionPtr& collection,
                                          media::Grouping groupingType);

// The groups of `items` by `grouping`, ordered as a screen of that grouping orders them, each
// group's songs given by `songsOfGroup`.
template <class SongsOfGroup>
std::vector<media::ItemPtr> groupByGroup(const std::vector<media::ItemPtr>& items,
                                         media::Grouping grouping, std::uint64_t sortType,
                                         bool reverse, SongsOfGroup songsOfGroup) {
  // First groups the items, then sorts the groups as that grouping's screen would. Songs are
  // appended group by group, in that order.
  const auto groups = HVMediaSortingManager::sortedCollectionsForOv(
      HVMediaSortingManager::collectedItems(items, grouping), grouping, sortType, reverse);
  std::vector<media::ItemPtr> result;
  result.reserve(items.size());
  for (const auto& group : groups)
    append(result, songsOfGroup(group));
  return result;
}

std::vector<media::ItemPtr> preparedPlaylistItems(const media::PlaylistPtr& playlist) {
  // Without a stored preference the playlist plays in its own order.
  const auto preference = preferenceObject(playlist);
  if (!preference) return playlist->items();
  const auto grouping = preference->groupingType();
  const auto sortType =
      static_cast<std::uint64_t>(std::max<std::int64_t>(preference->sortType(), 0));
  // Each group is prepared by the playlist's grouping type. For example, a playlist grouped by
  // artist orders each artist's songs as the artist screen's stored choices say.
  if (grouping > 0) {
    const auto groupingType = static_cast<media::Grouping>(grouping);
    return groupByGroup(playlist->items(), groupingType, sortType, preference->reverse(),
                        [groupingType](const media::CollectionPtr& group) {
                          return preparedItems(group, groupingType);
                        });
  }
  auto items = playlist->items();
  // The downloads-only filter applies only on this ungrouped path. Items whose cloudItem is
  // nonzero are dropped; a missing value reads as 0 and the item is kept.
  if (SettingsRegistry::boolValue(SettingsRegistry::kShowDownloadsOnly)) {
    std::erase_if(items, [](const media::ItemPtr& item) {
      return item->valueForKey("cloudItem").int64Or(0) != 0;
    });
  }
  return HVMediaSortingManager::sortedPlaylistItems(items, sortType, preference->reverse());
}

std::vector<media::ItemPtr> preparedItems(const media::CollectionPtr& collection,
                                          media::Grouping groupingType) {
  // A playlist follows its own preference whatever groupingType the caller passed.
  if (auto playlist = std::dynamic_pointer_cast<const media::Playlist>(collection))
    return preparedPlaylistItems(playlist);

  const auto stem = nestedStem(groupingType);
  if (!stem) return collection->items();
  const auto order = storedOrder(*stem);
  // Artist and album-artist screens share one stem, so an album-artist screen can store the
  // artist grouping; grouping only downwards keeps the recursion finite.
  if (order.grouping == 0 || order.grouping >= static_cast<std::int64_t>(groupingType))
    return HVMediaSortingManager::sortedItemsForOv(collection->items(), order.sortType,
                                                   order.reverse);
  // Reached only when the stored grouping is below groupingType. Every recursion therefore moves
  // to a strictly smaller grouping value, so it ends.
  const auto grouping = static_cast<media::Grouping>(order.grouping);
  return groupByGroup(collection->items(), grouping, order.sortType, order.reverse,
                      [grouping](const media::CollectionPtr& group) {
                        // Album groups are ordered by precedesInAlbumOrder directly. Any other
                        // grouping recurses with that grouping's own stored choices.
                        return grouping == media::Grouping::Album ? inAlbumOrder(group->items())
                                                                  : preparedItems(group, grouping);
                      });
}

}  // namespace

void HVPlaybackManager::playCollection(const media::CollectionPtr& collection,
                                       std::int64_t startIndex, media::ShuffleMode shuffleMode) {
  // A null or empty collection returns before anything is scheduled.
  if (!collection || collection->items().empty()) return;
  // The collection is captured by shared pointer, keeping it alive until the block runs.
  MainQueue::async([collection, startIndex, shuffleMode] {
    const auto player = media::SystemPlayer::systemMusicPlayer();
    if (!player) {
      Log::warning("playback", "No player to play on");
      return;
    }
    media::QueueDescriptor descriptor(collection);
    // kNoStartIndex is tested first so that it is never logged as out of range.
    if (startIndex != kNoStartIndex) {
      if (startIndex >= 0 && static_cast<std::size_t>(startIndex) < collection->items().size())
        descriptor.setStartItem(collection->items()[static_cast<std::size_t>(startIndex)]);
      else
        Log::warning("playback", "Start index " + std::to_string(startIndex) + " is outside the " +
                                     std::to_string(collection->items().size()) + " songs");
    }
    player->setQueueWithDescriptor(descriptor);
    if (shuffleMode != media::ShuffleMode::defaultMode) player->setShuffleMode(shuffleMode);
    player->prepareToPlay();
    player->play();
    // The setting is read when the block runs. The hook is read only after the delay, so a hook
    // installed in between is used.
    if (SettingsRegistry::boolValue(SettingsRegistry::kShowAutomatically)) {
      MainQueue::after(kShowNowPlayingDelay, [] {
        if (const auto& hook = showNowPlayingHook()) hook();
      });
    }
  });
}

void HVPlaybackManager::shuffleAllSongs() {
  auto query = media::Query::songs(media::SnapshotSource::defaultSource());
  query.addFilterPredicate(media::PropertyPredicate::equalTo(
      "mediaType", static_cast<std::uint64_t>(media::MediaType::Music)));
  if (SettingsRegistry::boolValue(SettingsRegistry::kShowDownloadsOnly))
    query.addFilterPredicate(media::PropertyPredicate::equalTo("isCloudItem", false));
  // The query's items are wrapped as a Title-grouped collection with persistent ID 0, then played
  // with song shuffle and no start song.
  auto songs = std::make_shared<const media::Collection>(media::Grouping::Title, 0, query.items());
  playCollection(songs, kNoStartIndex, media::ShuffleMode::songs);
}

media::CollectionPtr HVPlaybackManager::preparedPlaybackCollection(
    const media::CollectionPtr& collection, media::Grouping groupingType) {
  // A null collection is returned as it is.
  if (!collection) return collection;
  // Only the items are replaced; the grouping type and persistent ID are copied from the input.
  return std::make_shared<const media::Collection>(collection->groupingType(),
                                                   collection->persistentID(),
                                                   preparedItems(collection, groupingType));
}

void HVPlaybackManager::setShowNowPlayingHook(std::function<void()> hook) {
  // Replaces any earlier hook. An empty function turns the automatic show off again.
  showNowPlayingHook() = std::move(hook);
}

}  // namespace orvane
