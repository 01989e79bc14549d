#pragma once

#include <cstdint>

namespace platform::ui {

// Events a control sends to its registered actions. Values are bits, so several can be
// combined into a `ControlEvents` set for one registration.
enum class ControlEvent : std::uint32_t {
  TouchDown = 1u << 0,
  TouchDragInside = 1u << 2,
  TouchDragOutside = 1u << 3,
  TouchDragEnter = 1u << 4,
  TouchDragExit = 1u << 5,
  TouchUpInside = 1u << 6,
  TouchUpOutside = 1u << 7,
  TouchCancel = 1u << 8,
  ValueChanged = 1u << 12,
  PrimaryActionTriggered = 1u << 13,
  MenuActionTriggered = 1u << 14,
  EditingDidBegin = 1u << 16,
  EditingChanged = 1u << 17,
  EditingDidEnd = 1u << 18,
  EditingDidEndOnExit = 1u << 19,
};

// A set of control events.
class ControlEvents {
 public:
  constexpr ControlEvents() noexcept = default;
  constexpr ControlEvents(ControlEvent event) noexcept  // NOLINT: an event is a set of one
      : bits_(static_cast<std::uint32_t>(event)) {}

  static constexpr ControlEvents allTouchEvents() noexcept { return fromBits(0x0FFFu); }
  static constexpr ControlEvents allEditingEvents() noexcept { return fromBits(0xF0000u); }
  static constexpr ControlEvents all() noexcept { return fromBits(0xFFFFFFFFu); }

  constexpr bool contains(ControlEvent event) const noexcept {
    return (bits_ & static_cast<std::uint32_t>(event)) != 0;
  }
  constexpr bool intersects(ControlEvents other) const noexcept {
    return (bits_ & other.bits_) != 0;
  }
  constexpr bool empty() const noexcept { return bits_ == 0; }
  constexpr ControlEvents operator|(ControlEvents other) const noexcept {
    return fromBits(bits_ | other.bits_);
  }
  constexpr bool operator==(const ControlEvents&) const noexcept = default;

 private:
  static constexpr ControlEvents fromBits(std::uint32_t bits) noexcept {
    ControlEvents events;
    events.bits_ = bits;
    return events;
  }
  std::uint32_t bits_ = 0;
};

constexpr ControlEvents operator|(ControlEvent a, ControlEvent b) noexcept {
  return ControlEvents(a) | ControlEvents(b);
}

}  // namespace platform::ui
