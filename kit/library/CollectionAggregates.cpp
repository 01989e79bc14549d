/*
 * Computes the play count, date, rating, duration and year aggregates over a collection's items,
 * either all at once in a single pass (collectionAggregates) or one value per function. Every
 * function walks the items, skips nulls, and uses the same helpers, so each single function gives
 * the same value as the matching field of the one-pass result. presentDate turns the reference
 * date into nullopt, keepLatest keeps the latest present date, and addSaturating caps the
 * play-count sum. LatestSortReleaseDate keeps dated and undated items apart while items are added,
 * and is asked for its date once at the end.
 */
#include "kit/library/CollectionAggregates.h"

#include <algorithm>
#include <limits>

#include "kit/library/MediaItemAdditions.h"

namespace hvkit {

using platform::foundation::Date;
using platform::media::Collection;
using platform::media::Item;
using platform::media::ItemPtr;

namespace {

// Reads the fields behind the item properties directly: the sorts aggregate every item of
// every collection, and a lookup by name per value would dominate them. The library reports
// the reference date as absent, so it is skipped here as well.
std::optional<Date> presentDate(Date date) noexcept {
  if (date.isReferenceDate()) return std::nullopt;
  return date;
}

std::optional<Date> itemReleaseDate(const Item& item) noexcept {
  const auto& tagged = item.data().tags.releaseDate;
  // A missing tag and a tag holding the reference date both give nullopt, so only real release
  // dates reach the comparisons.
  return tagged ? presentDate(*tagged) : std::nullopt;
}

void keepLatest(std::optional<Date>& latest, std::optional<Date> candidate) noexcept {
  // An absent candidate never replaces anything. A present one replaces an absent latest or a
  // strictly earlier one, so among equal dates the first one kept stays.
  if (candidate && (!latest || *candidate > *latest)) latest = candidate;
}

std::uint64_t addSaturating(std::uint64_t sum, std::uint64_t value) noexcept {
  // room is how far sum can still grow, so comparing value against it avoids overflowing in the
  // addition. Example: sum = max − 3 and value 5 give room 3; 5 > 3, so the result is max instead
  // of a wrapped 1.
  const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - sum;
  return value > room ? std::numeric_limits<std::uint64_t>::max() : sum + value;
}

// The latest sortReleaseDate of items: the latest release date among dated items, or the
// year date of the undated item with the highest year when that is later. Year dates grow
// with the year, so the calendar is asked once instead of once per undated item.
class LatestSortReleaseDate {
 public:
  void add(const Item& item) noexcept {
    // A dated item competes only with other dated items and never touches latestUndated_.
    if (const auto date = itemReleaseDate(item)) {
      keepLatest(latestDated_, date);
    } else if (latestUndated_ == nullptr ||
               item.data().tags.year > latestUndated_->data().tags.year) {
      // Only an undated item with a strictly higher year replaces the kept one, so on equal years
      // the first such item stays.
      latestUndated_ = &item;
    }
  }
  std::optional<Date> result() const {
    std::optional<Date> latest = latestDated_;
    // sortReleaseDate runs for this single item only. Its date replaces the dated maximum only
    // when it is later.
    if (latestUndated_ != nullptr) keepLatest(latest, sortReleaseDate(*latestUndated_));
    return latest;
  }

 private:
  std::optional<Date> latestDated_;
  // Non-owning pointer to an item passed to add(). It must stay valid until result() is called.
  const Item* latestUndated_ = nullptr;
};

}  // namespace

CollectionAggregates collectionAggregates(std::span<const ItemPtr> items) {
  CollectionAggregates result;
  LatestSortReleaseDate latestSortRelease;
  std::uint64_t ratingSum = 0;
  std::size_t count = 0;
  for (const ItemPtr& item : items) {
    // A null item does not raise count, so it cannot lower the average rating.
    if (!item) continue;
    ++count;
    const auto& user = item->user();
    const std::uint64_t plays = user.playCount();
    const double duration = item->data().tags.duration;
    // The play count saturates instead of wrapping, matching totalPlayCount.
    result.playCount = addSaturating(result.playCount, plays);
    keepLatest(result.lastPlayedDate, presentDate(user.lastPlayedDate()));
    keepLatest(result.dateAdded, presentDate(item->data().dateAdded));
    latestSortRelease.add(*item);
    ratingSum += user.rating();
    result.playbackDuration += duration;
    // Starts at 0, so with no years present the field stays 0.
    result.year = std::max<std::uint64_t>(result.year, item->data().tags.year);
    keepLatest(result.releaseDate, itemReleaseDate(*item));
    // plays is converted to double before the multiplication, so the product keeps fractions: 3
    // plays × 240.5 s gives 721.5 s.
    result.timeListened += static_cast<double>(plays) * duration;
  }
  // With no non-null item, rating and sortReleaseDate stay nullopt, and the division below never
  // runs with a count of 0.
  if (count > 0) {
    // Unrated items count as 0: ratings 5, 0 and 4 give 9 / 3 = 3.0.
    result.rating = static_cast<double>(ratingSum) / static_cast<double>(count);
    result.sortReleaseDate = latestSortRelease.result();
  }
  return result;
}

CollectionAggregates collectionAggregates(const Collection& collection) {
  return collectionAggregates(std::span<const ItemPtr>(collection.items()));
}

std::uint64_t totalPlayCount(const Collection& collection) noexcept {
  std::uint64_t sum = 0;
  for (const ItemPtr& item : collection.items()) {
    // Uses the same saturation as the one-pass sum.
    if (item) sum = addSaturating(sum, item->user().playCount());
  }
  return sum;
}

std::optional<Date> latestLastPlayedDate(const Collection& collection) noexcept {
  std::optional<Date> latest;
  for (const ItemPtr& item : collection.items()) {
    if (item) keepLatest(latest, presentDate(item->user().lastPlayedDate()));
  }
  return latest;
}

std::optional<Date> latestDateAdded(const Collection& collection) noexcept {
  std::optional<Date> latest;
  for (const ItemPtr& item : collection.items()) {
    if (item) keepLatest(latest, presentDate(item->data().dateAdded));
  }
  return latest;
}

std::optional<Date> latestSortReleaseDate(const Collection& collection) {
  LatestSortReleaseDate latest;
  bool any = false;
  for (const ItemPtr& item : collection.items()) {
    if (!item) continue;
    any = true;
    latest.add(*item);
  }
  // A collection holding only null items gives nullopt, just like an empty one.
  return any ? latest.result() : std::nullopt;
}

std::optional<double> averageRating(const Collection& collection) noexcept {
  std::uint64_t sum = 0;
  std::size_t count = 0;
  for (const ItemPtr& item : collection.items()) {
    if (!item) continue;
    sum += item->user().rating();
    ++count;
  }
  // No item means no rating, and this check also keeps 0 / 0 from being computed.
  if (count == 0) return std::nullopt;
  return static_cast<double>(sum) / static_cast<double>(count);
}

double totalPlaybackDuration(const Collection& collection) noexcept {
  double sum = 0;
  for (const ItemPtr& item : collection.items()) {
    if (item) sum += item->data().tags.duration;
  }
  return sum;
}

std::uint64_t highestYear(const Collection& collection) noexcept {
  // Starting at 0 makes an empty collection, or one whose items have no year, give 0.
  std::uint64_t highest = 0;
  for (const ItemPtr& item : collection.items()) {
    if (item) highest = std::max<std::uint64_t>(highest, item->data().tags.year);
  }
  return highest;
}

std::optional<Date> latestReleaseDate(const Collection& collection) noexcept {
  std::optional<Date> latest;
  for (const ItemPtr& item : collection.items()) {
    if (item) keepLatest(latest, itemReleaseDate(*item));
  }
  return latest;
}

double timeListened(const Collection& collection) noexcept {
  double sum = 0;
  for (const ItemPtr& item : collection.items()) {
    if (item) {
      // This is the same product as the one-pass loop, so both give equal values for the same
      // items.
      sum += static_cast<double>(item->user().playCount()) * item->data().tags.duration;
    }
  }
  return sum;
}

}  // namespace hvkit
