#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/RandomSource.h"
#include "platform/media/Collection.h"
#include "platform/media/Item.h"
#include "platform/media/MediaTypes.h"

namespace hvkit {

// Orders lists of songs and collections by one of eleven sort types in either direction,
// and groups songs into collections. No state: every operation takes a list and returns a
// new one. Any thread; the random sorts draw from the given source, which no other thread
// may use at the same time: the default, RandomSource::system(), belongs to the main
// thread, so callers on a data queue pass a source of their own.
//
// Results are ordered sets: null entries are dropped, and an entity that stands more than
// once (isEqual) is kept at its first place in the sorted order. Sorts are stable, so
// entities with equal keys keep their input order in either direction.
class HVMediaSortingManager {
 public:
  // Sort types. For 0 and 1 `reverse` turns the order around. For the keyed types (2 to 6,
  // 8 and 10) the key is compared ascending exactly when `reverse` is true, so by default
  // the largest, latest or newest come first; an absent key (a song never played has no
  // last played date) is smaller than every present one. The random types ignore `reverse`.
  static constexpr std::uint64_t kSortDefault = 0;       // input order
  static constexpr std::uint64_t kSortAlphabetical = 1;  // smart alphabetical compare
  static constexpr std::uint64_t kSortPlayCount = 2;     // "playCount"
  static constexpr std::uint64_t kSortTimeListened = 3;  // "playCount" × "playbackDuration"
  static constexpr std::uint64_t kSortLastPlayed = 4;    // "lastPlayedDate"
  static constexpr std::uint64_t kSortDateAdded = 5;     // "dateAdded"
  static constexpr std::uint64_t kSortReleaseDate = 6;   // sortReleaseDate
  static constexpr std::uint64_t kSortRandom = 7;        // shuffled
  static constexpr std::uint64_t kSortRating = 8;        // "rating"
  static constexpr std::uint64_t kSortRandomGroups = 9;  // shuffled here too
  static constexpr std::uint64_t kSortDuration = 10;     // "playbackDuration"

  // Songs by `sortType`: 1 by alphabeticalTitleKey, the keyed types by the song's own
  // property, time listened computed once per song. A sort type above 10 keeps the input
  // order.
  static std::vector<platform::media::ItemPtr> sortedItems(
      const std::vector<platform::media::ItemPtr>& items, std::uint64_t sortType, bool reverse,
      platform::foundation::RandomSource& random = platform::foundation::RandomSource::system());

  // Collections by `sortType`: 1 by the alphabetical key of `groupingType` (album, artist,
  // album artist, composer or genre key; "name" for playlists), and for groupings without
  // one (songs, podcasts and unknown values) the input order, also when reversed. The keyed
  // types read the aggregates of CollectionAggregates.h, each computed once per collection:
  // 2 total play count, 3 time listened, 4 latest last played date, 5 latest date added,
  // 6 latest sortReleaseDate, 8 average rating, 10 total duration. A sort type above 10
  // keeps the input order.
  static std::vector<platform::media::CollectionPtr> sortedCollections(
      const std::vector<platform::media::CollectionPtr>& collections,
      platform::media::Grouping groupingType, std::uint64_t sortType, bool reverse,
      platform::foundation::RandomSource& random = platform::foundation::RandomSource::system());

  // Groups songs into new collections of `groupingType` by the grouping's key
  // ("albumPersistentID", "artistPersistentID", "albumArtistPersistentID",
  // "composerPersistentID", "genrePersistentID"; "persistentID", one collection per song,
  // for songs, playlists, podcasts and unknown values). Songs keep their input order within
  // a collection; collections come in the order of their first song, an order callers
  // should not rely on: sort the result. Each collection's persistent ID is its key value.
  static std::vector<platform::media::CollectionPtr> collectedItems(
      const std::vector<platform::media::ItemPtr>& items, platform::media::Grouping groupingType);
};

}  // namespace hvkit
