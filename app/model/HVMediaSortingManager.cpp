/*
 * Maps the application's sort types onto HVKit's sorting engine, swapping in year and rating sorts
 * where the application wants them, and adds date-window and pin filters. after() and oneBefore()
 * share the work of the four "recently" filters: oneBefore computes a boundary one calendar unit
 * back, and after keeps the entities dated strictly later. Most results pass through orderedSet.
 * sortedPlaylistItems and randomizedItemsByGrouping hand on the engine's plain lists, and the
 * fallback in sortedItemsForOv returns HVKit's sortedItems as it is.
 */
#include "app/model/HVMediaSortingManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "app/model/CollectionAdditions.h"
#include "app/model/RandomGroupings.h"
#include "app/model/SortedItemList.h"
#include "app/store/PinStore.h"
#include "app/store/SettingsRegistry.h"
#include "kit/library/CollectionAggregates.h"
#include "kit/library/SmartAlphabeticalCompare.h"
#include "platform/foundation/Calendar.h"

namespace orvane {

using hvkit::sorting::orderedSet;
using hvkit::sorting::presentDate;
using hvkit::sorting::sortedByValue;
using hvkit::sorting::withoutNulls;
using platform::foundation::Calendar;
using platform::foundation::CalendarUnit;
using platform::foundation::Date;
using platform::foundation::RandomSource;
using platform::media::Collection;
using platform::media::CollectionPtr;
using platform::media::Grouping;
using platform::media::Item;
using platform::media::ItemPtr;
using platform::media::Playlist;
using platform::media::PlaylistPtr;

namespace {

bool showsReleaseDate() {
  // With no defaults store given, this reads the standard one.
  return SettingsRegistry::boolValue(SettingsRegistry::kShowReleaseDate);
}

// The entities whose date (nullopt when they have none) is strictly after `boundary`, in
// input order.
template <class Ptr, class DateOf>
std::vector<Ptr> after(const std::vector<Ptr>& list, Date boundary, DateOf dateOf) {
  std::vector<Ptr> result;
  for (const Ptr& entity : list) {
    // Null entries are skipped before the date accessor dereferences them.
    if (!entity) continue;
    const std::optional<Date> date = dateOf(*entity);
    // The comparison is strict: with a boundary of 15 February at noon, an entity dated exactly
    // then is dropped, and one an hour later is kept.
    if (date && *date > boundary) result.push_back(entity);
  }
  // Duplicates collapse to their first place.
  return orderedSet(std::move(result));
}

Date oneBefore(CalendarUnit unit, Date now) {
  // The boundary moves back by one unit in the current calendar; for example, 15 March becomes 15
  // February.
  return Calendar::current().dateByAdding(unit, -1, now);
}

}  // namespace

std::vector<ItemPtr> HVMediaSortingManager::sortedItemsForOv(const std::vector<ItemPtr>& items,
                                                             std::uint64_t sortType, bool reverse,
                                                             RandomSource& random) {
  // The random-groups shuffle is a plain list; orderedSet here keeps each song once for a screen.
  if (sortType == kSortRandomGroups) return orderedSet(randomizedItemsByGrouping(items, random));
  if (sortType == kSortRating) return sortedItemsByRating(items, reverse);
  // When the release-date setting is on, sort type 6 falls through to HVKit's sortedItems.
  if (sortType == kSortReleaseDate && !showsReleaseDate()) return sortedItemsByYear(items, reverse);
  return sortedItems(items, sortType, reverse, random);
}

std::vector<CollectionPtr> HVMediaSortingManager::sortedCollectionsForOv(
    const std::vector<CollectionPtr>& collections, Grouping groupingType, std::uint64_t sortType,
    bool reverse, RandomSource& random) {
  // Unlike the item version, there is no random-groups case, so sort type 9 reaches HVKit.
  if (sortType == kSortRating) return sortedCollectionsByRating(collections, reverse);
  if (sortType == kSortReleaseDate && !showsReleaseDate())
    return sortedCollectionsByYear(collections, reverse);
  return sortedCollections(collections, groupingType, sortType, reverse, random);
}

std::vector<ItemPtr> HVMediaSortingManager::sortedItemsByYear(const std::vector<ItemPtr>& items,
                                                              bool reverse) {
  // withoutNulls runs first so the key lambda can dereference each item.
  return orderedSet(sortedByValue(
      withoutNulls(items), [](const Item& item) { return item.data().tags.year; }, reverse));
}

std::vector<CollectionPtr> HVMediaSortingManager::sortedCollectionsByYear(
    const std::vector<CollectionPtr>& collections, bool reverse) {
  return orderedSet(sortedByValue(withoutNulls(collections), hvkit::highestYear, reverse));
}

std::vector<ItemPtr> HVMediaSortingManager::sortedItemsByRating(const std::vector<ItemPtr>& items,
                                                                bool reverse) {
  return orderedSet(sortedByValue(
      withoutNulls(items), [](const Item& item) { return item.user().rating(); }, reverse));
}

std::vector<CollectionPtr> HVMediaSortingManager::sortedCollectionsByRating(
    const std::vector<CollectionPtr>& collections, bool reverse) {
  return orderedSet(sortedByValue(withoutNulls(collections), hvkit::averageRating, reverse));
}

std::vector<PlaylistPtr> HVMediaSortingManager::sortedPlaylists(
    const std::vector<PlaylistPtr>& playlists, std::uint64_t playlistSortType) {
  std::vector<PlaylistPtr> list = withoutNulls(playlists);
  // An empty list, including one made empty by dropping nulls, is returned as it is.
  if (list.empty()) return list;
  switch (playlistSortType) {
    case kPlaylistSortAlphabetical:
    // The kind sort orders by name exactly as the alphabetical sort does.
    case kPlaylistSortKind:
      return orderedSet(hvkit::sorting::stableSortedByKey(
          list, [](const Playlist& playlist) { return playlist.name(); },
          [](const std::string& a, const std::string& b) {
            // The three-way smart compare is turned into a strict less-than for the stable sort.
            return hvkit::smartAlphabeticalCompare(a, b) < 0;
          }));
    case kPlaylistSortDateCreated:
      return orderedSet(sortedByValue(
          list, [](const Playlist& playlist) { return presentDate(playlist.data().dateCreated); },
          false));
    case kPlaylistSortLastUpdated:
      return orderedSet(sortedByValue(
          list, [](const Playlist& playlist) { return presentDate(playlist.data().dateModified); },
          false));
    default:
      // Unknown sort types still drop duplicates.
      return orderedSet(std::move(list));
  }
}

std::vector<ItemPtr> HVMediaSortingManager::sortedPlaylistItems(const std::vector<ItemPtr>& items,
                                                                std::uint64_t sortType,
                                                                bool reverse,
                                                                RandomSource& random) {
  // No orderedSet here, so a song that stands several times in a playlist keeps every place.
  return sorting::sortedItemList(items, sortType, reverse, random);
}

std::vector<ItemPtr> HVMediaSortingManager::randomizedItemsByGrouping(
    const std::vector<ItemPtr>& items, RandomSource& random) {
  return sorting::randomizedByGroupings(items, random);
}

std::vector<CollectionPtr> HVMediaSortingManager::recentlyAddedCollections(
    const std::vector<CollectionPtr>& collections, Date now) {
  // Uses a one-month window and, for each collection, the latest date added among its songs.
  return after(collections, oneBefore(CalendarUnit::Month, now), hvkit::latestDateAdded);
}

std::vector<ItemPtr> HVMediaSortingManager::recentlyAddedItems(const std::vector<ItemPtr>& items,
                                                               Date now) {
  return after(items, oneBefore(CalendarUnit::Month, now),
               [](const Item& item) { return presentDate(item.data().dateAdded); });
}

std::vector<CollectionPtr> HVMediaSortingManager::recentlyPlayedCollections(
    const std::vector<CollectionPtr>& collections, Date now) {
  // Uses a one-week window and, for each collection, the latest play date among its songs.
  return after(collections, oneBefore(CalendarUnit::Week, now), hvkit::latestLastPlayedDate);
}

std::vector<ItemPtr> HVMediaSortingManager::recentlyPlayedItems(const std::vector<ItemPtr>& items,
                                                                Date now) {
  return after(items, oneBefore(CalendarUnit::Week, now),
               [](const Item& item) { return presentDate(item.user().lastPlayedDate()); });
}

std::vector<CollectionPtr> HVMediaSortingManager::pinnedCollections(
    const std::vector<CollectionPtr>& collections, platform::media::Grouping groupingType) {
  // Pins are stored per grouping, looked up by the grouping's numeric value.
  const auto identifiers = pinnedIdentifiers(static_cast<std::int64_t>(groupingType));
  // With no pins, the collections are not scanned at all.
  if (identifiers.empty()) return {};
  // A hash set keeps each membership check constant-time while scanning many collections.
  const std::unordered_set<std::string> pinned(identifiers.begin(), identifiers.end());
  std::vector<CollectionPtr> result;
  for (const auto& collection : collections)
    if (collection && pinned.contains(pinnableID(*collection))) result.push_back(collection);
  return orderedSet(std::move(result));
}

}  // namespace orvane
