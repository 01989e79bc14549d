/*
 * Checks that a Slider maps horizontal touch positions onto its range, keeps values inside that
 * range, and sends ValueChanged as recorded by the drag helper.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Slider.h"

namespace platform::ui {
namespace {

using graphics::Point;
using graphics::Rect;

struct Drag {
  Point down;
  std::vector<Point> moves;
  Point up;
};

// Registers a recorder for the length of one drag and removes it before returning, because the
// action refers to the local vector.
std::vector<float> drag(Slider& slider, const Drag& gesture) {
  std::vector<float> sent;
  const auto token = slider.addAction(ControlEvent::ValueChanged, [&sent](Control& sender) {
    sent.push_back(static_cast<Slider&>(sender).value());
  });
  slider.beginTracking(gesture.down);
  for (const Point& point : gesture.moves)
    slider.continueTracking(point);
  slider.endTracking(gesture.up);
  slider.removeAction(token);
  return sent;
}

TEST(Slider, TheThumbFollowsTheFingerAcrossTheWidth) {
  struct Case {
    const char* name;
    bool continuous;
    float minimum, maximum;
    Drag gesture;
    std::vector<float> sent;
  };
  // On a 200-wide slider, x maps to x / 200 of the range, and only changes are sent. Touch at 60
  // sends 0.3, the two moves at x 120 send 0.6 once, and lift at 150 sends 0.75. Touch at -20
  // clamps to the value already held and sends nothing. In the range 0 to 255, x 100 gives 127.5.
  // Non-continuous sliders send once on lift, and nothing when the lift returns to the starting
  // value.
  const Case cases[] = {
      {"touch jumps, moves follow",
       true,
       0,
       1,
       {{60, 5}, {{120, 50}, {120, 90}}, {150, 5}},
       {0.3f, 0.6f, 0.75f}},
      {"beyond the ends clamps", true, 0, 1, {{-20, 5}, {{250, 5}}, {260, 5}}, {1.0f}},
      {"other range", true, 0, 255, {{100, 5}, {}, {100, 5}}, {127.5f}},
      {"not continuous sends once on lift",
       false,
       0,
       1,
       {{20, 5}, {{40, 5}, {100, 5}}, {100, 5}},
       {0.5f}},
      {"not continuous, back where it was", false, 0, 1, {{0, 5}, {{100, 5}}, {0, 5}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider slider(Rect{{}, {200, 30}});
    slider.setRange(c.minimum, c.maximum);
    slider.setContinuous(c.continuous);
    EXPECT_EQ(drag(slider, c.gesture), c.sent);
  }
}

TEST(Slider, ValuesStayInRangeWhateverIsSet) {
  struct Case {
    const char* name;
    float minimum, maximum, value, expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN falls to the minimum and infinity to the maximum. The inverted range 5..1 yields 5 for the
  // value 3, so it is not swapped into 1..5, where 3 would have stayed.
  const Case cases[] = {
      {"inside", 0, 1, 0.25f, 0.25f}, {"below", 0, 1, -3, 0},     {"above", 0, 1, 7, 1},
      {"nan", 2, 4, nan, 2},          {"infinite", 0, 1, inf, 1}, {"inverted range", 5, 1, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider slider;
    slider.setRange(c.minimum, c.maximum);
    slider.setValue(c.value);
    EXPECT_EQ(slider.value(), c.expected);
    EXPECT_GE(slider.maximumValue(), slider.minimumValue());
  }
}

TEST(Slider, AZeroWidthSliderKeepsItsValue) {
  Slider slider(Rect{{}, {0, 30}});
  slider.setValue(0.4f);
  // With no width there is nothing to map onto, so the drag sends nothing and the value set before
  // stays.
  EXPECT_EQ(drag(slider, {{0, 5}, {{10, 5}}, {10, 5}}), std::vector<float>{});
  EXPECT_EQ(slider.value(), 0.4f);
}

}  // namespace
}  // namespace platform::ui
