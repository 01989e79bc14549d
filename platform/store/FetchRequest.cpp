/*
 * Tests one value against the predicate: EqualTo needs exactly one listed value equal to it, In
 * needs any listed one.
 */
#include "platform/store/FetchRequest.h"

#include <algorithm>

namespace platform::store {

bool StorePredicate::matches(const AttributeValue& value) const {
  if (comparison == Comparison::EqualTo) return values.size() == 1 && values.front() == value;
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace platform::store
