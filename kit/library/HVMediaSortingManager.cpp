/*
 * Sorts songs and collections and groups songs into collections. Each sort first drops nulls, then
 * switches on the sort type to choose a key. That key goes to the stable sorts of SortedLists.h,
 * and the result passes through orderedSet, which removes repeated entities. Song keys read each
 * song's own properties. Collection keys are the single aggregate functions of
 * CollectionAggregates.h, passed in directly. collectedItems groups songs by the string value of
 * the grouping's ID property and builds one new Collection per group.
 */
#include "kit/library/HVMediaSortingManager.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kit/library/CollectionAggregates.h"
#include "kit/library/MediaCollectionAdditions.h"
#include "kit/library/MediaItemAdditions.h"
#include "kit/library/RandomizedArray.h"
#include "kit/library/SmartAlphabeticalCompare.h"
#include "kit/library/SortedLists.h"

namespace hvkit {

using platform::foundation::Date;
using platform::foundation::RandomSource;
using platform::media::Collection;
using platform::media::CollectionPtr;
using platform::media::Entity;
using platform::media::Grouping;
using platform::media::Item;
using platform::media::ItemPtr;

namespace {

using M = HVMediaSortingManager;
using sorting::orderedSet;
using sorting::sortedByValue;
using sorting::stableSortedByKey;
using sorting::withoutNulls;

template <class Ptr>
std::vector<Ptr> reversed(std::vector<Ptr> list) {
  std::reverse(list.begin(), list.end());
  return list;
}

// A to Z unless `reverse`.
template <class Ptr, class KeyOf>
std::vector<Ptr> sortedAlphabetically(const std::vector<Ptr>& list, KeyOf keyOf, bool reverse) {
  // Returns before any key is computed when there is nothing to sort.
  if (list.empty()) return {};
  // When reversed, the comparator swaps its arguments instead of reversing the sorted list. As a
  // result, entities with equal keys keep their input order in both directions.
  return stableSortedByKey(list, keyOf, [reverse](const std::string& a, const std::string& b) {
    return reverse ? smartAlphabeticalCompare(b, a) < 0 : smartAlphabeticalCompare(a, b) < 0;
  });
}

// The library reports the reference date as absent.
std::optional<Date> presentDate(Date date) noexcept {
  if (date.isReferenceDate()) return std::nullopt;
  return date;
}

// sortReleaseDate for many songs: an undated song's date depends only on its year, so the
// calendar is asked once per year.
class SortReleaseDates {
 public:
  Date operator()(const Item& item) {
    const auto& tagged = item.data().tags.releaseDate;
    // A real tagged date is returned as is. Only missing tags or tags holding the reference date
    // go through the year cache.
    if (tagged && !tagged->isReferenceDate()) return *tagged;
    // try_emplace inserts a default Date only for a year not seen before. added shows whether
    // sortReleaseDate still has to be asked. Three undated songs from one year make a single call.
    const auto [entry, added] = byYear_.try_emplace(item.data().tags.year);
    if (added) entry->second = sortReleaseDate(item);
    return entry->second;
  }

 private:
  // Keyed by year alone. Each instance lives for one sort call only.
  std::unordered_map<std::uint32_t, Date> byYear_;
};

std::string collectionAlphabeticalKey(const Collection& collection, Grouping grouping) {
  switch (grouping) {
    case Grouping::Album:
      return alphabeticalAlbumKey(collection);
    case Grouping::Artist:
      return alphabeticalArtistKey(collection);
    case Grouping::AlbumArtist:
      return alphabeticalAlbumArtistKey(collection);
    case Grouping::Composer:
      return alphabeticalComposerKey(collection);
    case Grouping::Genre:
      return alphabeticalGenreKey(collection);
    default:
      // Any grouping without its own key function sorts by the collection's "name" value.
      return collection.valueForKey("name").stringValue();
  }
}

bool hasAlphabeticalKey(Grouping grouping) noexcept {
  // Relies on the order of the enum values. Only groupings from Album to Playlist have an
  // alphabetical key, and any value outside that range keeps the input order.
  const auto value = static_cast<std::int64_t>(grouping);
  return value >= static_cast<std::int64_t>(Grouping::Album) &&
         value <= static_cast<std::int64_t>(Grouping::Playlist);
}

}  // namespace

std::vector<ItemPtr> HVMediaSortingManager::sortedItems(const std::vector<ItemPtr>& items,
                                                        std::uint64_t sortType, bool reverse,
                                                        RandomSource& random) {
  // Nulls are removed before the switch, so no key function ever sees a null entity.
  std::vector<ItemPtr> list = withoutNulls(items);
  switch (sortType) {
    case M::kSortDefault:
      // Duplicates are removed after the reversal. A reversed list therefore keeps each repeated
      // entity at its last place in the input.
      return orderedSet(reverse ? reversed(std::move(list)) : std::move(list));
    case M::kSortAlphabetical:
      return orderedSet(sortedAlphabetically(
          list, [](const Item& item) { return alphabeticalTitleKey(item); }, reverse));
    case M::kSortPlayCount:
      return orderedSet(sortedByValue(
          list, [](const Item& item) { return item.user().playCount(); }, reverse));
    case M::kSortTimeListened:
      return orderedSet(sortedByValue(
          list,
          [](const Item& item) {
            return static_cast<double>(item.user().playCount()) * item.data().tags.duration;
          },
          reverse));
    case M::kSortLastPlayed:
      return orderedSet(sortedByValue(
          list, [](const Item& item) { return presentDate(item.user().lastPlayedDate()); },
          reverse));
    case M::kSortDateAdded:
      return orderedSet(sortedByValue(
          list, [](const Item& item) { return presentDate(item.data().dateAdded); }, reverse));
    case M::kSortReleaseDate: {
      // One cache per call, captured by reference so that every key lookup shares it.
      SortReleaseDates dates;
      return orderedSet(sortedByValue(
          list, [&dates](const Item& item) { return dates(item); }, reverse));
    }
    case M::kSortRandom:
    case M::kSortRandomGroups:
      // randomizedArray takes the list by value. `reverse` plays no part.
      return orderedSet(randomizedArray(std::move(list), random));
    case M::kSortRating:
      return orderedSet(sortedByValue(
          list, [](const Item& item) { return item.user().rating(); }, reverse));
    case M::kSortDuration:
      return orderedSet(sortedByValue(
          list, [](const Item& item) { return item.data().tags.duration; }, reverse));
    default:
      // An unknown sort type leaves the order alone but still drops nulls and duplicates.
      return orderedSet(std::move(list));
  }
}

std::vector<CollectionPtr> HVMediaSortingManager::sortedCollections(
    const std::vector<CollectionPtr>& collections, Grouping groupingType, std::uint64_t sortType,
    bool reverse, RandomSource& random) {
  std::vector<CollectionPtr> list = withoutNulls(collections);
  switch (sortType) {
    case M::kSortDefault:
      return orderedSet(reverse ? reversed(std::move(list)) : std::move(list));
    case M::kSortAlphabetical:
      // This check comes before any key is built, so these groupings keep their input order even
      // when reverse is set.
      if (!hasAlphabeticalKey(groupingType)) return orderedSet(std::move(list));
      return orderedSet(sortedAlphabetically(
          list,
          [groupingType](const Collection& collection) {
            return collectionAlphabeticalKey(collection, groupingType);
          },
          reverse));
    case M::kSortPlayCount:
      // Each aggregate function is the key function itself and is called once per collection by
      // sortedByValue.
      return orderedSet(sortedByValue(list, totalPlayCount, reverse));
    case M::kSortTimeListened:
      return orderedSet(sortedByValue(list, timeListened, reverse));
    case M::kSortLastPlayed:
      return orderedSet(sortedByValue(list, latestLastPlayedDate, reverse));
    case M::kSortDateAdded:
      return orderedSet(sortedByValue(list, latestDateAdded, reverse));
    case M::kSortReleaseDate:
      return orderedSet(sortedByValue(list, latestSortReleaseDate, reverse));
    case M::kSortRandom:
    case M::kSortRandomGroups:
      return orderedSet(randomizedArray(std::move(list), random));
    case M::kSortRating:
      return orderedSet(sortedByValue(list, averageRating, reverse));
    case M::kSortDuration:
      return orderedSet(sortedByValue(list, totalPlaybackDuration, reverse));
    default:
      return orderedSet(std::move(list));
  }
}

std::vector<CollectionPtr> HVMediaSortingManager::collectedItems(const std::vector<ItemPtr>& items,
                                                                 Grouping groupingType) {
  const char* key = platform::media::groupingIDProperty(groupingType);
  struct Group {
    std::uint64_t persistentID;
    std::vector<ItemPtr> items;
  };
  std::vector<Group> groups;
  std::unordered_map<std::string, std::size_t> byName;
  for (const ItemPtr& item : items) {
    if (!item) continue;
    const auto value = item->valueForKey(key);
    // Groups are found by the string form of the key value, and each new group gets the next index
    // in groups.
    const auto [entry, added] = byName.try_emplace(value.stringValue(), groups.size());
    // The persistent ID comes from the group's first song. Later songs are not compared against
    // it.
    if (added) groups.push_back({value.uint64Or(0), {}});
    // The group is reached through a stored index instead of a pointer, because push_back may move
    // the elements of groups.
    groups[entry->second].items.push_back(item);
  }
  std::vector<CollectionPtr> result;
  result.reserve(groups.size());
  for (Group& group : groups) {
    result.push_back(
        std::make_shared<Collection>(groupingType, group.persistentID, std::move(group.items)));
  }
  return result;
}

}  // namespace hvkit
