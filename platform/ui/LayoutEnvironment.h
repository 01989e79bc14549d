#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/TraitCollection.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

// What a layout is computed against: the collection view's size and insets as the renderer
// reports them, the controller's minimum margins and the traits. A plain value.
struct LayoutEnvironment {
  // The collection view's bounds size.
  graphics::Size containerSize;
  EdgeInsets safeAreaInsets;
  // The collection view's own layout margins.
  DirectionalEdgeInsets layoutMargins = DirectionalEdgeInsets::all(8.0);
  // The owning controller's system minimum layout margins.
  DirectionalEdgeInsets systemMinimumLayoutMargins{0.0, 16.0, 0.0, 16.0};
  TraitCollection traits;

  // Width less the left and right safe-area insets, never negative.
  double safeAreaWidth() const noexcept {
    const double width = containerSize.width - safeAreaInsets.left - safeAreaInsets.right;
    return width > 0.0 ? width : 0.0;
  }

  bool operator==(const LayoutEnvironment&) const noexcept = default;
};

}  // namespace platform::ui
