/*
 * Checks a store model once, when it is built, and answers lookups on it. The constructor rejects
 * names that isIdentifier refuses, repeated names and defaults that fits rejects, so the store can
 * later quote names and add columns without checking them again. indexOf and entity are linear
 * searches that return the first match.
 */
#include "platform/store/StoreModel.h"

#include <set>
#include <stdexcept>

namespace platform::store {

namespace {

// Only ASCII letters, digits and underscore are allowed, not starting with a digit, and the Z_
// prefix keeps names clear of the Z_PK column. For example, Note_2 passes, while 2note, Z_PK and
// the empty name fail.
bool isIdentifier(std::string_view name) noexcept {
  if (name.empty() || name.starts_with("Z_")) return false;
  if (name.front() >= '0' && name.front() <= '9') return false;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<std::size_t> EntityDescription::indexOf(std::string_view attribute) const noexcept {
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (attributes[i].name == attribute) return i;
  }
  return std::nullopt;
}

// Null fits every type. Otherwise the variant must hold exactly the matching alternative, so an
// int64 does not fit a Boolean or a Date.
bool fits(const AttributeValue& value, AttributeType type) noexcept {
  switch (type) {
    case AttributeType::String:
      return isNull(value) || std::holds_alternative<std::string>(value);
    case AttributeType::Date:
      return isNull(value) || std::holds_alternative<foundation::Date>(value);
    case AttributeType::Integer64:
      return isNull(value) || std::holds_alternative<std::int64_t>(value);
    case AttributeType::Boolean:
      return isNull(value) || std::holds_alternative<bool>(value);
    case AttributeType::Data:
      return isNull(value) || std::holds_alternative<Bytes>(value);
  }
  return false;
}

StoreModel::StoreModel(std::vector<EntityDescription> entities) : entities_(std::move(entities)) {
  std::set<std::string> names;
  for (const auto& entity : entities_) {
    // Entity names must be unique across the model, but attribute names only within their own
    // entity, so two entities may share an attribute name.
    if (!isIdentifier(entity.name) || !names.insert(entity.name).second) {
      throw std::invalid_argument("bad or repeated entity name \"" + entity.name + "\"");
    }
    std::set<std::string> attributes;
    for (const auto& attribute : entity.attributes) {
      if (!isIdentifier(attribute.name) || !attributes.insert(attribute.name).second) {
        throw std::invalid_argument("bad or repeated attribute name \"" + entity.name + "." +
                                    attribute.name + "\"");
      }
      if (!fits(attribute.defaultValue, attribute.type)) {
        throw std::invalid_argument("default of the wrong kind for \"" + entity.name + "." +
                                    attribute.name + "\"");
      }
    }
  }
}

const EntityDescription* StoreModel::entity(std::string_view name) const noexcept {
  for (const auto& entity : entities_) {
    if (entity.name == name) return &entity;
  }
  return nullptr;
}

}  // namespace platform::store
