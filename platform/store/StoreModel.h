#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/AttributeValue.h"

namespace platform::store {

enum class AttributeType { String, Date, Integer64, Boolean, Data };

struct AttributeDescription {
  std::string name;
  AttributeType type = AttributeType::String;
  // What a new record holds until set; null when monostate.
  AttributeValue defaultValue;
};

// One record kind: its name and typed attributes. Names are plain identifiers (letters,
// digits and underscores, not starting with a digit or "Z_"), which the store uses as table
// and column names.
struct EntityDescription {
  std::string name;
  std::vector<AttributeDescription> attributes;

  // The position of `attribute` in `attributes`, or nullopt.
  std::optional<std::size_t> indexOf(std::string_view attribute) const noexcept;
};

// Whether `value` may be stored in an attribute of `type` (null fits every type).
bool fits(const AttributeValue& value, AttributeType type) noexcept;

// The record kinds of a store. Immutable once given to a container.
class StoreModel {
 public:
  StoreModel() = default;
  // Throws std::invalid_argument for a bad or repeated name, or a default of the wrong kind.
  explicit StoreModel(std::vector<EntityDescription> entities);

  const std::vector<EntityDescription>& entities() const noexcept { return entities_; }
  // The entity named `name`, or null.
  const EntityDescription* entity(std::string_view name) const noexcept;

 private:
  std::vector<EntityDescription> entities_;
};

}  // namespace platform::store
