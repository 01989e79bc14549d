#pragma once

#include <cstdint>

namespace platform::ui {

// The sides of its anchor a popover's arrow may point from. A set of bits; Any allows all.
enum class PopoverArrowDirection : std::uint8_t {
  Up = 1u << 0,
  Down = 1u << 1,
  Left = 1u << 2,
  Right = 1u << 3,
  Any = 0x0F,
};

constexpr PopoverArrowDirection operator|(PopoverArrowDirection a,
                                          PopoverArrowDirection b) noexcept {
  return static_cast<PopoverArrowDirection>(static_cast<std::uint8_t>(a) |
                                            static_cast<std::uint8_t>(b));
}

// True when `set` allows `direction`.
constexpr bool permits(PopoverArrowDirection set, PopoverArrowDirection direction) noexcept {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(direction)) != 0;
}

}  // namespace platform::ui
