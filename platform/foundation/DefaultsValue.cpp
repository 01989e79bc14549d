/*
 * Implements the heavier DefaultsValue constructors and accessors. Arrays and dictionaries are
 * moved into shared pointers to const, so copies share one immutable container. ifArray and
 * ifDictionary unwrap those pointers, or return nullptr for other kinds.
 */
#include "platform/foundation/DefaultsValue.h"

#include <cmath>
#include <utility>

namespace platform::foundation {

DefaultsValue::DefaultsValue(Data value) : storage_(std::move(value)) {}

DefaultsValue::DefaultsValue(Array value)
    : storage_(std::make_shared<const Array>(std::move(value))) {}

DefaultsValue::DefaultsValue(Dictionary value)
    : storage_(std::make_shared<const Dictionary>(std::move(value))) {}

const DefaultsValue::Array* DefaultsValue::ifArray() const noexcept {
  const auto* array = std::get_if<std::shared_ptr<const Array>>(&storage_);
  return array != nullptr ? array->get() : nullptr;
}

const DefaultsValue::Dictionary* DefaultsValue::ifDictionary() const noexcept {
  const auto* dictionary = std::get_if<std::shared_ptr<const Dictionary>>(&storage_);
  return dictionary != nullptr ? dictionary->get() : nullptr;
}

// Kinds are compared first so std::get below cannot throw. Containers that are the same shared
// object short-circuit before a deep comparison.
bool DefaultsValue::operator==(const DefaultsValue& other) const noexcept {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Double: {
      const double a = std::get<double>(storage_);
      const double b = std::get<double>(other.storage_);
      return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Kind::Array: {
      const auto& a = std::get<std::shared_ptr<const Array>>(storage_);
      const auto& b = std::get<std::shared_ptr<const Array>>(other.storage_);
      return a == b || *a == *b;
    }
    case Kind::Dictionary: {
      const auto& a = std::get<std::shared_ptr<const Dictionary>>(storage_);
      const auto& b = std::get<std::shared_ptr<const Dictionary>>(other.storage_);
      return a == b || *a == *b;
    }
    default:
      // Bool, integer, string and data compare by value through variant equality.
      return storage_ == other.storage_;
  }
}

}  // namespace platform::foundation
