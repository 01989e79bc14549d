#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::foundation {

// One value of the defaults store: a bool, an integer, a double, a string (UTF-8), data
// (bytes), an array or a dictionary of values. Kinds stay distinct: 2 is an integer and 2.0
// a double, through every save and load. Arrays and dictionaries are immutable once made, so
// copies are cheap and safe to hand to other threads.
class DefaultsValue {
 public:
  using Data = std::vector<std::uint8_t>;
  using Array = std::vector<DefaultsValue>;
  using Dictionary = std::map<std::string, DefaultsValue, std::less<>>;
  enum class Kind { Bool, Integer, Double, String, Data, Array, Dictionary };

  DefaultsValue(bool value) noexcept : storage_(value) {}  // NOLINT: implicit on purpose
  template <std::signed_integral T>
  requires(!std::same_as<T, bool>) DefaultsValue(T value)
  noexcept : storage_(static_cast<std::int64_t>(value)) {}  // NOLINT
  // Throws std::out_of_range above the largest int64.
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) DefaultsValue(T value)
      : storage_(checkedInteger(value)) {}                                   // NOLINT
  DefaultsValue(double value) noexcept : storage_(value) {}                  // NOLINT
  DefaultsValue(std::string value) noexcept : storage_(std::move(value)) {}  // NOLINT
  DefaultsValue(std::string_view value) : storage_(std::string(value)) {}    // NOLINT
  DefaultsValue(const char* value) : storage_(std::string(value)) {}         // NOLINT
  DefaultsValue(Data value);                                                 // NOLINT
  DefaultsValue(Array value);                                                // NOLINT
  DefaultsValue(Dictionary value);                                           // NOLINT

  Kind kind() const noexcept { return static_cast<Kind>(storage_.index()); }

  // The stored value when it has exactly that kind, else nullptr.
  const bool* ifBool() const noexcept { return std::get_if<bool>(&storage_); }
  const std::int64_t* ifInteger() const noexcept { return std::get_if<std::int64_t>(&storage_); }
  const double* ifDouble() const noexcept { return std::get_if<double>(&storage_); }
  const std::string* ifString() const noexcept { return std::get_if<std::string>(&storage_); }
  const Data* ifData() const noexcept { return std::get_if<Data>(&storage_); }
  const Array* ifArray() const noexcept;
  const Dictionary* ifDictionary() const noexcept;

  // Same kind and same contents, compared deeply. Doubles compare by value, and NaN equals
  // NaN, so that storing the same value twice is no change.
  bool operator==(const DefaultsValue& other) const noexcept;

 private:
  template <class T>
  static std::int64_t checkedInteger(T value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw std::out_of_range("DefaultsValue: integer above the int64 range");
    }
    return static_cast<std::int64_t>(value);
  }

  std::variant<bool, std::int64_t, double, std::string, Data, std::shared_ptr<const Array>,
               std::shared_ptr<const Dictionary>>
      storage_;
};

}  // namespace platform::foundation
