#pragma once

#include <compare>
#include <cstddef>
#include <functional>

namespace platform::ui {

// The position of an item in a collection view: its section and its place in that section,
// both counted from 0. Ordered by section, then item.
struct IndexPath {
  std::size_t section = 0;
  std::size_t item = 0;

  auto operator<=>(const IndexPath&) const noexcept = default;
};

}  // namespace platform::ui

template <>
struct std::hash<platform::ui::IndexPath> {
  std::size_t operator()(const platform::ui::IndexPath& path) const noexcept {
    return std::hash<std::size_t>{}(path.section) * 1000003u ^ std::hash<std::size_t>{}(path.item);
  }
};
