/*
 * Both constructors keep the given songs in order and drop null pointers, so items() never holds
 * null.
 */
#include "platform/media/QueueDescriptor.h"

#include <algorithm>
#include <utility>

namespace platform::media {

QueueDescriptor::QueueDescriptor(CollectionPtr collection) {
  if (collection) items_ = collection->items();
  std::erase(items_, nullptr);
}

QueueDescriptor::QueueDescriptor(std::vector<ItemPtr> items) : items_(std::move(items)) {
  std::erase(items_, nullptr);
}

}  // namespace platform::media
