/*
 * Exercises Control's touch tracking and its action dispatch. recordEvents subscribes a logging
 * handler to every event in kEventNames, and run replays a list of Steps as tracking calls. The
 * table cases on a 100 × 40 control show which events each finger path produces. HookedControl and
 * UntrackedControl override the tracking hooks and touchesBegan to show the hook order and the
 * Touch data each hook sees. Later tests cover handler order, removal while sending, weakly held
 * targets, Action handlers, a handler that drops its control, and the revision counter.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Control.h"

namespace platform::ui {
namespace {

using graphics::Point;
using graphics::Rect;

// Only touch and value events are listed here; EditingDidEnd is left out, so recordEvents never
// logs it.
const std::pair<ControlEvent, const char*> kEventNames[] = {
    {ControlEvent::TouchDown, "down"},
    {ControlEvent::TouchDragInside, "dragInside"},
    {ControlEvent::TouchDragOutside, "dragOutside"},
    {ControlEvent::TouchDragEnter, "enter"},
    {ControlEvent::TouchDragExit, "exit"},
    {ControlEvent::TouchUpInside, "upInside"},
    {ControlEvent::TouchUpOutside, "upOutside"},
    {ControlEvent::TouchCancel, "cancel"},
    {ControlEvent::ValueChanged, "valueChanged"},
    {ControlEvent::PrimaryActionTriggered, "primary"},
};

// Records every event above by name, with the highlight the control had when it was sent.
void recordEvents(Control& control, std::vector<std::string>& log) {
  for (const auto& [event, name] : kEventNames) {
    // Each handler keeps its own copy of the name, but it holds the log by reference, so the log
    // must outlive the control.
    control.addAction(event, [&log, name = std::string(name)](Control& sender) {
      log.push_back(name + (sender.isHighlighted() ? "*" : ""));
    });
  }
}

// A Cancel step ignores its point, which defaults to the origin.
struct Step {
  enum Kind { Begin, Move, End, Cancel } kind;
  Point point{};
};

// Steps go through the public tracking entry points; the UntrackedControl test shows that
// beginTracking reaches touchesBegan.
void run(Control& control, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Begin:
        control.beginTracking(step.point);
        break;
      case Step::Move:
        control.continueTracking(step.point);
        break;
      case Step::End:
        control.endTracking(step.point);
        break;
      case Step::Cancel:
        control.cancelTracking();
        break;
    }
  }
}

// A 100 × 40 control; "*" marks events sent while highlighted.
TEST(Control, TouchesBecomeEventsByWhereTheFingerIsAgainstTheBounds) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> events;
  };
  // Points are tested against 0 ≤ x < 100 and 0 ≤ y < 40. In "out and back in", (50, -1) has y
  // below zero, so it sends exit and then dragOutside. (99, 39) is the last inside corner, so the
  // touch re-enters there.
  const Case cases[] = {
      {"tap inside", {{Step::Begin, {10, 10}}, {Step::End, {12, 12}}}, {"down*", "upInside"}},
      {"drag out and lift outside",
       {{Step::Begin, {10, 10}},
        {Step::Move, {50, 20}},
        {Step::Move, {150, 20}},
        {Step::Move, {160, 20}},
        {Step::End, {160, 20}}},
       {"down*", "dragInside*", "exit", "dragOutside", "dragOutside", "upOutside"}},
      {"out and back in",
       {{Step::Begin, {10, 10}},
        {Step::Move, {50, -1}},
        {Step::Move, {99, 39}},
        {Step::End, {99, 39}}},
       {"down*", "exit", "dragOutside", "enter*", "dragInside*", "upInside"}},
      {"right and bottom edges lie outside",
       {{Step::Begin, {0, 0}}, {Step::Move, {100, 10}}, {Step::End, {10, 40}}},
       {"down*", "exit", "dragOutside", "upOutside"}},
      {"cancelled touch ignores its lift",
       {{Step::Begin, {10, 10}}, {Step::Move, {20, 10}}, {Step::Cancel}, {Step::End, {20, 10}}},
       {"down*", "dragInside*", "cancel"}},
      {"moves and lifts without a touch", {{Step::Move, {10, 10}}, {Step::End, {10, 10}}}, {}},
      {"a second touch-down cancels the first",
       {{Step::Begin, {10, 10}}, {Step::Begin, {20, 20}}, {Step::End, {20, 20}}},
       {"down*", "cancel", "down*", "upInside"}},
      {"touch-down outside the bounds",
       {{Step::Begin, {-5, 10}}, {Step::Move, {5, 10}}, {Step::End, {5, 10}}},
       {"down", "enter*", "dragInside*", "upInside"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame sits at (200, 300), yet (10, 10) counts as inside, so touch points are taken in
    // the control's own coordinates, not the frame's.
    auto control = std::make_shared<Control>(Rect{{200, 300}, {100, 40}});
    std::vector<std::string> log;
    recordEvents(*control, log);
    run(*control, c.steps);
    EXPECT_EQ(log, c.events);
    // Whatever the path, every touch must end with the control neither highlighted nor tracking.
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTracking());
  }
}

TEST(Control, DisabledOrHiddenControlsIgnoreTouchesAndDisablingCancelsOne) {
  auto control = std::make_shared<Control>(Rect{{}, {100, 40}});
  std::vector<std::string> log;
  recordEvents(*control, log);

  control->setEnabled(false);
  run(*control, {{Step::Begin, {10, 10}}, {Step::End, {10, 10}}});
  control->setEnabled(true);
  control->setHidden(true);
  run(*control, {{Step::Begin, {10, 10}}, {Step::End, {10, 10}}});
  // A disabled control and a hidden control both ignore a whole touch, so neither run sends any
  // event.
  EXPECT_TRUE(log.empty());

  control->setHidden(false);
  control->beginTracking({10, 10});
  // Disabling in the middle of a touch sends cancel at once, and the later endTracking sends
  // nothing.
  control->setEnabled(false);
  control->endTracking({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"down*", "cancel"}));
  EXPECT_TRUE(control->state().disabled);
  EXPECT_FALSE(control->state().highlighted);
}

// Reports what the hooks see and stops continuing after `continueCalls` moves.
class HookedControl : public Control {
 public:
  using Control::Control;
  std::vector<std::string> hooks;
  std::vector<Touch> touches;
  // When this is 0, begin refuses. Each continue decrements before testing, so a value of 1
  // refuses on the first continue.
  int continueCalls = 100;

 protected:
  bool beginTrackingWithTouch(const Touch& touch) override {
    hooks.push_back("begin");
    touches.push_back(touch);
    return continueCalls > 0;
  }
  bool continueTrackingWithTouch(const Touch& touch) override {
    hooks.push_back("continue");
    touches.push_back(touch);
    return --continueCalls > 0;
  }
  void endTrackingWithTouch(const Touch& touch) override {
    hooks.push_back("end");
    touches.push_back(touch);
  }
  void cancelTrackingWithEvent() override { hooks.push_back("cancel"); }
};

TEST(Control, HooksSeeEachTouchWithItsPreviousAndStartLocations) {
  auto control = std::make_shared<HookedControl>(Rect{{}, {100, 40}});
  run(*control, {{Step::Begin, {10, 5}}, {Step::Move, {30, 70}}, {Step::End, {35, 80}}});
  EXPECT_EQ(control->hooks, (std::vector<std::string>{"begin", "continue", "end"}));
  ASSERT_EQ(control->touches.size(), 3u);
  // Fields read as phase, location, previous location and start location. A Began touch has all
  // three points equal.
  EXPECT_EQ(control->touches[0], (Touch{Touch::Phase::Began, {10, 5}, {10, 5}, {10, 5}}));
  EXPECT_EQ(control->touches[1], (Touch{Touch::Phase::Moved, {30, 70}, {10, 5}, {10, 5}}));
  // The Ended touch's previous location is the (30, 70) move, which lies outside the bounds but
  // still reaches the hook.
  EXPECT_EQ(control->touches[2], (Touch{Touch::Phase::Ended, {35, 80}, {30, 70}, {10, 5}}));
}

TEST(Control, AHookReturningFalseStopsContinueCallsButNotEvents) {
  struct Case {
    const char* name;
    int continueCalls;
    std::vector<std::string> hooks;
  };
  const Case cases[] = {
      {"begin refuses", 0, {"begin", "end"}},
      {"first continue refuses", 1, {"begin", "continue", "end"}},
      {"keeps tracking", 100, {"begin", "continue", "continue", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto control = std::make_shared<HookedControl>(Rect{{}, {100, 40}});
    control->continueCalls = c.continueCalls;
    std::vector<std::string> log;
    recordEvents(*control, log);
    run(*control, {{Step::Begin, {10, 5}},
                   {Step::Move, {20, 5}},
                   {Step::Move, {30, 5}},
                   {Step::End, {30, 5}}});
    EXPECT_EQ(control->hooks, c.hooks);
    EXPECT_EQ(log, (std::vector<std::string>{"down*", "dragInside*", "dragInside*", "upInside"}));
  }
}

TEST(Control, CancellingFromAHandlerEndsTheTouchAtOnce) {
  auto control = std::make_shared<HookedControl>(Rect{{}, {100, 40}});
  std::vector<std::string> log;
  recordEvents(*control, log);
  // As a hold timer does: take the touch away while the finger is still down.
  control->addAction(ControlEvent::TouchDragInside,
                     [](Control& sender) { sender.cancelTracking(); });
  run(*control, {{Step::Begin, {10, 5}}, {Step::Move, {20, 5}}, {Step::End, {20, 5}}});
  EXPECT_EQ(log, (std::vector<std::string>{"down*", "dragInside*", "cancel"}));
  // After the cancel, the End step produces neither an event nor the end hook; the hooks see
  // cancel instead.
  EXPECT_EQ(control->hooks, (std::vector<std::string>{"begin", "cancel"}));
}

// Keeps the base from tracking, as a control that drives its look from gestures does.
class UntrackedControl : public Control {
 public:
  using Control::Control;
  int began = 0;

 protected:
  // By not calling the base, this override keeps tracking from starting, so the control is never
  // highlighted and no events are sent.
  void touchesBegan(const Touch&) override { ++began; }
};

TEST(Control, ASubclassThatSkipsTheBaseTouchHandlerSendsNoEvents) {
  auto control = std::make_shared<UntrackedControl>(Rect{{}, {100, 40}});
  std::vector<std::string> log;
  recordEvents(*control, log);
  run(*control, {{Step::Begin, {10, 5}}, {Step::Move, {20, 5}}, {Step::End, {20, 5}}});
  EXPECT_EQ(control->began, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(control->isHighlighted());
}

TEST(Control, HandlersRunInRegistrationOrderAndCanBeRemovedEvenWhileSending) {
  auto control = std::make_shared<Control>();
  std::vector<std::string> log;
  ControlActionToken second = 0;
  control->addAction(ControlEvent::ValueChanged, [&](Control& sender) {
    log.push_back("first");
    sender.removeAction(second);
    // The handler removed during the send does not run in the same pass. The one added during the
    // send does not run either; it only runs on the next send.
    sender.addAction(ControlEvent::ValueChanged, [&log](Control&) { log.push_back("added"); });
  });
  second =
      control->addAction(ControlEvent::ValueChanged, [&log](Control&) { log.push_back("second"); });
  // One handler registered for two events runs once, even when a single send carries both events.
  const ControlActionToken both =
      control->addAction(ControlEvent::ValueChanged | ControlEvent::EditingDidEnd,
                         [&log](Control&) { log.push_back("both"); });

  control->sendActions(ControlEvent::ValueChanged | ControlEvent::EditingDidEnd);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "both"})) << "each handler runs once";

  log.clear();
  control->removeAction(both);
  // An unknown token is ignored.
  control->removeAction(9999);
  control->sendActions(ControlEvent::ValueChanged);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
  // allControlEvents reports only the events that still have a handler; removing the both handler
  // takes EditingDidEnd out.
  EXPECT_TRUE(control->allControlEvents().contains(ControlEvent::ValueChanged));
  EXPECT_FALSE(control->allControlEvents().contains(ControlEvent::EditingDidEnd));
}

struct Screen {
  int changes = 0;
  void valueChanged(Control&) { ++changes; }
};

TEST(Control, TargetsAreHeldWeakly) {
  auto control = std::make_shared<Control>();
  auto screen = std::make_shared<Screen>();
  // The target is passed as a shared_ptr together with a member function pointer, and the control
  // holds it only weakly.
  control->addTarget(screen, &Screen::valueChanged, ControlEvent::ValueChanged);
  control->sendActions(ControlEvent::ValueChanged);
  EXPECT_EQ(screen->changes, 1);
  std::weak_ptr<Screen> weak = screen;
  screen.reset();
  EXPECT_TRUE(weak.expired()) << "the control does not keep its target";
  control->sendActions(ControlEvent::ValueChanged);  // no call, no crash
}

TEST(Control, AnActionPerformsOnItsEventsUnlessDisabled) {
  auto control = std::make_shared<Control>();
  int runs = 0;
  auto action = Action::make("Play", std::nullopt, [&runs](Action&) { ++runs; });
  control->addAction(ControlEvent::PrimaryActionTriggered, action);
  control->sendActions(ControlEvent::PrimaryActionTriggered);
  // Once its attributes are disabled, the action no longer runs on later sends.
  action->setAttributes({.disabled = true});
  control->sendActions(ControlEvent::PrimaryActionTriggered);
  EXPECT_EQ(runs, 1);
}

TEST(Control, AHandlerMayReleaseTheLastReferenceToItsControl) {
  auto control = std::make_shared<Control>(Rect{{}, {100, 40}});
  std::vector<std::string> log;
  control->addAction(ControlEvent::TouchUpInside, [&](Control&) {
    // This drops the test's only owning pointer during dispatch. The calls go through a raw
    // pointer, and the second handler must still run afterwards.
    control.reset();
    log.push_back("released");
  });
  control->addAction(ControlEvent::TouchUpInside, [&log](Control&) { log.push_back("after"); });
  Control* raw = control.get();
  raw->beginTracking({1, 1});
  raw->endTracking({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"released", "after"}));
  EXPECT_EQ(control, nullptr);
}

TEST(Control, StateChangesRaiseTheRevision) {
  auto control = std::make_shared<Control>();
  const auto before = control->revision();
  control->setSelected(true);
  control->setSelected(true);
  control->setHighlighted(true);
  // Selecting twice raises the revision only once, because the second call changes nothing; the
  // highlight adds the second step.
  EXPECT_EQ(control->revision(), before + 2);
  EXPECT_EQ(control->state(), (ControlState{.highlighted = true, .selected = true}));
}

}  // namespace
}  // namespace platform::ui
