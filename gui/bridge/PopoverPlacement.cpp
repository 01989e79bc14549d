/*
 * Chooses a side and a frame for a popover card next to its source rectangle. spare measures, for
 * each arrow direction, the room left on that side after the margin, the arrow and the card.
 * placePopover tries the permitted sides in a fixed order, takes the first with room or else the
 * one least short of it, then sets the card against the source on that side, centres it on the
 * source across the other axis and clamps it inside the margins.
 */
#include "gui/bridge/PopoverPlacement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orvane::gui {

namespace {

using Direction = platform::ui::PopoverArrowDirection;

// std::clamp needs low <= high; when the card leaves less than the margins (area 100 wide, card
// 90, so high is 2 and low is 8) the low bound wins and the card is pinned at the margin.
double clamp(double value, double low, double high) {
  return high < low ? low : std::clamp(value, low, high);
}

// The room beside `source` on the side an arrow pointing `arrow` puts the card, less what
// the card needs there (negative: too little).
double spare(Direction arrow, const QRectF& source, QSizeF size, QSizeF area) {
  switch (arrow) {
    case Direction::Up:
      return area.height() - kPopoverMargin - source.bottom() - kPopoverArrowDepth - size.height();
    case Direction::Down:
      return source.top() - kPopoverArrowDepth - kPopoverMargin - size.height();
    case Direction::Left:
      return area.width() - kPopoverMargin - source.right() - kPopoverArrowDepth - size.width();
    // Right and Any both measure the room left of the source, where a card with a right-pointing
    // arrow goes.
    case Direction::Right:
    case Direction::Any:
      break;
  }
  return source.left() - kPopoverArrowDepth - kPopoverMargin - size.width();
}

}  // namespace

PopoverPlacement placePopover(const QRectF& source, QSizeF size, QSizeF area, Direction permitted,
                              double cornerRadius) {
  size = size.boundedTo(QSizeF(std::max(1.0, area.width() - 2 * kPopoverMargin),
                               std::max(1.0, area.height() - 2 * kPopoverMargin)));
  // Below and above first, as menus drop from what opened them.
  constexpr std::array<Direction, 4> kOrder = {Direction::Up, Direction::Down, Direction::Left,
                                               Direction::Right};
  // A mask for which permits rejects Any is widened to Any, so every side is tried.
  if (!platform::ui::permits(permitted, Direction::Any)) permitted = Direction::Any;
  Direction chosen = Direction::Up;
  double best = -std::numeric_limits<double>::infinity();
  for (const Direction arrow : kOrder) {
    if (!platform::ui::permits(permitted, arrow)) continue;
    const double room = spare(arrow, source, size, area);
    // A side with room ends the search even if a later side has more; otherwise the strict
    // comparison below keeps the earlier side on ties.
    if (room >= 0) {
      chosen = arrow;
      break;
    }
    if (room > best) {
      best = room;
      chosen = arrow;
    }
  }

  const QPointF centre = source.center();
  const double maxX = area.width() - kPopoverMargin - size.width();
  const double maxY = area.height() - kPopoverMargin - size.height();
  double x = 0;
  double y = 0;
  // For a 400 by 800 area, a 200 by 150 card and an 80 by 40 source at (300, 100), Up has 490
  // spare, so y is 152 and x is 340 less 100, 240, then clamped to maxX 192.
  switch (chosen) {
    case Direction::Up:
      y = source.bottom() + kPopoverArrowDepth;
      break;
    case Direction::Down:
      y = source.top() - kPopoverArrowDepth - size.height();
      break;
    case Direction::Left:
      x = source.right() + kPopoverArrowDepth;
      break;
    default:
      x = source.left() - kPopoverArrowDepth - size.width();
      break;
  }
  const bool vertical = chosen == Direction::Up || chosen == Direction::Down;
  if (vertical)
    x = centre.x() - size.width() / 2;
  else
    y = centre.y() - size.height() / 2;
  x = clamp(x, kPopoverMargin, maxX);
  y = clamp(y, kPopoverMargin, maxY);

  PopoverPlacement placement;
  placement.frame = QRectF(QPointF(x, y), size);
  placement.arrow = chosen;
  // The tip points at the source's centre, but not past the card's rounded corners.
  const double inset = cornerRadius + kPopoverArrowDepth;
  // In that example the tip sits 148 along the top edge; a card narrower than twice the inset pins
  // it at the inset.
  placement.arrowOffset = vertical ? clamp(centre.x() - x, inset, size.width() - inset)
                                   : clamp(centre.y() - y, inset, size.height() - inset);
  return placement;
}

}  // namespace orvane::gui
