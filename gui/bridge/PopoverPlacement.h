#pragma once

#include <QRectF>
#include <QSizeF>

#include "platform/ui/PopoverArrowDirection.h"

namespace orvane::gui {

// Where a popover card goes beside its source: its frame and the side its arrow is on,
// named as the arrow points (Up: the card is below the source, its arrow on its top edge),
// with the arrow's tip `arrowOffset` along that edge from the card's left or top.
struct PopoverPlacement {
  QRectF frame;
  platform::ui::PopoverArrowDirection arrow = platform::ui::PopoverArrowDirection::Up;
  double arrowOffset = 0;
};

// How far the arrow stands out from the card, and the room kept from the window's edges.
inline constexpr double kPopoverArrowDepth = 12;
inline constexpr double kPopoverMargin = 8;

// A card of `size` beside `source` within `area` (both in the same coordinates, area from
// the origin), on the first side of below, above, right and left that `permitted` allows
// and that has room for it; when none has, on the allowed side with the most room, kept
// inside the area. A card larger than the area less its margins is made smaller.
PopoverPlacement placePopover(const QRectF& source, QSizeF size, QSizeF area,
                              platform::ui::PopoverArrowDirection permitted,
                              double cornerRadius = 12);

}  // namespace orvane::gui
