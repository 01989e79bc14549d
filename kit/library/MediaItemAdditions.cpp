/*
 * Finds the library's copy of a song with a query on "persistentID". It also compares songs by
 * persistent or store ID, and derives alphabetical keys and a sortable release date. It orders
 * songs by disc and track and picks artwork with a bundle fallback. Every read goes through
 * key-value lookups except album order, which reads the tag data directly.
 */
#include "kit/library/MediaItemAdditions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "kit/resources/HVKitResources.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/TextCharacters.h"
#include "platform/media/PropertyPredicate.h"
#include "platform/media/Query.h"

namespace hvkit {

using platform::foundation::Date;
using platform::foundation::KeyValueReading;
using platform::foundation::Value;
using platform::graphics::Image;
using platform::graphics::Size;
using platform::media::Item;
using platform::media::ItemPtr;
using platform::media::SnapshotSource;

namespace {

// An absent "persistentID" reads as 0, which the callers treat as no library identity.
std::uint64_t persistentIDOf(const Item& item) {
  return item.valueForKey("persistentID").uint64Or(0);
}

// A null entity or an empty property name gives empty text, which alphabeticalKey treats like a
// missing value.
std::string textOf(const KeyValueReading* entity, std::string_view property) {
  if (entity == nullptr || property.empty()) return {};
  return entity->valueForKey(property).stringValue();
}

}  // namespace

bool existsInLibrary(const Item& item) {
  return item.valueForKey("existsInLibrary").boolOr(false);
}

ItemPtr librarySafeItem(const ItemPtr& item, const std::shared_ptr<const SnapshotSource>& library) {
  if (!item) return nullptr;
  const std::uint64_t id = persistentIDOf(*item);
  // Each early exit returns the given pointer itself, and no query runs.
  if (!existsInLibrary(*item) || id == 0 || !library) return item;
  auto query = platform::media::Query::songs(library);
  query.addFilterPredicate(platform::media::PropertyPredicate::equalTo("persistentID", Value(id)));
  auto found = query.items();
  // When several songs match, the first one returned is used.
  return found.empty() ? item : std::move(found.front());
}

ItemPtr librarySafeItem(const ItemPtr& item) {
  return librarySafeItem(item, SnapshotSource::defaultSource());
}

bool isIdenticalToMediaItem(const Item& item, const Item& other) {
  if (existsInLibrary(item)) return persistentIDOf(item) == persistentIDOf(other);
  const std::string storeID = item.valueForKey("playbackStoreID").stringValue();
  // An empty store ID never matches, so two songs without one are not identical.
  return !storeID.empty() && storeID == other.valueForKey("playbackStoreID").stringValue();
}

bool isIdenticalToMediaItem(const ItemPtr& item, const ItemPtr& other) {
  return item && other && isIdenticalToMediaItem(*item, *other);
}

std::string alphabeticalKey(const KeyValueReading* entity, std::string_view sortProperty,
                            std::string_view displayProperty) {
  std::string name = textOf(entity, sortProperty);
  if (name.empty()) name = textOf(entity, displayProperty);
  if (name.empty()) return "?";
  return std::string(platform::foundation::trimmingPunctuation(name));
}

std::string alphabeticalTitleKey(const Item& item) {
  return alphabeticalKey(&item, "sortTitle", "title");
}

Date sortReleaseDate(const Item& item) {
  const Value releaseDate = item.valueForKey("releaseDate");
  if (const Date* date = releaseDate.ifDate()) return *date;
  // A missing year reads as 0; years above the int maximum are clamped so the cast to int cannot
  // overflow.
  const std::uint64_t year = item.valueForKey("year").uint64Or(0);
  const auto clamped = static_cast<int>(
      std::min<std::uint64_t>(year, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
  return platform::foundation::Calendar::current().dateFromComponents(clamped, 0, 0);
}

Image catalogArtworkWithSize(const Item& item, Size size, double scale) {
  // The disk image comes first because it needs no rendering; a rendered cover is made only when
  // that is absent or empty.
  if (const auto& artwork = item.artwork()) {
    if (auto best = artwork->bestImageFromDisk(); best && !best->isEmpty()) return *best;
    if (auto rendered = artwork->imageWithSize(size, scale); rendered && !rendered->isEmpty()) {
      return *rendered;
    }
  }
  return HVKitResources::image("item");
}

bool precedesInAlbumOrder(const Item& a, const Item& b) noexcept {
  const auto& ta = a.data().tags;
  const auto& tb = b.data().tags;
  // The pairs compare the disc first and the track only on equal discs: disc 1 track 12 precedes
  // disc 2 track 1.
  return std::pair(ta.discNumber, ta.trackNumber) < std::pair(tb.discNumber, tb.trackNumber);
}

}  // namespace hvkit
