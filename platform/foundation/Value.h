#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/foundation/Date.h"

namespace platform::foundation {

// A property value read by name: absent, or a bool, signed or unsigned integer, double,
// string or date. Numbers keep the type they were stored with.
class Value {
 public:
  enum class Kind { Absent, Bool, Signed, Unsigned, Double, String, Date };

  Value() noexcept = default;
  Value(bool value) noexcept : storage_(value) {}  // NOLINT: implicit on purpose
  template <std::signed_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T value)
  noexcept : storage_(static_cast<std::int64_t>(value)) {}  // NOLINT
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) Value(T value)
  noexcept : storage_(static_cast<std::uint64_t>(value)) {}          // NOLINT
  Value(double value) noexcept : storage_(value) {}                  // NOLINT
  Value(std::string value) noexcept : storage_(std::move(value)) {}  // NOLINT
  Value(std::string_view value) : storage_(std::string(value)) {}    // NOLINT
  Value(const char* value) : storage_(std::string(value)) {}         // NOLINT
  Value(Date value) noexcept : storage_(value) {}                    // NOLINT

  Kind kind() const noexcept { return static_cast<Kind>(storage_.index()); }
  bool isAbsent() const noexcept { return kind() == Kind::Absent; }
  bool isNumber() const noexcept {
    const Kind k = kind();
    return k == Kind::Bool || k == Kind::Signed || k == Kind::Unsigned || k == Kind::Double;
  }

  // The stored value when it has exactly that kind.
  const bool* ifBool() const noexcept { return std::get_if<bool>(&storage_); }
  const std::int64_t* ifSigned() const noexcept { return std::get_if<std::int64_t>(&storage_); }
  const std::uint64_t* ifUnsigned() const noexcept { return std::get_if<std::uint64_t>(&storage_); }
  const double* ifDouble() const noexcept { return std::get_if<double>(&storage_); }
  const std::string* ifString() const noexcept { return std::get_if<std::string>(&storage_); }
  const Date* ifDate() const noexcept { return std::get_if<Date>(&storage_); }

  // Numeric readings of any number kind (bool reads as 0 or 1); nullopt for other kinds.
  std::optional<std::int64_t> toInt64() const noexcept;
  std::optional<std::uint64_t> toUInt64() const noexcept;
  std::optional<double> toDouble() const noexcept;

  // Convenience readings with a fallback for absent or mismatched values.
  std::int64_t int64Or(std::int64_t fallback) const noexcept {
    return toInt64().value_or(fallback);
  }
  std::uint64_t uint64Or(std::uint64_t fallback) const noexcept {
    return toUInt64().value_or(fallback);
  }
  double doubleOr(double fallback) const noexcept { return toDouble().value_or(fallback); }
  bool boolOr(bool fallback) const noexcept;

  // The string form: a string as it is, a number in decimal ("42", "0.5", bools "1"/"0"),
  // a date as its seconds since the reference date, absent as "".
  std::string stringValue() const;

  // Same kind and same value. Numbers of different kinds are different values.
  bool operator==(const Value& other) const noexcept = default;

 private:
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Date>
      storage_;
};

}  // namespace platform::foundation
