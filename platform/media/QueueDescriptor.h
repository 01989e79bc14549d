#pragma once

#include <vector>

#include "platform/media/Collection.h"
#include "platform/media/Item.h"

namespace platform::media {

// What to put in the player's queue: songs in order and, optionally, the one to start with.
class QueueDescriptor {
 public:
  // The collection's items in its order; a null collection describes no items.
  explicit QueueDescriptor(CollectionPtr collection);
  // Null items are left out.
  explicit QueueDescriptor(std::vector<ItemPtr> items);

  // The song to start with; it is looked up among the items by identity (Entity::isEqual).
  // Null or a song that is not among them: the player chooses.
  void setStartItem(ItemPtr item) { startItem_ = std::move(item); }

  const std::vector<ItemPtr>& items() const noexcept { return items_; }
  const ItemPtr& startItem() const noexcept { return startItem_; }

 private:
  std::vector<ItemPtr> items_;
  ItemPtr startItem_;
};

}  // namespace platform::media
