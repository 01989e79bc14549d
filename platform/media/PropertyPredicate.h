#pragma once

#include <string>

#include "platform/foundation/KeyValueReading.h"
#include "platform/foundation/Value.h"

namespace platform::media {

// A filter on one property of an entity, as queries take them.
struct PropertyPredicate {
  enum class Comparison {
    EqualTo,   // numbers by value whatever their kind; strings exactly; dates by instant
    Contains,  // the property's text contains the value's text, ignoring case and accents;
               // an empty text is never contained
  };

  std::string property;
  foundation::Value value;
  Comparison comparison = Comparison::EqualTo;

  static PropertyPredicate equalTo(std::string property, foundation::Value value) {
    return {std::move(property), std::move(value), Comparison::EqualTo};
  }
  static PropertyPredicate contains(std::string property, std::string text) {
    return {std::move(property), foundation::Value(std::move(text)), Comparison::Contains};
  }

  bool matches(const foundation::KeyValueReading& entity) const;
  // Whether a value read from an entity satisfies the predicate.
  bool matchesValue(const foundation::Value& actual) const;

  bool operator==(const PropertyPredicate&) const = default;
};

// Value equality as EqualTo uses it.
bool valuesEqual(const foundation::Value& a, const foundation::Value& b) noexcept;

}  // namespace platform::media
