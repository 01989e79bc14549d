/*
 * Implements the immutable song group. The constructor takes ownership of the items and query, and
 * withItem wraps one song as a Title grouping. valueForKey answers the group's own keys and passes
 * every other key to the first item. Equality and hashing look only at the grouping and persistent
 * ID, so a collection rebuilt by a rescan matches the old one whatever its song list.
 */
#include "platform/media/Collection.h"

#include <functional>

namespace platform::media {

using foundation::Value;

Collection::Collection(Grouping grouping, std::uint64_t persistentID, std::vector<ItemPtr> items,
                       std::shared_ptr<const Query> query)
    : grouping_(grouping),
      persistentID_(persistentID),
      items_(std::move(items)),
      query_(std::move(query)) {}

std::shared_ptr<const Collection> Collection::withItem(ItemPtr item) {
  // A null item gives an empty collection with ID 0, whose representative item is null.
  const std::uint64_t id = item ? item->persistentID() : 0;
  std::vector<ItemPtr> items;
  if (item) items.push_back(std::move(item));
  return std::make_shared<Collection>(Grouping::Title, id, std::move(items));
}

ItemPtr Collection::representativeItem() const noexcept {
  return items_.empty() ? nullptr : items_.front();
}

Value Collection::valueForKey(std::string_view key) const {
  if (key == "persistentID") return Value(persistentID_);
  if (key == "groupingType") return Value(static_cast<std::int64_t>(grouping_));
  if (key == "count") return Value(static_cast<std::uint64_t>(items_.size()));
  if (key == "multiverseIdentifier.cloudUniversalLibraryId") return Value(std::string());
  // A group has no liked state of its own; its first song's is not the group's.
  if (key == "likedState") return {};
  // Every other key reads the first item; an empty collection answers with an empty Value.
  if (const auto item = representativeItem()) return item->valueForKey(key);
  return {};
}

bool Collection::isEqual(const Entity& other) const noexcept {
  if (this == &other) return true;
  // The kind check is what makes the static_cast below sound, since only entities reporting
  // Kind::Collection reach it.
  if (other.kind() != kind()) return false;
  const auto& collection = static_cast<const Collection&>(other);
  // Items are not compared: the same grouping and ID with different song lists still count as
  // equal.
  return collection.grouping_ == grouping_ && collection.persistentID_ == persistentID_;
}

std::size_t Collection::hash() const noexcept {
  // Uses the same two fields as isEqual, so equal collections hash alike; the grouping term keeps
  // one ID under two groupings from hashing the same.
  return std::hash<std::uint64_t>()(persistentID_) ^
         (static_cast<std::size_t>(grouping_) * 0x9e3779b97f4a7c15ULL);
}

}  // namespace platform::media
