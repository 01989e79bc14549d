/*
 * Turns any entity into a collection, reads grouping and alphabetical sort keys, and builds
 * artwork for collections. Sort keys come from the collection's representative item through
 * alphabeticalKey. catalogArtworkWithSize tries the disk cover of a query-produced collection's
 * representative item, then falls back to tiledArtworkWithSize. That function gathers one rendered
 * cover per album ID in item order, up to four. It then tiles them with the local tile helper, or
 * returns the first cover or a bundle image.
 */
#include "kit/library/MediaCollectionAdditions.h"

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <vector>

#include "kit/library/MediaItemAdditions.h"
#include "kit/resources/HVKitResources.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Canvas.h"

namespace hvkit {

using platform::graphics::Image;
using platform::graphics::Rect;
using platform::graphics::Size;
using platform::media::Collection;
using platform::media::CollectionPtr;
using platform::media::Entity;
using platform::media::Grouping;
using platform::media::Item;
using platform::media::Playlist;

namespace {

// Covers in a tiled image, laid out as a 2×2 grid; also the cap on how many albums are gathered.
constexpr std::size_t kTiles = 4;

// Only the representative item is read, so a collection sorts by whichever song that is. For an
// empty collection the null item reaches alphabeticalKey as null and gives "?".
std::string representativeKey(const Collection& collection, std::string_view sortProperty,
                              std::string_view displayProperty) {
  const auto item = collection.representativeItem();
  return alphabeticalKey(item.get(), sortProperty, displayProperty);
}

// Draws each cover into its own quarter of a new canvas: for a 100×100 size the quarters are 50×50
// at origins (0,0), (50,0), (0,50) and (50,50), filled by covers 0 to 3 in that order.
Image tile(const std::array<Image, kTiles>& covers, Size size, double scale) {
  auto canvas = platform::graphics::Canvas::ofSize(size, scale);
  const double halfWidth = size.width / 2;
  const double halfHeight = size.height / 2;
  const std::array<Rect, kTiles> quarters = {
      Rect{{0, 0}, {halfWidth, halfHeight}},
      Rect{{halfWidth, 0}, {halfWidth, halfHeight}},
      Rect{{0, halfHeight}, {halfWidth, halfHeight}},
      Rect{{halfWidth, halfHeight}, {halfWidth, halfHeight}},
  };
  for (std::size_t i = 0; i < kTiles; ++i)
    canvas.draw(covers[i], quarters[i]);
  return canvas.makeImage();
}

}  // namespace

// Null gives a new empty collection with Title grouping. A song is wrapped in a new one-song
// collection. Any other kind is returned as the same object, cast to a collection.
CollectionPtr initWithMediaEntity(const std::shared_ptr<const Entity>& entity) {
  if (!entity)
    return std::make_shared<Collection>(Grouping::Title, 0,
                                        std::vector<platform::media::ItemPtr>{});
  if (entity->kind() == Entity::Kind::Item) {
    return Collection::withItem(std::static_pointer_cast<const Item>(entity));
  }
  return std::static_pointer_cast<const Collection>(entity);
}

Grouping mediaGrouping(const Collection& collection) {
  if (collection.kind() == Entity::Kind::Playlist) return Grouping::Playlist;
  // An absent "groupingType" reads as 0; the integer is cast straight to Grouping.
  return static_cast<Grouping>(collection.valueForKey("groupingType").int64Or(0));
}

// The argument is not read: every playlist answers Playlist.
Grouping mediaGrouping(const Playlist&) {
  return Grouping::Playlist;
}

std::string alphabeticalAlbumKey(const Collection& collection) {
  return representativeKey(collection, "sortAlbumTitle", "albumTitle");
}
std::string alphabeticalArtistKey(const Collection& collection) {
  return representativeKey(collection, "sortArtist", "artist");
}
std::string alphabeticalAlbumArtistKey(const Collection& collection) {
  return representativeKey(collection, "sortAlbumArtist", "albumArtist");
}
std::string alphabeticalComposerKey(const Collection& collection) {
  return representativeKey(collection, "sortComposer", "composer");
}
std::string alphabeticalGenreKey(const Collection& collection) {
  // The empty sort property makes textOf return no text, so the key comes from "genre" directly.
  return representativeKey(collection, {}, "genre");
}

Image catalogArtworkWithSize(const Collection& collection, Size size, double scale) {
  // Only collections with a query try the disk cover; an empty best image falls through to tiling,
  // as if there were none.
  if (collection.query()) {
    if (const auto item = collection.representativeItem(); item && item->artwork()) {
      if (auto best = item->artwork()->bestImageFromDisk(); best && !best->isEmpty()) return *best;
    }
  }
  return tiledArtworkWithSize(collection, size, scale);
}

Image tiledArtworkWithSize(const Collection& collection, Size size, double scale) {
  // Folders return before any item is read or rendered.
  if (collection.valueForKey("isFolder").boolOr(false)) return HVKitResources::image("folder");

  // The map holds each album's rendered cover; the vector keeps first-seen order, which the
  // ID-ordered map would lose.
  std::map<std::uint64_t, Image> coverOfAlbum;
  std::vector<std::uint64_t> albums;  // in order of first cover
  for (const auto& item : collection.items()) {
    // Checked before the next item, so no song after the fourth covered album is rendered.
    if (albums.size() == kTiles) break;
    const std::uint64_t album = item->valueForKey("albumPersistentID").uint64Or(0);
    // Skipped before rendering, so an album renders successfully at most once; if rendering fails,
    // the album stays open for its next song. Songs without an album ID all share key 0.
    if (coverOfAlbum.contains(album) || !item->artwork()) continue;
    auto cover = item->artwork()->imageWithSize(size, scale);
    if (!cover || cover->isEmpty()) continue;
    coverOfAlbum.emplace(album, std::move(*cover));
    albums.push_back(album);
  }

  if (albums.empty()) return HVKitResources::image("collection");
  const Image& first = coverOfAlbum.at(albums.front());
  // One to three albums: the first album's cover as rendered at the requested size.
  if (albums.size() < kTiles) return first;
  // Only the tiling can throw here; every at() key was inserted above.
  try {
    return tile({coverOfAlbum.at(albums[0]), coverOfAlbum.at(albums[1]), coverOfAlbum.at(albums[2]),
                 coverOfAlbum.at(albums[3])},
                size, scale);
  } catch (const std::exception& error) {
    // A size that no bitmap can have (negative, not finite, too large): the first cover
    // still shows something of the collection.
    platform::foundation::Log::warning(
        "artwork", std::string("cannot tile four covers at the requested size: ") + error.what());
    return first;
  }
}

}  // namespace hvkit
