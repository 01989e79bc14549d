#pragma once

namespace platform::graphics {

// Sizes and positions in points (pixels = points × an image's scale factor). The origin is
// the top-left corner; y grows downwards.
struct Point {
  double x = 0.0;
  double y = 0.0;

  bool operator==(const Point&) const noexcept = default;
};

struct Size {
  double width = 0.0;
  double height = 0.0;

  bool operator==(const Size&) const noexcept = default;
};

struct Rect {
  Point origin;
  Size size;

  constexpr double minX() const noexcept { return origin.x; }
  constexpr double minY() const noexcept { return origin.y; }
  constexpr double maxX() const noexcept { return origin.x + size.width; }
  constexpr double maxY() const noexcept { return origin.y + size.height; }

  bool operator==(const Rect&) const noexcept = default;
};

}  // namespace platform::graphics
