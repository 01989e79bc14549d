#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/AttributeValue.h"

namespace platform::store {

// A condition on one attribute: equal to a value, or equal to one of a list. Null compares
// equal only to null.
struct StorePredicate {
  enum class Comparison { EqualTo, In };

  std::string attribute;
  Comparison comparison = Comparison::EqualTo;
  // One value for EqualTo, any number for In (an empty list matches nothing).
  std::vector<AttributeValue> values;

  static StorePredicate equalTo(std::string attribute, AttributeValue value) {
    return {std::move(attribute), Comparison::EqualTo, {std::move(value)}};
  }
  static StorePredicate in(std::string attribute, std::vector<AttributeValue> values) {
    return {std::move(attribute), Comparison::In, std::move(values)};
  }

  bool matches(const AttributeValue& value) const;
};

// The records of one entity, all or those that match a predicate, in insertion order.
struct FetchRequest {
  std::string entityName;
  std::optional<StorePredicate> predicate;

  explicit FetchRequest(std::string entity, std::optional<StorePredicate> where = std::nullopt)
      : entityName(std::move(entity)), predicate(std::move(where)) {}
};

// Deletes in the store, in one statement, every record that the fetch request finds.
struct BatchDeleteRequest {
  FetchRequest fetchRequest;
  explicit BatchDeleteRequest(FetchRequest request) : fetchRequest(std::move(request)) {}
};

struct BatchDeleteResult {
  std::int64_t deletedCount = 0;
};

}  // namespace platform::store
