/*
 * Converts a Value held in a std::variant between integers, doubles, booleans and text. Each
 * conversion calls std::visit with a set of lambdas, and a generic lambda catches every
 * alternative that has no reading for it. Doubles are range-checked before they are cast to
 * integers. stringValue prints doubles and dates in the shortest form that reads back as the same
 * double.
 */
#include "platform/foundation/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::foundation {
namespace {

// Overloaded merges several lambdas into one visitor, so each variant alternative calls its
// best-matching operator().
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Out-of-range conversions from double would be undefined behaviour.
constexpr double kInt64Limit = 9.2e18;
constexpr double kUInt64Limit = 1.8e19;

}  // namespace

std::optional<std::int64_t> Value::toInt64() const noexcept {
  return std::visit(Overloaded{
                        [](bool b) -> std::optional<std::int64_t> { return b ? 1 : 0; },
                        [](std::int64_t i) -> std::optional<std::int64_t> { return i; },
                        [](std::uint64_t u) -> std::optional<std::int64_t> {
                          return static_cast<std::int64_t>(u);
                        },
                        [](double d) -> std::optional<std::int64_t> {
                          // Bounds just inside ±2^63 (about 9.22e18) keep the cast defined, so
                          // 9.3e18 gives nullopt. Fractions truncate toward zero, so -2.7 gives
                          // -2.
                          if (!std::isfinite(d) || d >= kInt64Limit || d <= -kInt64Limit)
                            return std::nullopt;
                          return static_cast<std::int64_t>(d);
                        },
                        [](const auto&) -> std::optional<std::int64_t> { return std::nullopt; },
                    },
                    storage_);
}

std::optional<std::uint64_t> Value::toUInt64() const noexcept {
  return std::visit(Overloaded{
                        [](bool b) -> std::optional<std::uint64_t> { return b ? 1U : 0U; },
                        [](std::int64_t i) -> std::optional<std::uint64_t> {
                          return static_cast<std::uint64_t>(i);
                        },
                        [](std::uint64_t u) -> std::optional<std::uint64_t> { return u; },
                        [](double d) -> std::optional<std::uint64_t> {
                          // Negative doubles are refused, and 1.8e19 lies just below 2^64 (about
                          // 1.845e19).
                          if (!std::isfinite(d) || d < 0 || d >= kUInt64Limit) return std::nullopt;
                          return static_cast<std::uint64_t>(d);
                        },
                        [](const auto&) -> std::optional<std::uint64_t> { return std::nullopt; },
                    },
                    storage_);
}

std::optional<double> Value::toDouble() const noexcept {
  return std::visit(
      Overloaded{
          [](bool b) -> std::optional<double> { return b ? 1.0 : 0.0; },
          [](std::int64_t i) -> std::optional<double> { return static_cast<double>(i); },
          [](std::uint64_t u) -> std::optional<double> { return static_cast<double>(u); },
          [](double d) -> std::optional<double> { return d; },
          [](const auto&) -> std::optional<double> { return std::nullopt; },
      },
      storage_);
}

bool Value::boolOr(bool fallback) const noexcept {
  // Any value with an integer reading counts. A double 0.5 truncates to 0 and reads false, while
  // strings, dates and empty values give the fallback.
  if (const auto number = toInt64()) return *number != 0;
  return fallback;
}

std::string Value::stringValue() const {
  const auto shortest = [](double value) {
    char buffer[32];
    // The shortest form that reads back as the same value.
    for (int precision = 1; precision <= 17; ++precision) {
      std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
      // Precision rises from 1 until strtod reads the text back unchanged; 0.1 stops at precision
      // 1 with "0.1". Seventeen digits suffice for any finite double.
      if (std::strtod(buffer, nullptr) == value) break;
    }
    return std::string(buffer);
  };
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string(); },
                        [](bool b) { return std::string(b ? "1" : "0"); },
                        [](std::int64_t i) { return std::to_string(i); },
                        [](std::uint64_t u) { return std::to_string(u); },
                        [&](double d) { return shortest(d); },
                        [](const std::string& s) { return s; },
                        [&](Date date) { return shortest(date.timeIntervalSinceReferenceDate()); },
                    },
                    storage_);
}

}  // namespace platform::foundation
