#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::store {

// The identity of one record: its entity and its key in the store, given when the record is
// inserted and kept for its life (also before it is saved). A default ObjectID is invalid.
class ObjectID {
 public:
  ObjectID() = default;
  ObjectID(std::string entityName, std::int64_t primaryKey)
      : entityName_(std::move(entityName)), primaryKey_(primaryKey) {}

  const std::string& entityName() const noexcept { return entityName_; }
  std::int64_t primaryKey() const noexcept { return primaryKey_; }
  bool isValid() const noexcept { return primaryKey_ > 0; }
  // "x-store://<entity>/p<key>", for messages.
  std::string uriRepresentation() const {
    return "x-store://" + entityName_ + "/p" + std::to_string(primaryKey_);
  }

  auto operator<=>(const ObjectID&) const = default;

 private:
  std::string entityName_;
  std::int64_t primaryKey_ = 0;
};

}  // namespace platform::store

template <>
struct std::hash<platform::store::ObjectID> {
  std::size_t operator()(const platform::store::ObjectID& id) const noexcept {
    return std::hash<std::string>()(id.entityName()) ^
           (std::hash<std::int64_t>()(id.primaryKey()) << 1);
  }
};
