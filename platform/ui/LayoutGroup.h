#pragma once

#include <cstddef>
#include <optional>

#include "platform/ui/LayoutDimension.h"

namespace platform::ui {

// A row (horizontal) or column (vertical) of one repeated item.
//
// With a count, the group holds exactly that many items and divides its length among them
// after the spacing, whatever the item's own size says along that axis. Without a count it
// repeats the item at its own size as often as it fits (at least once).
struct LayoutGroup {
  enum class Axis { Horizontal, Vertical };

  Axis axis = Axis::Horizontal;
  LayoutSize size;
  LayoutSize itemSize;
  std::optional<std::size_t> count;
  double interItemSpacing = 0.0;

  static LayoutGroup horizontal(LayoutSize size, LayoutSize itemSize,
                                std::optional<std::size_t> count = std::nullopt,
                                double spacing = 0.0) {
    return {Axis::Horizontal, size, itemSize, count, spacing};
  }
  static LayoutGroup vertical(LayoutSize size, LayoutSize itemSize,
                              std::optional<std::size_t> count = std::nullopt,
                              double spacing = 0.0) {
    return {Axis::Vertical, size, itemSize, count, spacing};
  }

  bool operator==(const LayoutGroup&) const = default;
};

}  // namespace platform::ui
