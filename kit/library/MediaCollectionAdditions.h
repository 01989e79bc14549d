#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/media/Collection.h"
#include "platform/media/Entity.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/Playlist.h"

// What HVKit adds to collections (albums, artists, album artists, composers, genres and
// playlists). All functions only read, and may be called from any thread.
namespace hvkit {

// A collection for any entity: a song gives a new collection of just that song; a
// collection or playlist is returned itself, unchanged; null gives an empty collection.
platform::media::CollectionPtr initWithMediaEntity(
    const std::shared_ptr<const platform::media::Entity>& entity);

// The collection's "groupingType"; always Grouping::Playlist for a playlist, whatever it
// reads.
platform::media::Grouping mediaGrouping(const platform::media::Collection& collection);
platform::media::Grouping mediaGrouping(const platform::media::Playlist& playlist);

// The representative item's sort keys (alphabeticalKey in MediaItemAdditions.h): sort name,
// else name; "?" when both are empty, also for an empty collection.
std::string alphabeticalAlbumKey(const platform::media::Collection& collection);
std::string alphabeticalArtistKey(const platform::media::Collection& collection);
std::string alphabeticalAlbumArtistKey(const platform::media::Collection& collection);
std::string alphabeticalComposerKey(const platform::media::Collection& collection);
// "genre" only: genres have no sort name.
std::string alphabeticalGenreKey(const platform::media::Collection& collection);

// A collection that a query produced shows the best cover already on disk of its
// representative item; any other collection, or one without such a cover, shows
// tiledArtworkWithSize.
platform::graphics::Image catalogArtworkWithSize(const platform::media::Collection& collection,
                                                 platform::graphics::Size size, double scale = 2.0);

// A cover for a collection of `size` points (pixels = points × `scale`):
// - a playlist folder ("isFolder"): the bundle's image "folder";
// - songs of four or more albums with covers: a new image tiling the covers of the first
//   four such albums, in item order, top-left, top-right, bottom-left, bottom-right, each
//   scaled into its quarter;
// - one to three albums with covers: the first album's cover as rendered at `size`;
// - none: the bundle's image "collection".
// Songs without an album share album ID 0. Each album's cover is rendered once (at `size`),
// and the walk stops once four albums have covers.
platform::graphics::Image tiledArtworkWithSize(const platform::media::Collection& collection,
                                               platform::graphics::Size size, double scale = 2.0);

}  // namespace hvkit
