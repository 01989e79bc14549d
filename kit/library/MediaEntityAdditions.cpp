/*
 * Dispatches entity-level requests by kind to the song and collection helpers, treating playlists
 * as collections. Other kinds get null, an empty list or the placeholder. Favourite state is read
 * and written through the "likedState" key.
 */
#include "kit/library/MediaEntityAdditions.h"

#include "kit/library/MediaCollectionAdditions.h"
#include "kit/library/MediaItemAdditions.h"
#include "kit/resources/HVKitResources.h"
#include "platform/media/Collection.h"

namespace hvkit {

using platform::graphics::Image;
using platform::graphics::Size;
using platform::media::Collection;
using platform::media::Entity;
using platform::media::Item;
using platform::media::ItemPtr;

namespace {

// Playlists count as collections here, so both reach Collection's representativeItem, items and
// artwork.
bool isCollection(const Entity& entity) noexcept {
  return entity.kind() == Entity::Kind::Collection || entity.kind() == Entity::Kind::Playlist;
}

}  // namespace

ItemPtr representativeItem(const std::shared_ptr<const Entity>& entity) {
  if (!entity) return nullptr;
  // The song is its own representative; the pointer is shared, not copied.
  if (entity->kind() == Entity::Kind::Item) return std::static_pointer_cast<const Item>(entity);
  if (isCollection(*entity)) return static_cast<const Collection&>(*entity).representativeItem();
  return nullptr;
}

std::vector<ItemPtr> items(const std::shared_ptr<const Entity>& entity) {
  if (!entity) return {};
  if (entity->kind() == Entity::Kind::Item) return {std::static_pointer_cast<const Item>(entity)};
  if (isCollection(*entity)) return static_cast<const Collection&>(*entity).items();
  return {};
}

Image catalogArtworkWithSize(const Entity& entity, Size size, double scale) {
  if (entity.kind() == Entity::Kind::Item) {
    return catalogArtworkWithSize(static_cast<const Item&>(entity), size, scale);
  }
  if (isCollection(entity)) {
    return catalogArtworkWithSize(static_cast<const Collection&>(entity), size, scale);
  }
  // A kind that is neither song nor collection gets the placeholder, which for it is "collection".
  return placeholderArtwork(entity);
}

Image placeholderArtwork(const Entity& entity) {
  return HVKitResources::image(entity.kind() == Entity::Kind::Item ? "item" : "collection");
}

std::shared_ptr<HVUniqueEntityObject> uniqueEntityObject(std::shared_ptr<const Entity> entity) {
  return std::make_shared<HVUniqueEntityObject>(std::move(entity));
}

std::uint64_t favoriteState(const Entity& entity) {
  // An absent "likedState" reads as 0, never set.
  return entity.valueForKey("likedState").uint64Or(0);
}

bool isFavorited(const Entity& entity) {
  // Only 2 counts: a cleared state (1) and a state never set (0) both read as not favourite.
  return favoriteState(entity) == kFavoriteStateFavorite;
}

void setFavorite(const Entity& entity, std::uint64_t state) {
  const bool written = entity.setValue(platform::foundation::Value(state), "likedState");
  static_cast<void>(written);  // a refused write is dropped without a word, by design
}

}  // namespace hvkit
