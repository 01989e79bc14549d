#include "platform/foundation/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::foundation {

std::optional<std::int64_t> Value::toInt64() const noexcept {
  switch (kind()) {
    case Kind::Bool:
      return *ifBool() ? 1 : 0;
    case Kind::Signed:
      return *ifSigned();
    case Kind::Unsigned:
      return static_cast<std::int64_t>(*ifUnsigned());
    case Kind::Double: {
      const double d = *ifDouble();
      // Out-of-range conversion would be undefined behaviour.
      if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return std::nullopt;
      return static_cast<std::int64_t>(d);
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::uint64_t> Value::toUInt64() const noexcept {
  switch (kind()) {
    case Kind::Bool:
      return *ifBool() ? 1U : 0U;
    case Kind::Signed:
      return static_cast<std::uint64_t>(*ifSigned());
    case Kind::Unsigned:
      return *ifUnsigned();
    case Kind::Double: {
      const double d = *ifDouble();
      if (!std::isfinite(d) || d < 0 || d >= 1.8e19) return std::nullopt;
      return static_cast<std::uint64_t>(d);
    }
    default:
      return std::nullopt;
  }
}

std::optional<double> Value::toDouble() const noexcept {
  switch (kind()) {
    case Kind::Bool:
      return *ifBool() ? 1.0 : 0.0;
    case Kind::Signed:
      return static_cast<double>(*ifSigned());
    case Kind::Unsigned:
      return static_cast<double>(*ifUnsigned());
    case Kind::Double:
      return *ifDouble();
    default:
      return std::nullopt;
  }
}

bool Value::boolOr(bool fallback) const noexcept {
  if (const auto number = toInt64()) return *number != 0;
  return fallback;
}

std::string Value::stringValue() const {
  switch (kind()) {
    case Kind::Absent:
      return {};
    case Kind::Bool:
      return *ifBool() ? "1" : "0";
    case Kind::Signed:
      return std::to_string(*ifSigned());
    case Kind::Unsigned:
      return std::to_string(*ifUnsigned());
    case Kind::Double: {
      char buffer[32];
      // Shortest form that reads back the same value.
      for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, *ifDouble());
        if (std::strtod(buffer, nullptr) == *ifDouble()) break;
      }
      return buffer;
    }
    case Kind::String:
      return *ifString();
    case Kind::Date: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.17g", ifDate()->timeIntervalSinceReferenceDate());
      return buffer;
    }
  }
  return {};
}

}  // namespace platform::foundation
