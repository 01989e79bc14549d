/*
 * Orders a list of songs by one of the kit's sort types. Each type goes to a keyed stable sort,
 * the alphabetical sort, a plain shuffle or the grouping shuffle. Nulls are removed first, so no
 * branch ever sees one. The release-date branch keeps a cache of dates by year that lasts only for
 * that one sort, and only the two shuffle branches draw from `random`.
 */
#include "app/model/SortedItemList.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/model/RandomGroupings.h"
#include "kit/library/HVMediaSortingManager.h"
#include "kit/library/MediaItemAdditions.h"
#include "kit/library/RandomizedArray.h"
#include "kit/library/SmartAlphabeticalCompare.h"
#include "kit/library/SortedLists.h"

namespace orvane::sorting {

using platform::foundation::Date;
using platform::foundation::RandomSource;
using platform::media::Item;
using platform::media::ItemPtr;
using Kit = hvkit::HVMediaSortingManager;
using hvkit::sorting::presentDate;
using hvkit::sorting::sortedByValue;
using hvkit::sorting::stableSortedByKey;
using hvkit::sorting::withoutNulls;

namespace {

// sortReleaseDate for many songs: an undated song's date depends only on its year, so the
// calendar is asked once per year.
class SortReleaseDates {
 public:
  // A tagged release date wins unless it is the reference date, which counts as unset. Otherwise
  // the first song of a year computes the date for every song of that year: two untagged songs
  // from 1999 call sortReleaseDate once.
  Date operator()(const Item& item) {
    const auto& tagged = item.data().tags.releaseDate;
    if (tagged && !tagged->isReferenceDate()) return *tagged;
    const auto [entry, added] = byYear_.try_emplace(item.data().tags.year);
    if (added) entry->second = hvkit::sortReleaseDate(item);
    return entry->second;
  }

 private:
  std::unordered_map<std::uint32_t, Date> byYear_;
};

}  // namespace

std::vector<ItemPtr> sortedItemList(const std::vector<ItemPtr>& items, std::uint64_t sortType,
                                    bool reverse, RandomSource& random) {
  std::vector<ItemPtr> list = withoutNulls(items);
  switch (sortType) {
    case Kit::kSortDefault:
      if (reverse) std::reverse(list.begin(), list.end());
      return list;
    case Kit::kSortAlphabetical:
      if (list.empty()) return list;
      return stableSortedByKey(
          list, [](const Item& item) { return hvkit::alphabeticalTitleKey(item); },
          [reverse](const std::string& a, const std::string& b) {
            // Reversing swaps the compare's arguments instead of reversing the sorted list, so
            // equal titles still keep their input order.
            return reverse ? hvkit::smartAlphabeticalCompare(b, a) < 0
                           : hvkit::smartAlphabeticalCompare(a, b) < 0;
          });
    case Kit::kSortPlayCount:
      return sortedByValue(
          list, [](const Item& item) { return item.user().playCount(); }, reverse);
    case Kit::kSortTimeListened:
      return sortedByValue(
          list,
          [](const Item& item) {
            // Play count times duration, computed as a double: 12 plays of a song with duration
            // 200.0 give 2400.0.
            return static_cast<double>(item.user().playCount()) * item.data().tags.duration;
          },
          reverse);
    case Kit::kSortLastPlayed:
      return sortedByValue(
          list, [](const Item& item) { return presentDate(item.user().lastPlayedDate()); },
          reverse);
    case Kit::kSortDateAdded:
      return sortedByValue(
          list, [](const Item& item) { return presentDate(item.data().dateAdded); }, reverse);
    case Kit::kSortReleaseDate: {
      // The year cache lives only for this call, and the key function borrows it by reference.
      SortReleaseDates dates;
      return sortedByValue(
          list, [&dates](const Item& item) { return dates(item); }, reverse);
    }
    case Kit::kSortRandom:
      return hvkit::randomizedArray(std::move(list), random);
    case Kit::kSortRandomGroups:
      return randomizedByGroupings(list, random);
    case Kit::kSortRating:
      return sortedByValue(
          list, [](const Item& item) { return item.user().rating(); }, reverse);
    case Kit::kSortDuration:
      return sortedByValue(
          list, [](const Item& item) { return item.data().tags.duration; }, reverse);
    // Unknown types return the list without nulls, in input order, and ignore `reverse`.
    default:
      return list;
  }
}

}  // namespace orvane::sorting
