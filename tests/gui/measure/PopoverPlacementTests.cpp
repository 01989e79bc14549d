#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/bridge/PopoverPlacement.h"

namespace orvane::gui {
namespace {

using Direction = platform::ui::PopoverArrowDirection;

// A 1000 × 800 window and a 300 × 200 card: which side it goes on, and that it stays in the
// window with its arrow on the source.
TEST(PopoverPlacement, TakesThePermittedSideWithRoomAndStaysInTheWindow) {
  struct Case {
    std::string name;
    QRectF source;
    Direction permitted;
    Direction arrow;
    // Whether the card fits beside the source, its arrow's tip on the source's edge.
    bool beside = true;
  };
  const std::vector<Case> cases = {
      {"below by preference", {450, 100, 100, 40}, Direction::Any, Direction::Up},
      {"no room below: above", {450, 700, 100, 40}, Direction::Any, Direction::Down},
      {"only above, and room there", {450, 400, 100, 40}, Direction::Down, Direction::Down},
      {"sideways: right when it fits",
       {100, 300, 40, 40},
       Direction::Left | Direction::Right,
       Direction::Left},
      {"sideways at the right edge: left",
       {930, 300, 40, 40},
       Direction::Left | Direction::Right,
       Direction::Right},
      {"no room where permitted: kept in the window",
       {450, 20, 100, 40},
       Direction::Down,
       Direction::Down,
       false},
      {"none permitted counts as any",
       {450, 100, 100, 40},
       static_cast<Direction>(0),
       Direction::Up},
  };
  const QSizeF area(1000, 800);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placed = placePopover(c.source, QSizeF(300, 200), area, c.permitted);
    EXPECT_EQ(placed.arrow, c.arrow);
    const QRectF& frame = placed.frame;
    EXPECT_EQ(frame.size(), QSizeF(300, 200));
    EXPECT_GE(frame.left(), kPopoverMargin);
    EXPECT_GE(frame.top(), kPopoverMargin);
    EXPECT_LE(frame.right(), area.width() - kPopoverMargin);
    EXPECT_LE(frame.bottom(), area.height() - kPopoverMargin);
    // The arrow's tip, where it meets the source when the card could go beside it.
    const bool vertical = c.arrow == Direction::Up || c.arrow == Direction::Down;
    const double along = (vertical ? frame.left() : frame.top()) + placed.arrowOffset;
    if (vertical) {
      EXPECT_GE(along, c.source.left());
      EXPECT_LE(along, c.source.right());
    } else {
      EXPECT_GE(along, c.source.top());
      EXPECT_LE(along, c.source.bottom());
    }
    if (!c.beside) continue;
    switch (c.arrow) {
      case Direction::Up:
        EXPECT_DOUBLE_EQ(frame.top() - kPopoverArrowDepth, c.source.bottom());
        break;
      case Direction::Down:
        EXPECT_DOUBLE_EQ(frame.bottom() + kPopoverArrowDepth, c.source.top());
        break;
      case Direction::Left:
        EXPECT_DOUBLE_EQ(frame.left() - kPopoverArrowDepth, c.source.right());
        break;
      default:
        EXPECT_DOUBLE_EQ(frame.right() + kPopoverArrowDepth, c.source.left());
        break;
    }
  }
}

TEST(PopoverPlacement, ArrowStaysOffTheRoundedCornersAndLargeCardsShrink) {
  // A source at the window's left edge: the card is pushed in, the arrow stops short of its
  // corner rather than pointing past it.
  const auto edge = placePopover({0, 100, 10, 40}, QSizeF(300, 200), QSizeF(1000, 800),
                                 Direction::Up | Direction::Down);
  EXPECT_DOUBLE_EQ(edge.frame.left(), kPopoverMargin);
  EXPECT_DOUBLE_EQ(edge.arrowOffset, 12 + kPopoverArrowDepth);

  const auto large =
      placePopover({450, 100, 100, 40}, QSizeF(2000, 2000), QSizeF(1000, 800), Direction::Any);
  EXPECT_EQ(large.frame.size(), QSizeF(1000 - 2 * kPopoverMargin, 800 - 2 * kPopoverMargin));
  EXPECT_TRUE(QRectF(0, 0, 1000, 800).contains(large.frame));
}

}  // namespace
}  // namespace orvane::gui
