#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/foundation/KeyValueReading.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform::media {

// A library entity: a song (Item), a group of songs (Collection) or a playlist (Playlist).
// Entities are shared between threads through std::shared_ptr; their reads are safe from
// any thread. A rescan makes new objects for the same songs: compare entities with
// isEqual (or EntityHash / EntityEqual in containers), never by address.
class Entity : public foundation::Object, public foundation::KeyValueReading {
 public:
  enum class Kind { Item, Collection, Playlist };

  virtual Kind kind() const noexcept = 0;
  // The library's 64-bit identifier; 0 for an item outside the library.
  virtual std::uint64_t persistentID() const noexcept = 0;

  // Writes a user property ("likedState", "rating") through the library, which stores it at
  // once; every copy of the entity sees the new value. Const because the entity itself does
  // not change: the value lives in the shared user state. Main thread only. Returns false,
  // changing nothing, when the entity cannot take that property or value.
  virtual bool setValue(const foundation::Value& value, std::string_view property) const;

  // The same entity: same kind (for collections, the same grouping) and the same
  // persistent ID; items outside the library compare their store identifiers.
  virtual bool isEqual(const Entity& other) const noexcept = 0;
  // Consistent with isEqual.
  virtual std::size_t hash() const noexcept = 0;
};

// For unordered containers of shared entities keyed by identity.
//
// Not noexcept on purpose: libstdc++'s hash tables keep each element's hash code only for
// hashers that may throw. An entity's hash reads through two pointers, and without the kept
// code every probe of a bucket would read the other entities in it again.
struct EntityHash {
  std::size_t operator()(const std::shared_ptr<const Entity>& entity) const {
    return entity ? entity->hash() : 0;
  }
};
struct EntityEqual {
  bool operator()(const std::shared_ptr<const Entity>& a,
                  const std::shared_ptr<const Entity>& b) const noexcept {
    if (!a || !b) return a == b;
    return a->isEqual(*b);
  }
};

}  // namespace platform::media
