#pragma once

#include <memory>
#include <vector>

#include "platform/media/Entity.h"
#include "platform/media/Item.h"
#include "platform/media/MediaTypes.h"

namespace platform::media {

class Query;

// An ordered group of songs: an album, artist, album artist, composer or genre (and, as the
// Playlist subclass, a playlist). Immutable once made.
//
// Properties: "persistentID" (the grouping's ID, unsigned), "groupingType" (signed),
// "count" (unsigned), "multiverseIdentifier.cloudUniversalLibraryId" (always "" here),
// "likedState" (absent: groups have none); any other key reads the representative item's
// value.
class Collection : public Entity {
 public:
  // `query` is the query that produced the collection, or null.
  Collection(Grouping grouping, std::uint64_t persistentID, std::vector<ItemPtr> items,
             std::shared_ptr<const Query> query = nullptr);

  // A collection of just this item.
  static std::shared_ptr<const Collection> withItem(ItemPtr item);

  Kind kind() const noexcept override { return Kind::Collection; }
  std::uint64_t persistentID() const noexcept override { return persistentID_; }
  foundation::Value valueForKey(std::string_view key) const override;
  bool isEqual(const Entity& other) const noexcept override;
  std::size_t hash() const noexcept override;

  Grouping groupingType() const noexcept { return grouping_; }
  // In collection order: album order (disc, then track) for an album.
  const std::vector<ItemPtr>& items() const noexcept { return items_; }
  std::size_t count() const noexcept { return items_.size(); }
  // The first item, or null for an empty collection.
  ItemPtr representativeItem() const noexcept;
  // The query that produced this collection, or null.
  const std::shared_ptr<const Query>& query() const noexcept { return query_; }

 private:
  Grouping grouping_;
  std::uint64_t persistentID_;
  std::vector<ItemPtr> items_;
  std::shared_ptr<const Query> query_;
};

using CollectionPtr = std::shared_ptr<const Collection>;

}  // namespace platform::media
