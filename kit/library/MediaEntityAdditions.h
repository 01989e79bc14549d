#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/library/HVUniqueEntityObject.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/media/Entity.h"
#include "platform/media/Item.h"

// What HVKit adds to every library entity (song, collection or playlist). Reads may be
// called from any thread; setFavorite on the main thread only.
namespace hvkit {

// A song: itself; a collection or playlist: its representative item (null when empty);
// null for a null entity.
platform::media::ItemPtr representativeItem(
    const std::shared_ptr<const platform::media::Entity>& entity);

// A song: a list of just that song; a collection or playlist: its songs in order; an empty
// list for a null entity.
std::vector<platform::media::ItemPtr> items(
    const std::shared_ptr<const platform::media::Entity>& entity);

// Artwork for any entity: a song's or a collection's own (catalogArtworkWithSize in
// MediaItemAdditions.h and MediaCollectionAdditions.h), else placeholderArtwork.
platform::graphics::Image catalogArtworkWithSize(const platform::media::Entity& entity,
                                                 platform::graphics::Size size, double scale = 2.0);
// The bundle's placeholder: "item" for a song, "collection" for anything else.
platform::graphics::Image placeholderArtwork(const platform::media::Entity& entity);

// A new wrapper with a fresh UUID around `entity`, for one appearance in a list.
std::shared_ptr<HVUniqueEntityObject> uniqueEntityObject(
    std::shared_ptr<const platform::media::Entity> entity);

// Favourite state: the "likedState" of a song or playlist; 2 is favourite, 1 cleared, 0
// never set. 0 for an entity that reads no "likedState".
inline constexpr std::uint64_t kFavoriteStateFavorite = 2;
inline constexpr std::uint64_t kFavoriteStateCleared = 1;
std::uint64_t favoriteState(const platform::media::Entity& entity);
// favoriteState equals 2.
bool isFavorited(const platform::media::Entity& entity);
// Writes `state` as "likedState" through the library, which stores it at once and shows it
// in every copy of the entity. An entity that cannot take it (a grouped collection, a song
// outside any library, a value the library refuses) silently keeps its state. Main thread.
void setFavorite(const platform::media::Entity& entity, std::uint64_t state);

}  // namespace hvkit
