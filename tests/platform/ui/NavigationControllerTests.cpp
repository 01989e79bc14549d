/*
 * Checks NavigationController stack changes and the appearance and containment calls they make,
 * recorded in one shared call log. It covers stack operations and what they return, and
 * controllers the stack refuses. It also covers the back gesture, changes attempted
 * mid-transition, release of popped screens, and large-title resolution. Animated changes finish
 * only when the virtual main loop runs until idle. take empties the log as it reads it, so each
 * check sees only calls made since the previous one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/ui/ViewControllerRecorder.h"

namespace platform::ui {
namespace {

using testing::makeCallLog;
using testing::makeRecording;
using testing::take;
using Lines = std::vector<std::string>;
using Controllers = std::vector<std::shared_ptr<ViewController>>;

void showOnScreen(ViewController& controller) {
  // One full, non-animated appear transition, so the controller counts as on screen and later
  // stack changes make appearance calls.
  controller.beginAppearanceTransition(true, false);
  controller.endAppearanceTransition();
}

TEST(NavigationController, PushAndPopCallTheCoveredAndTheNewTopInOrder) {
  struct Case {
    bool animated;
    Lines push;
    Lines pop;
  };
  // On push, B is told of its move first, then A starts leaving and B loads and starts appearing.
  // Next A and B each finish, and B's didMoveTo and the completion come last. Pop mirrors this
  // with B moving to none, and animated cases only add the flag.
  const Case cases[] = {
      {false,
       {"B willMoveTo N", "A willDisappear", "B didLoad", "B willAppear", "A didDisappear",
        "B didAppear", "B didMoveTo N", "pushed"},
       {"B willMoveTo none", "B willDisappear", "A willAppear", "B didDisappear", "A didAppear",
        "B didMoveTo none", "popped"}},
      {true,
       {"B willMoveTo N", "A willDisappear animated", "B didLoad", "B willAppear animated",
        "A didDisappear animated", "B didAppear animated", "B didMoveTo N", "pushed"},
       {"B willMoveTo none", "B willDisappear animated", "A willAppear animated",
        "B didDisappear animated", "A didAppear animated", "B didMoveTo none", "popped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animated ? "animated" : "not animated");
    foundation::VirtualMainLoop loop;
    auto log = makeCallLog();
    auto root = makeRecording("A", log);
    auto navigation = makeRecording<NavigationController>("N", log);
    navigation->setViewControllers({root}, false);
    showOnScreen(*navigation);
    // Discards setup calls so the push log starts clean.
    take(log);

    auto next = makeRecording("B", log);
    navigation->pushViewController(next, c.animated, [log] { log->push_back("pushed"); });
    EXPECT_EQ(navigation->topViewController(), next);
    EXPECT_EQ(navigation->lastTransition().operation, NavigationOperation::Push);
    EXPECT_EQ(navigation->lastTransition().animated, c.animated);
    // A non-animated push leaves no transition pending, while an animated one waits for the loop.
    EXPECT_EQ(navigation->isInTransition(), c.animated);
    loop->runUntilIdle();
    EXPECT_EQ(take(log), c.push);
    EXPECT_EQ(next->navigationController(), navigation);

    EXPECT_EQ(navigation->popViewController(c.animated, [log] { log->push_back("popped"); }), next);
    EXPECT_EQ(navigation->viewControllers(), (Controllers{root}));
    // Until the loop runs, the leaving screen keeps its navigation controller and reports that it
    // is moving away.
    if (c.animated) {
      // The popped screen still belongs to the stack's controller while it leaves.
      EXPECT_EQ(next->navigationController(), navigation);
      EXPECT_TRUE(next->isMovingFromParentViewController());
    }
    loop->runUntilIdle();
    EXPECT_EQ(take(log), c.pop);
    EXPECT_EQ(next->navigationController(), nullptr);
    EXPECT_FALSE(next->isMovingFromParentViewController());
  }
}

TEST(NavigationController, StackOperations) {
  auto a = std::make_shared<ViewController>();
  auto b = std::make_shared<ViewController>();
  auto c = std::make_shared<ViewController>();
  auto d = std::make_shared<ViewController>();
  auto navigation = NavigationController::withRoot(a);
  // Only the root is on the stack, so popping returns nullptr and changes nothing.
  EXPECT_EQ(navigation->popViewController(false), nullptr);  // the root stays

  navigation->pushViewController(b, false);
  navigation->pushViewController(c, false);
  navigation->pushViewController(d, false);
  EXPECT_EQ(navigation->viewControllers(), (Controllers{a, b, c, d}));

  // Returns the popped controllers bottom first, here c then d.
  EXPECT_EQ(navigation->popToViewController(b, false), (Controllers{c, d}));
  // d has already been popped, so asking to pop to it returns nothing and leaves the stack as is.
  EXPECT_TRUE(navigation->popToViewController(d, false).empty());  // not in the stack
  EXPECT_EQ(navigation->topViewController(), b);

  navigation->pushViewController(c, false);
  EXPECT_EQ(navigation->popToRootViewController(false), (Controllers{b, c}));
  EXPECT_TRUE(navigation->popToRootViewController(false).empty());
  EXPECT_EQ(navigation->childViewControllers(), (Controllers{a}));

  // Replacing keeps the controllers that stay and releases the rest.
  navigation->pushViewController(b, false);
  // a is left out of the new list, so its parent is cleared. b stays and keeps this controller.
  navigation->setViewControllers({d, b}, false);
  EXPECT_EQ(navigation->viewControllers(), (Controllers{d, b}));
  EXPECT_EQ(a->parentViewController(), nullptr);
  EXPECT_EQ(b->navigationController(), navigation);
  EXPECT_EQ(navigation->childViewControllers().size(), 2u);
}

TEST(NavigationController, RefusesControllersThatCannotJoinTheStack) {
  auto root = std::make_shared<ViewController>();
  auto navigation = NavigationController::withRoot(root);
  auto elsewhere = std::make_shared<ViewController>();
  auto owner = std::make_shared<ViewController>();
  owner->addChildViewController(elsewhere);
  auto presented = std::make_shared<ViewController>();
  owner->present(presented, false);
  auto fresh = std::make_shared<ViewController>();

  // Every call below is rejected: null, already on the stack, owned by another parent, presented,
  // the controller itself, a duplicate, or a list holding any of these. None of them change the
  // stack.
  navigation->pushViewController(nullptr, false);
  navigation->pushViewController(root, false);
  navigation->pushViewController(elsewhere, false);
  navigation->pushViewController(presented, false);
  navigation->pushViewController(navigation, false);
  navigation->setViewControllers({fresh, fresh}, false);
  navigation->setViewControllers({fresh, nullptr}, false);
  navigation->setViewControllers({fresh, elsewhere}, false);
  EXPECT_EQ(navigation->viewControllers(), (Controllers{root}));
  EXPECT_EQ(fresh->parentViewController(), nullptr);
  EXPECT_EQ(elsewhere->parentViewController(), owner);
}

TEST(NavigationController, OffScreenChangesMakeNoAppearanceCalls) {
  auto log = makeCallLog();
  auto navigation = makeRecording<NavigationController>("N", log);
  navigation->setViewControllers({makeRecording("A", log)}, true);
  navigation->pushViewController(makeRecording("B", log), true);
  // Off screen, an animated request completes at once and is recorded as not animated.
  EXPECT_FALSE(navigation->isInTransition());  // nothing to animate, no loop needed
  EXPECT_FALSE(navigation->lastTransition().animated);
  EXPECT_EQ(take(log),
            (Lines{"A willMoveTo N", "A didMoveTo N", "B willMoveTo N", "B didMoveTo N"}));

  // Appearing later shows only the top.
  showOnScreen(*navigation);
  // Only the top screen B is loaded and shown; A gets no calls.
  EXPECT_EQ(take(log), (Lines{"N didLoad", "N willAppear", "B didLoad", "B willAppear",
                              "N didAppear", "B didAppear"}));
}

TEST(NavigationController, BackGestureAndChangesDuringATransition) {
  foundation::VirtualMainLoop loop;
  auto root = std::make_shared<ViewController>();
  auto navigation = NavigationController::withRoot(root);
  showOnScreen(*navigation);
  EXPECT_FALSE(navigation->handleBackGesture());  // only the root

  auto next = std::make_shared<ViewController>();
  navigation->pushViewController(next, true);
  // Mid-transition changes are refused.
  EXPECT_FALSE(navigation->handleBackGesture());
  navigation->pushViewController(std::make_shared<ViewController>(), false);
  EXPECT_EQ(navigation->popViewController(false), nullptr);
  loop->runUntilIdle();
  EXPECT_EQ(navigation->viewControllers(), (Controllers{root, next}));

  navigation->setInteractivePopGestureEnabled(false);
  EXPECT_FALSE(navigation->handleBackGesture());
  navigation->setInteractivePopGestureEnabled(true);
  // The gesture starts an animated pop from next to root, which the loop then completes.
  EXPECT_TRUE(navigation->handleBackGesture());
  EXPECT_EQ(navigation->lastTransition().operation, NavigationOperation::Pop);
  EXPECT_TRUE(navigation->lastTransition().animated);
  EXPECT_EQ(navigation->lastTransition().from.lock(), next);
  EXPECT_EQ(navigation->lastTransition().to.lock(), root);
  loop->runUntilIdle();
  EXPECT_EQ(next->appearanceState(), AppearanceState::Disappeared);
  EXPECT_EQ(root->appearanceState(), AppearanceState::Appeared);
}

TEST(NavigationController, PoppedScreensAreReleased) {
  auto navigation = NavigationController::withRoot(std::make_shared<ViewController>());
  std::weak_ptr<ViewController> weakPushed;
  {
    auto pushed = std::make_shared<ViewController>();
    auto inner = std::make_shared<ViewController>();
    pushed->addChildViewController(inner);
    navigation->pushViewController(pushed, false);
    // A child of a pushed screen finds the navigation controller through its parent.
    EXPECT_EQ(inner->navigationController(), navigation);
    weakPushed = pushed;
  }
  navigation->popViewController(false);
  // Popping drops the stack's hold, and nothing else kept the pushed screen alive.
  EXPECT_TRUE(weakPushed.expired());
}

TEST(NavigationController, LargeTitlesFollowTheScreensBelow) {
  using Mode = LargeTitleDisplayMode;
  struct Case {
    const char* name;
    bool prefers;
    std::vector<Mode> modes;  // bottom first
    bool large;
  };
  // With the bar not preferring large titles, the answer is always false. Always and Never on the
  // top screen decide by themselves. Automatic follows the screen below, and counts as large on
  // the root.
  const Case cases[] = {
      {"bar without large titles", false, {Mode::Always}, false},
      {"root automatic", true, {Mode::Automatic}, true},
      {"pushed automatic below never", true, {Mode::Never, Mode::Automatic}, false},
      {"pushed automatic below always", true, {Mode::Always, Mode::Automatic}, true},
      {"pushed never", true, {Mode::Automatic, Mode::Never}, false},
      {"pushed always above never", true, {Mode::Never, Mode::Always}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Controllers stack;
    for (Mode mode : c.modes) {
      stack.push_back(std::make_shared<ViewController>());
      stack.back()->navigationItem().setLargeTitleDisplayMode(mode);
    }
    auto navigation = std::make_shared<NavigationController>();
    navigation->navigationBar().prefersLargeTitles = c.prefers;
    navigation->setViewControllers(stack, false);
    EXPECT_EQ(navigation->showsLargeTitle(), c.large);
  }
}

}  // namespace
}  // namespace platform::ui
