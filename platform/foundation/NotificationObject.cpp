/*
 * Converts a stored number between int64, uint64 and double. The integer conversions return
 * nullopt whenever the value would change or not fit.
 */
#include "platform/foundation/NotificationObject.h"

#include <cmath>
#include <limits>

namespace platform::foundation {

std::optional<std::int64_t> NotificationObject::asInt64() const noexcept {
  if (const auto* value = std::get_if<std::int64_t>(&storage_)) return *value;
  if (const auto* value = std::get_if<std::uint64_t>(&storage_)) {
    // For example, 2^63 stored as unsigned is one above the int64 maximum, so it gives nullopt.
    if (*value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return static_cast<std::int64_t>(*value);
    }
    return std::nullopt;
  }
  if (const auto* value = std::get_if<double>(&storage_)) {
    // 2^63 is exactly representable; every whole double below it and >= -2^63 fits.
    if (std::trunc(*value) == *value && *value >= -9223372036854775808.0 &&
        *value < 9223372036854775808.0) {
      return static_cast<std::int64_t>(*value);
    }
  }
  return std::nullopt;
}

std::optional<std::uint64_t> NotificationObject::asUInt64() const noexcept {
  if (const auto* value = std::get_if<std::uint64_t>(&storage_)) return *value;
  if (const auto* value = std::get_if<std::int64_t>(&storage_)) {
    if (*value >= 0) return static_cast<std::uint64_t>(*value);
    return std::nullopt;
  }
  if (const auto* value = std::get_if<double>(&storage_)) {
    // 2^64 is exactly representable as a double, so the strict upper bound admits every whole
    // double that fits in uint64.
    if (std::trunc(*value) == *value && *value >= 0.0 && *value < 18446744073709551616.0) {
      return static_cast<std::uint64_t>(*value);
    }
  }
  return std::nullopt;
}

std::optional<double> NotificationObject::asDouble() const noexcept {
  if (const auto* value = std::get_if<std::int64_t>(&storage_)) {
    // Not checked for exactness: integers above 2^53 may round to the nearest double.
    return static_cast<double>(*value);
  }
  if (const auto* value = std::get_if<std::uint64_t>(&storage_)) {
    return static_cast<double>(*value);
  }
  if (const auto* value = std::get_if<double>(&storage_)) return *value;
  return std::nullopt;
}

}  // namespace platform::foundation
