/*
 * Decides whether a value taken from an entity satisfies a PropertyPredicate. matches() reads the
 * value under the predicate's property name and hands it to matchesValue(). EqualTo goes through
 * valuesEqual(), which compares integer kinds exactly and other numbers as doubles. Contains uses
 * foundation's localized text search.
 */
#include "platform/media/PropertyPredicate.h"

#include "platform/foundation/TextSearchKey.h"

namespace platform::media {

using foundation::Value;

namespace {

bool isIntegral(const Value& v) {
  return v.kind() == Value::Kind::Bool || v.kind() == Value::Kind::Signed ||
         v.kind() == Value::Kind::Unsigned;
}

}  // namespace

bool valuesEqual(const Value& a, const Value& b) noexcept {
  if (isIntegral(a) && isIntegral(b)) {
    // Compare without going through double, which would merge large IDs.
    const bool aNegative = a.ifSigned() && *a.ifSigned() < 0;
    const bool bNegative = b.ifSigned() && *b.ifSigned() < 0;
    if (aNegative != bNegative) return false;
    return aNegative ? *a.ifSigned() == *b.ifSigned() : *a.toUInt64() == *b.toUInt64();
  }
  // A mix of integer and floating kinds is compared as doubles.
  if (a.isNumber() && b.isNumber()) return *a.toDouble() == *b.toDouble();
  return a == b;
}

bool PropertyPredicate::matchesValue(const Value& actual) const {
  switch (comparison) {
    case Comparison::EqualTo:
      return valuesEqual(actual, value);
    case Comparison::Contains: {
      // An absent value contains nothing.
      if (actual.isAbsent()) return false;
      return foundation::localizedStandardContains(actual.stringValue(), value.stringValue());
    }
  }
  // Reached only for a comparison value outside the listed enumerators.
  return false;
}

bool PropertyPredicate::matches(const foundation::KeyValueReading& entity) const {
  return matchesValue(entity.valueForKey(property));
}

}  // namespace platform::media
