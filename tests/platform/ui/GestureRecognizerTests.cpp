/*
 * Drives a Button through scripted touch sequences on a virtual main loop and checks which control
 * events and recognizer callbacks fire, and in what order. Rig owns the loop, a 60-by-60
 * PlaybackButton and one shared log. Its attach helper adds a recognizer whose target logs the
 * state name and x location. Its run method replays Down, Move, Up, Cancel and Wait steps. Each
 * test compares the whole log, so a missing "touchCancel" or a reordered "began" fails it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizers.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::ui {
namespace {

using graphics::Point;
using graphics::Rect;
using Lines = std::vector<std::string>;

// Maps each state to the word used in the expected logs. "?" is returned only for a value outside
// the listed enumerators.
std::string nameOf(GestureRecognizerState state) {
  switch (state) {
    case GestureRecognizerState::Possible:
      return "possible";
    case GestureRecognizerState::Began:
      return "began";
    case GestureRecognizerState::Changed:
      return "changed";
    case GestureRecognizerState::Ended:
      return "ended";
    case GestureRecognizerState::Cancelled:
      return "cancelled";
    case GestureRecognizerState::Failed:
      return "failed";
  }
  return "?";
}

// A button that may refuse pans, as the playback buttons do.
class PlaybackButton : public Button {
 public:
  bool refusesPan = false;
  bool gestureRecognizerShouldBegin(const GestureRecognizer& recognizer) const override {
    // Vetoes only pan recognizers, and only while refusesPan is set. Any other kind, or any kind
    // while the flag is clear, may begin.
    return !(refusesPan && recognizer.kind() == GestureRecognizer::Kind::Pan);
  }
};

struct Step {
  // Down, Move and Up read only the point, Wait reads only seconds, and Cancel reads neither.
  enum Kind { Down, Move, Up, Cancel, Wait } kind;
  Point point{};
  double seconds = 0.0;
};

struct Rig {
  // Declared first, so it is built before the button and its recognizers and destroyed after them.
  foundation::VirtualMainLoop loop;
  std::shared_ptr<PlaybackButton> button = std::make_shared<PlaybackButton>();
  Lines log;

  Rig() {
    // The frame covers 0 to 60 on each axis, so a lift at x 61 counts as outside the button.
    button->setFrame(Rect{{}, {60, 60}});
    // These actions and the recognizer targets capture this, so a copied or moved Rig would still
    // log into the original's vector.
    button->addAction(ControlEvent::TouchUpInside, [this](Control&) { log.push_back("upInside"); });
    button->addAction(ControlEvent::TouchCancel,
                      [this](Control&) { log.push_back("touchCancel"); });
  }
  template <class Recognizer>
  std::shared_ptr<Recognizer> attach() {
    auto recognizer = std::make_shared<Recognizer>();
    // A recognizer at x 10 logs "began 10". The int cast truncates, so 10.9 would also log as 10.
    recognizer->addTarget([this](GestureRecognizer& r) {
      log.push_back(nameOf(r.state()) + " " +
                    std::to_string(static_cast<int>(r.locationInView().x)));
    });
    button->addGestureRecognizer(recognizer);
    return recognizer;
  }
  void run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::Down:
          button->beginTracking(step.point);
          break;
        case Step::Move:
          button->continueTracking(step.point);
          break;
        case Step::Up:
          button->endTracking(step.point);
          break;
        case Step::Cancel:
          button->cancelTracking();
          break;
        case Step::Wait:
          // Only virtual time passes here; timers such as the long-press delay fire inside this
          // call.
          loop->advance(step.seconds);
          break;
      }
    }
    // Five more virtual seconds let any pending timer fire, so a late callback still reaches the
    // log before it is compared.
    loop->advance(5.0);  // nothing late
  }
};

TEST(GestureRecognizer, ALongPressTakesTheTouchFromTheButtonOnceHeldLongEnough) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Lines log;
    bool cancelsTouches = true;
  };
  // Holding 0.5 s starts the press and holding 0.4 s does not, so the delay lies between them. A
  // 15-point move before the delay stops it. Once it begins while cancelling touches, the button
  // gets touchCancel first and never upInside.
  const Case cases[] = {
      {"held then lifted",
       {{Step::Down, {10, 10}}, {Step::Wait, {}, 0.5}, {Step::Up, {10, 10}}},
       {"touchCancel", "began 10", "ended 10"}},
      {"held and moved",
       {{Step::Down, {10, 10}},
        {Step::Wait, {}, 0.6},
        {Step::Move, {40, 10}},
        {Step::Up, {45, 10}}},
       {"touchCancel", "began 10", "changed 40", "ended 45"}},
      {"lifted too early",
       {{Step::Down, {10, 10}}, {Step::Wait, {}, 0.4}, {Step::Up, {10, 10}}},
       {"upInside"}},
      {"moved too far before the time",
       {{Step::Down, {10, 10}},
        {Step::Move, {25, 10}},
        {Step::Wait, {}, 1.0},
        {Step::Up, {25, 10}}},
       {"upInside"}},
      {"cancelled by the system while held",
       {{Step::Down, {10, 10}}, {Step::Wait, {}, 0.5}, {Step::Cancel}, {Step::Up, {10, 10}}},
       {"touchCancel", "began 10", "cancelled 10"}},
      {"leaving the button its touches",
       {{Step::Down, {10, 10}}, {Step::Wait, {}, 0.5}, {Step::Up, {10, 10}}},
       {"began 10", "ended 10", "upInside"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Rig per case, so no log or recognizer state carries over.
    Rig rig;
    auto press = rig.attach<LongPressGestureRecognizer>();
    press->setCancelsTouchesInView(c.cancelsTouches);
    rig.run(c.steps);
    EXPECT_EQ(rig.log, c.log);
  }
}

TEST(GestureRecognizer, ATapIsRecognisedOnceOnLiftInsideWithoutMuchMovement) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Lines log;
  };
  // A 4-by-2 point drift still taps, but a 20-point excursion fails the tap even after returning.
  // A lift at x 61 reaches neither the tap nor upInside.
  const Case cases[] = {
      {"tap", {{Step::Down, {10, 10}}, {Step::Up, {14, 12}}}, {"touchCancel", "ended 14"}},
      {"moved away and back",
       {{Step::Down, {10, 10}}, {Step::Move, {30, 10}}, {Step::Up, {10, 10}}},
       {"upInside"}},
      {"lifted outside", {{Step::Down, {55, 10}}, {Step::Up, {61, 10}}}, {}},
      {"cancelled", {{Step::Down, {10, 10}}, {Step::Cancel}}, {"touchCancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.attach<TapGestureRecognizer>();
    rig.run(c.steps);
    EXPECT_EQ(rig.log, c.log);
  }
}

TEST(GestureRecognizer, APanBeginsPastItsDistanceUnlessTheButtonRefusesIt) {
  struct Case {
    const char* name;
    bool refusesPan;
    Lines log;
  };
  const Case cases[] = {
      {"allowed", false, {"touchCancel", "began 25", "changed 40", "ended 40"}},
      {"refused by the button", true, {"upInside"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.button->refusesPan = c.refusesPan;
    auto pan = rig.attach<PanGestureRecognizer>();
    Point translation;
    // This second target runs alongside the logging one and keeps the last translation reported.
    pan->addTarget([&translation](GestureRecognizer& r) {
      translation = static_cast<PanGestureRecognizer&>(r).translation();
    });
    // The offsets from the touch-down are 5, 15 and 30 points. The pan begins at x 25 but not at x
    // 15, so its starting distance lies between 5 and 15 points.
    rig.run({{Step::Down, {10, 10}},
             {Step::Move, {15, 10}},
             {Step::Move, {25, 10}},
             {Step::Move, {40, 10}},
             {Step::Up, {40, 10}}});
    EXPECT_EQ(rig.log, c.log);
    if (!c.refusesPan) {
      // Translation is measured from the touch-down point, 40 - 10 = 30. Measuring from the began
      // point at 25 would give only 15.
      EXPECT_EQ(translation, (Point{30, 0}));
    }
  }
}

TEST(GestureRecognizer, TheShouldBeginHookAndDisablingStopIt) {
  Rig rig;
  auto press = rig.attach<LongPressGestureRecognizer>();
  press->setShouldBegin([](GestureRecognizer&) { return false; });
  // With the hook answering false, the recognizer ends Failed and the button still completes its
  // own tap.
  rig.run({{Step::Down, {10, 10}}, {Step::Wait, {}, 1.0}, {Step::Up, {10, 10}}});
  EXPECT_EQ(rig.log, Lines{"upInside"});
  EXPECT_EQ(press->state(), GestureRecognizerState::Failed);

  rig.log.clear();
  // An empty hook removes the veto, so the next hold begins again.
  press->setShouldBegin({});
  rig.run({{Step::Down, {10, 10}}, {Step::Wait, {}, 0.5}});
  // Disabling mid-gesture cancels the running press, which logs "cancelled 10" when the finger
  // lifts.
  press->setEnabled(false);
  rig.run({{Step::Up, {10, 10}}});
  EXPECT_EQ(rig.log, (Lines{"touchCancel", "began 10", "cancelled 10"}));

  rig.log.clear();
  rig.run({{Step::Down, {10, 10}}, {Step::Wait, {}, 1.0}, {Step::Up, {10, 10}}});
  EXPECT_EQ(rig.log, Lines{"upInside"}) << "a disabled recognizer ignores touches";
}

TEST(GestureRecognizer, AttachingMovesItAndItDiesWithItsControl) {
  foundation::VirtualMainLoop loop;
  auto first = std::make_shared<Button>();
  auto second = std::make_shared<Button>();
  auto press = std::make_shared<LongPressGestureRecognizer>();
  first->addGestureRecognizer(press);
  // Adding to a second control takes the recognizer off the first one rather than sharing it.
  second->addGestureRecognizer(press);
  EXPECT_TRUE(first->gestureRecognizers().empty());
  EXPECT_EQ(press->view(), second);

  std::weak_ptr<GestureRecognizer> weak = press;
  int calls = 0;
  press->addTarget([&calls](GestureRecognizer&) { ++calls; });
  second->setFrame(Rect{{}, {60, 60}});
  second->beginTracking({1, 1});
  // With both owners dropped while the timer is pending, advancing the loop must neither call the
  // target nor keep the recognizer alive.
  press.reset();
  second.reset();  // gone with its finger still down and the timer pending
  loop->advance(1.0);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace platform::ui
