#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/KeyValueReading.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/media/Item.h"
#include "platform/media/SnapshotSource.h"

// What HVKit derives from a song: its library copy, identity, sort keys, release date and
// artwork. All functions only read, and may be called from any thread.
namespace hvkit {

// The song's "existsInLibrary" property; false when it is absent.
bool existsInLibrary(const platform::media::Item& item);

// The library's own copy of the song, so that counts, rating and favourite state are read
// from the library: a songs query on `library` filtered by "persistentID". The song itself
// when it is not in the library, has persistent ID 0, is not found, or when no library is
// open (`library` null). Null for a null song.
platform::media::ItemPtr librarySafeItem(
    const platform::media::ItemPtr& item,
    const std::shared_ptr<const platform::media::SnapshotSource>& library);
// The same on the library the program has opened (SnapshotSource::defaultSource()).
platform::media::ItemPtr librarySafeItem(const platform::media::ItemPtr& item);

// Whether `other` is the same song as `item`. Only `item`'s library membership chooses the
// rule: in the library, equal "persistentID"s; outside it, equal non-empty
// "playbackStoreID"s. A null song on either side is never identical.
bool isIdenticalToMediaItem(const platform::media::Item& item, const platform::media::Item& other);
bool isIdenticalToMediaItem(const platform::media::ItemPtr& item,
                            const platform::media::ItemPtr& other);

// The sort key rule shared by every alphabetical key: the `sortProperty` text, or when it is
// absent or empty (or `sortProperty` is empty) the `displayProperty` text; "?" when that is
// empty too; otherwise the text without the punctuation at its two ends. The empty test
// comes before the trimming, so a name made only of punctuation gives "", and whitespace
// is kept. `entity` may be null, which reads as no text.
std::string alphabeticalKey(const platform::foundation::KeyValueReading* entity,
                            std::string_view sortProperty, std::string_view displayProperty);

// alphabeticalKey of "sortTitle", else "title".
std::string alphabeticalTitleKey(const platform::media::Item& item);

// The song's "releaseDate"; without one, the instant that the current calendar gives for
// year "year", month 0, day 0: the end of November of the year before, so every undated
// song of a year sorts before every song released during it, and all of them equally.
// A song without a year maps to an instant near year 0.
platform::foundation::Date sortReleaseDate(const platform::media::Item& item);

// Album order: whether `a` comes before `b` by "discNumber", then "albumTrackNumber" (untagged
// numbers read as 0). A strict weak order, for stable sorts.
bool precedesInAlbumOrder(const platform::media::Item& a, const platform::media::Item& b) noexcept;

// Artwork for the song: the best cover already scaled on disk, else the cover rendered at
// `size` points (pixels = points × `scale`), else the bundle's placeholder "item".
platform::graphics::Image catalogArtworkWithSize(const platform::media::Item& item,
                                                 platform::graphics::Size size, double scale = 2.0);

}  // namespace hvkit
