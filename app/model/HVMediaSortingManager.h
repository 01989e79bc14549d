#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/SearchRanking.h"
#include "kit/library/HVMediaSortingManager.h"
#include "kit/library/SortedLists.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RandomSource.h"
#include "platform/media/Collection.h"
#include "platform/media/Entity.h"
#include "platform/media/Item.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/Playlist.h"

namespace orvane {

// The application's sorts and filters on top of HVKit's engine; screens call these, never
// HVKit's sortedItems / sortedCollections directly. No state. Any thread, with the random
// source rule of HVKit's engine: the default source belongs to the main thread, so callers
// on a data queue pass one of their own. The two entry points read the setting
// "setting.show.releaseDate" from the standard defaults store.
//
// Results are ordered sets (each entity once, at its first place, nulls dropped) except
// where a function says "plain list". Sorts are stable: equal keys keep their input order.
class HVMediaSortingManager : public hvkit::HVMediaSortingManager {
 public:
  using ItemPtr = platform::media::ItemPtr;
  using CollectionPtr = platform::media::CollectionPtr;
  using PlaylistPtr = platform::media::PlaylistPtr;
  using Grouping = platform::media::Grouping;
  using Date = platform::foundation::Date;
  using RandomSource = platform::foundation::RandomSource;

  // Playlist list sort types.
  static constexpr std::uint64_t kPlaylistSortAlphabetical = 0;  // "name", A to Z
  static constexpr std::uint64_t kPlaylistSortDateCreated = 1;   // newest first
  static constexpr std::uint64_t kPlaylistSortLastUpdated = 2;   // "dateModified", newest first
  static constexpr std::uint64_t kPlaylistSortKind = 3;          // "name", A to Z

  // Songs for a screen: 9 shuffles by groupings (randomizedItemsByGrouping), 8 is
  // sortedItemsByRating, 6 is sortedItemsByYear while "setting.show.releaseDate" is off;
  // everything else is HVKit's sortedItems.
  static std::vector<ItemPtr> sortedItemsForOv(const std::vector<ItemPtr>& items,
                                               std::uint64_t sortType, bool reverse,
                                               RandomSource& random = RandomSource::system());

  // Collections for a screen: 8 is sortedCollectionsByRating, 6 is sortedCollectionsByYear
  // while "setting.show.releaseDate" is off; everything else is HVKit's sortedCollections,
  // so 9 shuffles collections plainly.
  static std::vector<CollectionPtr> sortedCollectionsForOv(
      const std::vector<CollectionPtr>& collections, Grouping groupingType, std::uint64_t sortType,
      bool reverse, RandomSource& random = RandomSource::system());

  // By "year", highest first unless `reverse`; songs of one year keep their input order.
  static std::vector<ItemPtr> sortedItemsByYear(const std::vector<ItemPtr>& items, bool reverse);
  // By the highest "year" of each collection's songs (0 without any), highest first unless
  // `reverse`.
  static std::vector<CollectionPtr> sortedCollectionsByYear(
      const std::vector<CollectionPtr>& collections, bool reverse);

  // By "rating" (0 to 5), highest first unless `reverse`.
  static std::vector<ItemPtr> sortedItemsByRating(const std::vector<ItemPtr>& items, bool reverse);
  // By the average "rating" of each collection's songs, unrated songs counting 0, highest
  // first unless `reverse`; an empty collection has no rating and ranks below 0.
  static std::vector<CollectionPtr> sortedCollectionsByRating(
      const std::vector<CollectionPtr>& collections, bool reverse);

  // Playlists by a playlist sort type: 0 and 3 by "name" A to Z (smart alphabetical
  // compare), 1 by "dateCreated" and 2 by "dateModified", newest first, unknown dates last.
  // Any other value keeps the input order. No reverse.
  static std::vector<PlaylistPtr> sortedPlaylists(const std::vector<PlaylistPtr>& playlists,
                                                  std::uint64_t playlistSortType);

  // A playlist's songs by `sortType` (0 to 10) as a plain list: a song that stands several
  // times keeps every place. 0 is the input (reversed when `reverse`), 7 the plain shuffle,
  // 9 the shuffle by groupings; no year or rating substitution. Nulls are dropped.
  static std::vector<ItemPtr> sortedPlaylistItems(const std::vector<ItemPtr>& items,
                                                  std::uint64_t sortType, bool reverse,
                                                  RandomSource& random = RandomSource::system());

  // A plain list shuffled by groupings: songs of one album that share a non-empty
  // "userGrouping" tag stay together, by "discNumber" then "albumTrackNumber"; every other
  // song moves on its own. Nulls are dropped.
  static std::vector<ItemPtr> randomizedItemsByGrouping(
      const std::vector<ItemPtr>& items, RandomSource& random = RandomSource::system());

  // Filters that keep the input order. "Recently" is strictly after one calendar month
  // (added) or one week (played) before `now`, in the current calendar; a song or
  // collection without that date never qualifies. Collections use their songs' latest date.
  static std::vector<CollectionPtr> recentlyAddedCollections(
      const std::vector<CollectionPtr>& collections, Date now = Date::now());
  static std::vector<ItemPtr> recentlyAddedItems(const std::vector<ItemPtr>& items,
                                                 Date now = Date::now());
  static std::vector<CollectionPtr> recentlyPlayedCollections(
      const std::vector<CollectionPtr>& collections, Date now = Date::now());
  static std::vector<ItemPtr> recentlyPlayedItems(const std::vector<ItemPtr>& items,
                                                  Date now = Date::now());

  // The collections that the user pinned among `collections` (by pinnableID, against the pins
  // of `groupingType`), in input order, each once. None when the store has no pins or cannot
  // be read. Main thread: it reads the store's main context.
  static std::vector<CollectionPtr> pinnedCollections(const std::vector<CollectionPtr>& collections,
                                                      platform::media::Grouping groupingType);

  // Search results (songs, collections, playlists or a mix as Entity) ranked for `term`
  // by the text at `key` (searchResultText): equal to the term first, then beginning with
  // it, then containing it, each rank in smart alphabetical order; empty texts last. An
  // empty term keeps the input order. See SearchRanking.h.
  template <class T>
  requires std::derived_from<T, platform::media::Entity>
  static std::vector<std::shared_ptr<const T>> sortedResults(
      const std::vector<std::shared_ptr<const T>>& entities, std::string_view key,
      std::string_view term) {
    const auto list = hvkit::sorting::withoutNulls(entities);
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const auto& entity : list)
      texts.push_back(sorting::searchResultText(*entity, key));
    std::vector<std::shared_ptr<const T>> ranked;
    ranked.reserve(list.size());
    for (const std::size_t index : sorting::searchRankingOrder(texts, term))
      ranked.push_back(list[index]);
    return hvkit::sorting::orderedSet(std::move(ranked));
  }
};

}  // namespace orvane
