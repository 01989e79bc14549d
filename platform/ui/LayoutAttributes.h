#pragma once

#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

// Where the layout puts one cell or supplementary view, in the collection view's content
// coordinates. An estimated height is the layout's guess until the renderer fits the view.
struct LayoutAttributes {
  enum class Category { Cell, SupplementaryView };

  Category category = Category::Cell;
  IndexPath indexPath;
  // Empty for cells.
  std::string elementKind;
  graphics::Rect frame;
  bool estimatedHeight = false;

  bool operator==(const LayoutAttributes&) const = default;
};

}  // namespace platform::ui
