/*
 * Tests view-controller behaviour: lazy view loading, appearance calls, parent-child containment,
 * modal presentation and dismissal, sheet gestures, adaptive styles, trait overrides, titles and
 * safe-area margins. Most tests compare ordered lines from a shared call log written by recording
 * controllers. Animated transitions are driven by a virtual main loop that the test runs to idle,
 * while non-animated ones finish synchronously. A log-sink capture counts the warnings issued for
 * refused operations.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewController.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/ui/ViewControllerRecorder.h"

namespace platform::ui {
namespace {

using foundation::Log;
using testing::CallLog;
using testing::makeCallLog;
using testing::makeRecording;
using testing::take;
using Lines = std::vector<std::string>;

// Replaces the global log sink for its lifetime and keeps only warning messages. The destructor
// puts the previous sink back, so captures must be destroyed in the reverse order of their
// creation.
class WarningCapture {
 public:
  WarningCapture() {
    // The lambda captures this, so the object must stay at one address while the sink is
    // installed.
    previous_ = Log::setSink([this](Log::Level level, std::string_view, std::string_view message) {
      if (level == Log::Level::Warning) warnings.emplace_back(message);
    });
  }
  ~WarningCapture() { Log::setSink(std::move(previous_)); }
  std::vector<std::string> warnings;

 private:
  Log::Sink previous_;
};

// A non-animated begin and end pair takes a controller to Appeared, loading its view on the way,
// as if it were shown on screen.
void showOnScreen(ViewController& controller) {
  controller.beginAppearanceTransition(true, false);
  controller.endAppearanceTransition();
}

class CustomViewController : public ViewController {
 public:
  // Counts calls and installs a tagged view, so the test can tell that this view is the one in
  // use.
  void loadView() override {
    ++loads;
    auto custom = std::make_shared<View>(graphics::Rect{{0, 0}, {320, 480}});
    custom->setTag(42);
    setView(custom);
  }
  void viewDidLoad() override {
    ++didLoads;
    // Using the view while it loads must not load it again.
    view()->setAlpha(0.5);
  }
  int loads = 0;
  int didLoads = 0;
};

TEST(ViewController, LoadsItsViewOnceOnFirstUse) {
  auto controller = std::make_shared<CustomViewController>();
  EXPECT_FALSE(controller->isViewLoaded());
  EXPECT_EQ(controller->viewIfLoaded(), nullptr);

  auto view = controller->view();
  EXPECT_EQ(view->tag(), 42);
  EXPECT_EQ(view->alpha(), 0.5);
  EXPECT_EQ(controller->view(), view);
  // The view is already loaded here, so this call must not run loadView or viewDidLoad again.
  controller->loadViewIfNeeded();
  EXPECT_EQ(controller->loads, 1);
  EXPECT_EQ(controller->didLoads, 1);

  // A controller without its own loadView gets a plain view.
  auto plain = std::make_shared<ViewController>();
  EXPECT_NE(plain->view(), nullptr);
}

TEST(ViewController, AppearanceCallsComeInPairsAndReachChildrenAfterTheParent) {
  auto log = makeCallLog();
  auto parent = makeRecording("P", log);
  auto child = makeRecording("C", log);
  parent->addChildViewController(child);
  child->didMoveToParentViewController(parent);
  // Clears the set-up lines so that the checks below see only the appearance calls.
  take(log);

  parent->beginAppearanceTransition(true, true);
  parent->beginAppearanceTransition(true, true);  // already appearing: ignored
  EXPECT_EQ(parent->appearanceState(), AppearanceState::Appearing);
  parent->endAppearanceTransition();
  parent->endAppearanceTransition();  // nothing under way: ignored
  // Views load lazily on the first willAppear. The order is parent will, child will, parent did,
  // child did.
  EXPECT_EQ(take(log),
            (Lines{"P didLoad", "P willAppear animated", "C didLoad", "C willAppear animated",
                   "P didAppear animated", "C didAppear animated"}));
  EXPECT_EQ(child->appearanceState(), AppearanceState::Appeared);

  parent->beginAppearanceTransition(false, false);
  parent->endAppearanceTransition();
  EXPECT_EQ(take(log),
            (Lines{"P willDisappear", "C willDisappear", "P didDisappear", "C didDisappear"}));
  // The controller has already disappeared, so this begin adds nothing to the log.
  parent->beginAppearanceTransition(false, false);  // already gone: ignored
  EXPECT_TRUE(log->empty());
}

TEST(ViewController, ChildrenMoveInAndOutWithTheirParentsCalls) {
  auto log = makeCallLog();
  auto parent = makeRecording("P", log);
  auto child = makeRecording("C", log);
  showOnScreen(*parent);
  take(log);

  // Adding to a parent that is on screen logs "willMoveTo P" and brings the child through load and
  // appearance. The didMoveTo line comes only from the explicit call that follows.
  parent->addChildViewController(child);
  child->didMoveToParentViewController(parent);
  EXPECT_EQ(child->parentViewController(), parent);
  EXPECT_EQ(parent->childViewControllers().size(), 1u);
  // Added to a parent on screen, the child appears with it.
  EXPECT_EQ(take(log),
            (Lines{"C willMoveTo P", "C didLoad", "C willAppear", "C didAppear", "C didMoveTo P"}));

  child->willMoveToParentViewController(nullptr);
  // Removal sends the disappearance and "didMoveTo none", while the willMoveTo line comes from the
  // explicit call before it.
  child->removeFromParentViewController();
  EXPECT_EQ(child->parentViewController(), nullptr);
  EXPECT_TRUE(parent->childViewControllers().empty());
  EXPECT_EQ(take(log),
            (Lines{"C willMoveTo none", "C willDisappear", "C didDisappear", "C didMoveTo none"}));

  child->removeFromParentViewController();  // no parent: nothing happens
  EXPECT_TRUE(log->empty());
}

TEST(ViewController, RefusesToContainItselfOrAnAncestor) {
  WarningCapture capture;
  auto top = std::make_shared<ViewController>();
  auto middle = std::make_shared<ViewController>();
  auto bottom = std::make_shared<ViewController>();
  top->addChildViewController(middle);
  middle->addChildViewController(bottom);

  // These three calls (making an ancestor a child, adding itself, adding null) are each refused,
  // so the test expects three warnings.
  bottom->addChildViewController(top);
  middle->addChildViewController(middle);
  middle->addChildViewController(nullptr);
  EXPECT_EQ(top->parentViewController(), nullptr);
  EXPECT_EQ(middle->parentViewController(), top);
  EXPECT_TRUE(bottom->childViewControllers().empty());
  EXPECT_EQ(capture.warnings.size(), 3u);

  // Adding to another parent moves the child.
  top->addChildViewController(bottom);
  EXPECT_EQ(bottom->parentViewController(), top);
  EXPECT_TRUE(middle->childViewControllers().empty());
}

// A child must not keep its parent alive. Once the parent is destroyed, parentViewController
// reports null.
TEST(ViewController, ParentsOutliveNoReferenceFromTheirChildren) {
  std::weak_ptr<ViewController> weakParent;
  auto child = std::make_shared<ViewController>();
  {
    auto parent = std::make_shared<ViewController>();
    parent->addChildViewController(child);
    weakParent = parent;
  }
  EXPECT_TRUE(weakParent.expired());
  EXPECT_EQ(child->parentViewController(), nullptr);
}

struct PresentationCase {
  const char* name;
  ModalPresentationStyle style;
  bool animated;
  Lines present;
  Lines dismiss;
};

TEST(ViewController, PresentationCallsBothSidesAndRunsCompletionsAfterTheTransition) {
  // A full-screen presentation also sends the presenter its disappearance calls, interleaved with
  // the modal's. Sheet styles, including Automatic, leave the presenter's calls out. Each
  // completion line comes after every appearance call.
  const PresentationCase cases[] = {
      {"full screen",
       ModalPresentationStyle::FullScreen,
       false,
       {"R willDisappear", "M didLoad", "M willAppear", "R didDisappear", "M didAppear",
        "presented"},
       {"M willDisappear", "R willAppear", "M didDisappear", "R didAppear", "dismissed"}},
      {"page sheet leaves the presenter on screen",
       ModalPresentationStyle::PageSheet,
       false,
       {"M didLoad", "M willAppear", "M didAppear", "presented"},
       {"M willDisappear", "M didDisappear", "dismissed"}},
      {"automatic is a sheet",
       ModalPresentationStyle::Automatic,
       false,
       {"M didLoad", "M willAppear", "M didAppear", "presented"},
       {"M willDisappear", "M didDisappear", "dismissed"}},
      {"animated full screen",
       ModalPresentationStyle::FullScreen,
       true,
       {"R willDisappear animated", "M didLoad", "M willAppear animated", "R didDisappear animated",
        "M didAppear animated", "presented"},
       {"M willDisappear animated", "R willAppear animated", "M didDisappear animated",
        "R didAppear animated", "dismissed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own loop, so work deferred by one case cannot run during another.
    foundation::VirtualMainLoop loop;
    auto log = makeCallLog();
    auto root = makeRecording("R", log);
    auto modal = makeRecording("M", log);
    modal->setModalPresentationStyle(c.style);
    showOnScreen(*root);
    take(log);

    root->present(modal, c.animated, [log] { log->push_back("presented"); });
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root);
    if (c.animated) {
      // Recorded: the did-calls and the completion wait for a later turn.
      EXPECT_TRUE(modal->isBeingPresented());
      EXPECT_TRUE(modal->isAppearanceTransitionAnimated());
      EXPECT_EQ(log->back(), "M willAppear animated");
      loop->runUntilIdle();
    }
    EXPECT_FALSE(modal->isBeingPresented());
    EXPECT_EQ(take(log), c.present);

    modal->dismiss(c.animated, [log] { log->push_back("dismissed"); });
    if (c.animated) {
      EXPECT_TRUE(modal->isBeingDismissed());
      // During an animated dismissal, the presenter keeps its presented controller until the loop
      // finishes the transition.
      EXPECT_EQ(root->presentedViewController(), modal);  // until the transition ends
      loop->runUntilIdle();
    }
    EXPECT_EQ(take(log), c.dismiss);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    EXPECT_FALSE(modal->isBeingDismissed());
  }
}

TEST(ViewController, PresentingFromAChildUsesTheTopMostAncestor) {
  auto root = std::make_shared<ViewController>();
  auto screen = std::make_shared<ViewController>();
  root->addChildViewController(screen);
  auto sheet = std::make_shared<ViewController>();

  // The request goes to the top-most ancestor, so root becomes the presenter, and the child also
  // reports the sheet as presented.
  screen->present(sheet, false);
  EXPECT_EQ(sheet->presentingViewController(), root);
  EXPECT_EQ(root->presentedViewController(), sheet);
  EXPECT_EQ(screen->presentedViewController(), sheet);

  // The screen below dismisses what its context presents.
  screen->dismiss(false);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST(ViewController, RefusesASecondPresentationWithAWarning) {
  foundation::VirtualMainLoop loop;
  WarningCapture capture;
  auto root = std::make_shared<ViewController>();
  auto child = std::make_shared<ViewController>();
  root->addChildViewController(child);
  auto first = std::make_shared<ViewController>();
  auto second = std::make_shared<ViewController>();
  int completions = 0;

  // An animated presentation stays in transition until the loop runs, so the dismiss that follows
  // is refused.
  root->present(first, true);
  // In the transition: refused even though nothing else is presented yet.
  root->dismiss(false, [&] { ++completions; });
  loop->runUntilIdle();
  // Each call here is refused with a warning, and none of them runs its completion. That gives six
  // warnings in total, counting the refused dismiss above. The child's request goes to root, which
  // already presents.
  root->present(second, false, [&] { ++completions; });
  child->present(second, false, [&] { ++completions; });
  root->present(child, false, [&] { ++completions; });  // has a parent
  first->present(root, false, [&] { ++completions; });  // presents already
  first->present(first, false, [&] { ++completions; });
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(capture.warnings.size(), 6u);
  EXPECT_EQ(root->presentedViewController(), first);
  EXPECT_EQ(second->presentingViewController(), nullptr);

  // The top-most controller may present.
  first->present(second, false, [&] { ++completions; });
  EXPECT_EQ(first->presentedViewController(), second);
  EXPECT_EQ(completions, 1);
}

TEST(ViewController, DismissingAPresenterTakesEverythingAboveIt) {
  auto log = makeCallLog();
  auto root = makeRecording("R", log);
  auto first = makeRecording("A", log);
  auto second = makeRecording("B", log);
  first->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
  second->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
  showOnScreen(*root);
  root->present(first, false);
  first->present(second, false);
  take(log);

  bool done = false;
  // Dismissing from root also removes B above A. Only B was on screen, so A receives no calls and
  // is left Disappeared, and R appears again.
  root->dismiss(false, [&] { done = true; });
  EXPECT_TRUE(done);
  // Only what was on screen leaves; the covered presenter comes back.
  EXPECT_EQ(take(log), (Lines{"B willDisappear", "R willAppear", "B didDisappear", "R didAppear"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(first->presentedViewController(), nullptr);
  EXPECT_EQ(second->presentingViewController(), nullptr);
  EXPECT_EQ(first->appearanceState(), AppearanceState::Disappeared);
}

class SwipedSheet : public ViewController {
 public:
  void presentationControllerDidDismiss() override { ++swipedAway; }
  int swipedAway = 0;
};

TEST(ViewController, SwipingASheetAwayDismissesItUnlessItIsModal) {
  struct Case {
    const char* name;
    ModalPresentationStyle style;
    bool modal;
    bool dismissed;
  };
  const Case cases[] = {
      {"page sheet", ModalPresentationStyle::PageSheet, false, true},
      {"form sheet", ModalPresentationStyle::FormSheet, false, true},
      {"modal in presentation", ModalPresentationStyle::PageSheet, true, false},
      {"full screen", ModalPresentationStyle::FullScreen, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    foundation::VirtualMainLoop loop;
    auto root = std::make_shared<ViewController>();
    auto sheet = std::make_shared<SwipedSheet>();
    sheet->setModalPresentationStyle(c.style);
    sheet->setModalInPresentation(c.modal);
    showOnScreen(*root);
    root->present(sheet, false);

    // The gesture's result tells whether it dismissed. Page and form sheets give way to it, while
    // a modal-in-presentation sheet and full screen do not.
    EXPECT_EQ(root->handleSheetDismissGesture(), c.dismissed);
    // The loop is run before checking, so any queued part of the dismissal has finished.
    loop->runUntilIdle();
    EXPECT_EQ(root->presentedViewController() == nullptr, c.dismissed);
    EXPECT_EQ(sheet->swipedAway, c.dismissed ? 1 : 0);
    // Dismisses from code any sheet that refused the gesture.
    if (!c.dismissed) root->dismiss(false);
  }

  // Dismissed from code, a sheet is not told it was swiped away; with nothing presented
  // the gesture does nothing.
  auto root = std::make_shared<ViewController>();
  auto sheet = std::make_shared<SwipedSheet>();
  root->present(sheet, false);
  root->dismiss(false);
  EXPECT_EQ(sheet->swipedAway, 0);
  EXPECT_FALSE(root->handleSheetDismissGesture());
}

TEST(ViewController, DismissWithNothingPresentedStillCompletes) {
  auto alone = std::make_shared<ViewController>();
  bool done = false;
  // Even with nothing presented, the completion still runs, and it does so synchronously.
  alone->dismiss(false, [&] { done = true; });
  EXPECT_TRUE(done);
}

TEST(ViewController, PopoversAdaptToSheetsInCompactWidthsUnlessAskedNotTo) {
  TraitCollection compact;
  compact.horizontalSizeClass = UserInterfaceSizeClass::Compact;
  TraitCollection regular;
  regular.horizontalSizeClass = UserInterfaceSizeClass::Regular;

  struct Case {
    const char* name;
    ModalPresentationStyle style;
    // An answer of Automatic means no provider is installed. Without a provider, a popover in a
    // compact width becomes a page sheet, and Automatic resolves to PageSheet in either width.
    ModalPresentationStyle answer;  // Automatic: no provider
    const TraitCollection& traits;
    ModalPresentationStyle expected;
  };
  const Case cases[] = {
      {"popover, regular", ModalPresentationStyle::Popover, ModalPresentationStyle::Automatic,
       regular, ModalPresentationStyle::Popover},
      {"popover, compact", ModalPresentationStyle::Popover, ModalPresentationStyle::Automatic,
       compact, ModalPresentationStyle::PageSheet},
      {"popover kept by the provider", ModalPresentationStyle::Popover,
       ModalPresentationStyle::None, compact, ModalPresentationStyle::Popover},
      {"popover to full screen", ModalPresentationStyle::Popover,
       ModalPresentationStyle::FullScreen, compact, ModalPresentationStyle::FullScreen},
      {"form sheet stays", ModalPresentationStyle::FormSheet, ModalPresentationStyle::Automatic,
       compact, ModalPresentationStyle::FormSheet},
      {"automatic", ModalPresentationStyle::Automatic, ModalPresentationStyle::Automatic, regular,
       ModalPresentationStyle::PageSheet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewController controller;
    controller.setModalPresentationStyle(c.style);
    if (c.answer != ModalPresentationStyle::Automatic) {
      controller.setAdaptivePresentationStyleProvider(
          [answer = c.answer](const TraitCollection&) { return answer; });
    }
    // A provider answer of None keeps the popover, and any other answer replaces it.
    EXPECT_EQ(controller.presentationStyle(c.traits), c.expected);
  }
}

TEST(ViewController, StyleOverridesReachChildrenAndPresentedControllers) {
  auto log = makeCallLog();
  auto root = makeRecording("R", log);
  auto child = makeRecording("C", log);
  auto sheet = makeRecording("S", log);
  root->addChildViewController(child);
  root->present(sheet, false);
  take(log);

  // The override reaches the child and the presented sheet, and each gets traitsChanged, in the
  // order root, child, sheet.
  root->setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
  EXPECT_EQ(child->traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark);
  EXPECT_EQ(sheet->traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark);
  EXPECT_EQ(take(log), (Lines{"R traitsChanged", "C traitsChanged", "S traitsChanged"}));

  // A child's own override wins below it; setting the same again changes nothing.
  child->setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);
  // Root's style is unchanged, so the only line logged is the one from the child's own Light
  // override. That override shields the child from root.
  root->setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
  EXPECT_EQ(child->traitCollection().userInterfaceStyle, UserInterfaceStyle::Light);
  EXPECT_EQ(take(log), (Lines{"C traitsChanged"}));

  // Unspecified drops the override, so the device default takes effect again.
  root->setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
  EXPECT_EQ(root->traitCollection().userInterfaceStyle,
            Device::current().defaultTraitCollection().userInterfaceStyle);
}

TEST(ViewController, TitlesFallBackToTheControllersTitle) {
  ViewController controller;
  controller.setTitle("Albums");
  EXPECT_EQ(controller.displayedNavigationTitle(), "Albums");
  EXPECT_EQ(controller.displayedTabTitle(), "Albums");
  // The item titles, once set, take priority over the controller's own title.
  controller.navigationItem().setTitle("All Albums");
  controller.tabBarItem().setTitle("Library");
  EXPECT_EQ(controller.displayedNavigationTitle(), "All Albums");
  EXPECT_EQ(controller.displayedTabTitle(), "Library");
}

TEST(ViewController, AdditionalSafeAreaAndMinimumMarginsReachTheView) {
  auto controller = std::make_shared<ViewController>();
  controller->setAdditionalSafeAreaInsets({0, 0, 64, 0});
  auto view = controller->view();
  view->setFrame({{0, 0}, {390, 844}});
  view->setReportedSafeAreaInsets({47, 0, 34, 0});
  // The additional bottom inset adds to the reported one: 34 + 64 = 98. The layout frame therefore
  // starts at y = 47 and is 844 − 47 − 98 = 699 tall.
  EXPECT_EQ(view->safeAreaInsets(), (EdgeInsets{47, 0, 98, 0}));
  EXPECT_EQ(view->safeAreaLayoutFrame(), (graphics::Rect{{0, 47}, {390, 844 - 47 - 98}}));

  TraitCollection regular;
  regular.horizontalSizeClass = UserInterfaceSizeClass::Regular;
  // The side margins are 16 without inherited traits and grow to 20 once the controller inherits a
  // regular horizontal size class.
  EXPECT_EQ(controller->systemMinimumLayoutMargins(), (DirectionalEdgeInsets{0, 16, 0, 16}));
  controller->setInheritedTraitCollection(regular);
  EXPECT_EQ(controller->systemMinimumLayoutMargins(), (DirectionalEdgeInsets{0, 20, 0, 20}));
}

}  // namespace
}  // namespace platform::ui
