#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/foundation/Date.h"
#include "platform/media/Collection.h"
#include "platform/media/Item.h"

// Aggregates over a collection's items, the one place where sorts, filters and display
// strings read a collection's play count, dates, rating, duration and year. Each reads the
// same values as the items' properties of the same names. Null items are skipped. All
// functions only read, and may be called from any thread.
namespace hvkit {

// Every aggregate of one list of items, made in one pass.
struct CollectionAggregates {
  // Sum of "playCount"; saturates at the largest value instead of wrapping.
  std::uint64_t playCount = 0;
  // Latest "lastPlayedDate"; nullopt when no item was ever played.
  std::optional<platform::foundation::Date> lastPlayedDate;
  // Latest "dateAdded"; nullopt when no item has one.
  std::optional<platform::foundation::Date> dateAdded;
  // Latest sortReleaseDate (MediaItemAdditions.h); nullopt only for an empty list.
  std::optional<platform::foundation::Date> sortReleaseDate;
  // Average "rating" (0 to 5) over all items, unrated items counting as 0; nullopt for an
  // empty list, which has no rating rather than a rating of 0.
  std::optional<double> rating;
  // Sum of "playbackDuration", in seconds.
  double playbackDuration = 0;
  // Highest "year"; 0 when no item has a year, and for an empty list.
  std::uint64_t year = 0;
  // Latest "releaseDate"; nullopt when no item has one.
  std::optional<platform::foundation::Date> releaseDate;
  // Sum over the items of "playCount" × "playbackDuration", in seconds (double precision).
  double timeListened = 0;
};

CollectionAggregates collectionAggregates(std::span<const platform::media::ItemPtr> items);
CollectionAggregates collectionAggregates(const platform::media::Collection& collection);

// The single aggregates, each reading only what it needs; same values as the fields above.
std::uint64_t totalPlayCount(const platform::media::Collection& collection) noexcept;
std::optional<platform::foundation::Date> latestLastPlayedDate(
    const platform::media::Collection& collection) noexcept;
std::optional<platform::foundation::Date> latestDateAdded(
    const platform::media::Collection& collection) noexcept;
std::optional<platform::foundation::Date> latestSortReleaseDate(
    const platform::media::Collection& collection);
std::optional<double> averageRating(const platform::media::Collection& collection) noexcept;
double totalPlaybackDuration(const platform::media::Collection& collection) noexcept;
std::uint64_t highestYear(const platform::media::Collection& collection) noexcept;
std::optional<platform::foundation::Date> latestReleaseDate(
    const platform::media::Collection& collection) noexcept;
double timeListened(const platform::media::Collection& collection) noexcept;

}  // namespace hvkit
