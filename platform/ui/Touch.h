#pragma once

#include "platform/graphics/Geometry.h"

namespace platform::ui {

// One finger (or the mouse pointer with its button down) as a control sees it while it
// tracks: where it is now, where it was at the previous report and where it came down, all
// in the control's own coordinates (points; they may lie outside its bounds).
struct Touch {
  enum class Phase { Began, Moved, Ended, Cancelled };

  Phase phase = Phase::Began;
  graphics::Point location;
  graphics::Point previousLocation;
  graphics::Point startLocation;

  bool operator==(const Touch&) const noexcept = default;
};

}  // namespace platform::ui
