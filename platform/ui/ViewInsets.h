#pragma once

namespace platform::ui {

// Insets in points from each edge of a rectangle, left and right as drawn.
struct EdgeInsets {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;

  EdgeInsets operator+(const EdgeInsets& other) const noexcept {
    return {top + other.top, left + other.left, bottom + other.bottom, right + other.right};
  }
  bool operator==(const EdgeInsets&) const noexcept = default;
};

// Insets in points by reading direction: leading is left in left-to-right languages.
struct DirectionalEdgeInsets {
  double top = 0.0;
  double leading = 0.0;
  double bottom = 0.0;
  double trailing = 0.0;

  static constexpr DirectionalEdgeInsets all(double value) noexcept {
    return {value, value, value, value};
  }
  bool operator==(const DirectionalEdgeInsets&) const noexcept = default;
};

}  // namespace platform::ui
