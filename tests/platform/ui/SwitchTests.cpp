/*
 * Checks when a Switch flips and sends ValueChanged: a tap lifted inside its frame does, while a
 * tap lifted outside, a change from code or a tap while disabled does not.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Switch.h"

namespace platform::ui {
namespace {

using graphics::Rect;

TEST(Switch, ACompletedTapFlipsItBeforeValueChangedHandlersRunInOrder) {
  struct Case {
    const char* name;
    graphics::Point liftAt;
    bool flips;
  };
  const Case cases[] = {
      {"lifted inside", {10, 10}, true},
      {"lifted outside", {10, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto control = std::make_shared<Switch>(true);
    // A 51 by 31 frame puts the touch at 10, 10 inside and the lift at 10, 100 outside.
    control->setFrame(Rect{{}, {51, 31}});
    std::vector<std::string> log;
    // A switch bound to a setting writes first; the screen's own action then sees the
    // written value.
    control->addAction(ControlEvent::ValueChanged, [&log](Control& sender) {
      log.push_back(std::string("store ") + (static_cast<Switch&>(sender).isOn() ? "on" : "off"));
    });
    control->addAction(ControlEvent::ValueChanged, [&log](Control&) { log.push_back("notify"); });
    control->beginTracking({10, 10});
    control->endTracking(c.liftAt);
    // The switch starts on, so a completed tap leaves it off. The first action reads "off", which
    // shows the state changes before any action runs.
    EXPECT_EQ(control->isOn(), !c.flips);
    const std::vector<std::string> expected =
        c.flips ? std::vector<std::string>{"store off", "notify"} : std::vector<std::string>{};
    EXPECT_EQ(log, expected);
  }
}

TEST(Switch, SettingFromCodeSendsNothing) {
  auto control = std::make_shared<Switch>();
  int changes = 0;
  control->addAction(ControlEvent::ValueChanged, [&changes](Control&) { ++changes; });
  const auto revision = control->revision();
  control->setOn(true, true);
  control->setOn(true);
  EXPECT_TRUE(control->isOn());
  // The second call repeats the value without animation, yet lastChangeAnimated stays true, so a
  // repeat is not recorded as a change.
  EXPECT_TRUE(control->lastChangeAnimated());
  EXPECT_EQ(changes, 0);
  // Only the first call changed the value, so the revision rises by one, not two.
  EXPECT_EQ(control->revision(), revision + 1);
}

TEST(Switch, DisabledSwitchIgnoresTaps) {
  auto control = std::make_shared<Switch>();
  control->setFrame(Rect{{}, {51, 31}});
  control->setEnabled(false);
  control->beginTracking({10, 10});
  control->endTracking({10, 10});
  EXPECT_FALSE(control->isOn());
}

}  // namespace
}  // namespace platform::ui
