#pragma once

namespace platform::ui {

// One side of a layout item's size: a fraction of its container's width or height, a fixed
// number of points, or an estimate the renderer replaces with the fitted size.
struct LayoutDimension {
  enum class Kind { FractionalWidth, FractionalHeight, Absolute, Estimated };

  Kind kind = Kind::FractionalWidth;
  double value = 1.0;

  static constexpr LayoutDimension fractionalWidth(double fraction) noexcept {
    return {Kind::FractionalWidth, fraction};
  }
  static constexpr LayoutDimension fractionalHeight(double fraction) noexcept {
    return {Kind::FractionalHeight, fraction};
  }
  static constexpr LayoutDimension absolute(double points) noexcept {
    return {Kind::Absolute, points};
  }
  static constexpr LayoutDimension estimated(double points) noexcept {
    return {Kind::Estimated, points};
  }

  bool isEstimated() const noexcept { return kind == Kind::Estimated; }
  // Points in a container of the given size (an estimate counts as its value).
  constexpr double resolved(double containerWidth, double containerHeight) const noexcept {
    switch (kind) {
      case Kind::FractionalWidth:
        return value * containerWidth;
      case Kind::FractionalHeight:
        return value * containerHeight;
      case Kind::Absolute:
      case Kind::Estimated:
        break;
    }
    return value;
  }

  bool operator==(const LayoutDimension&) const noexcept = default;
};

// A width and a height.
struct LayoutSize {
  LayoutDimension width;
  LayoutDimension height;

  bool operator==(const LayoutSize&) const noexcept = default;
};

}  // namespace platform::ui
