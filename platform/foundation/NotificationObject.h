#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/foundation/Object.h"

namespace platform::foundation {

// What a notification carries: nothing, a number (signed, unsigned or double, kept as given)
// or an object that receivers recover with as<T>().
class NotificationObject {
 public:
  NotificationObject() noexcept = default;
  template <std::signed_integral T>
  requires(!std::same_as<T, bool>) NotificationObject(T value)
  noexcept : storage_(static_cast<std::int64_t>(value)) {}  // NOLINT: implicit on purpose
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) NotificationObject(T value)
  noexcept : storage_(static_cast<std::uint64_t>(value)) {}       // NOLINT
  NotificationObject(double value) noexcept : storage_(value) {}  // NOLINT
  // A null pointer makes an empty object.
  template <std::derived_from<Object> T>
  NotificationObject(std::shared_ptr<T> object) noexcept {  // NOLINT
    if (object) storage_ = std::shared_ptr<Object>(std::move(object));
  }
  // Post 0 or 1 for a flag; a bool would otherwise turn silently into a double.
  NotificationObject(bool) = delete;

  bool isEmpty() const noexcept { return std::holds_alternative<std::monostate>(storage_); }
  bool isNumber() const noexcept { return !isEmpty() && !isObject(); }
  bool isObject() const noexcept {
    return std::holds_alternative<std::shared_ptr<Object>>(storage_);
  }

  // The number as that type when it is exactly representable (a double must be whole and in
  // range); nullopt otherwise, and for objects and the empty object.
  std::optional<std::int64_t> asInt64() const noexcept;
  std::optional<std::uint64_t> asUInt64() const noexcept;
  // Any number as a double; nullopt for objects and the empty object.
  std::optional<double> asDouble() const noexcept;

  // The object when it is a T (or derives from it), else nullptr.
  template <class T>
  std::shared_ptr<T> as() const noexcept {
    const auto* object = std::get_if<std::shared_ptr<Object>>(&storage_);
    return object != nullptr ? std::dynamic_pointer_cast<T>(*object) : nullptr;
  }

  // Same kind and value; objects compare by identity.
  bool operator==(const NotificationObject&) const noexcept = default;

 private:
  std::variant<std::monostate, std::int64_t, std::uint64_t, double, std::shared_ptr<Object>>
      storage_;
};

// One posting: its name and object.
struct Notification {
  std::string name;
  NotificationObject object;
};

}  // namespace platform::foundation
