/*
 * Exercises TabBarController through its delegate, the recorder's call log and appearance states.
 * makeTabs builds one recording controller per letter, titled by that letter. RecordingDelegate
 * logs the should, did and customising calls and refuses the title it is given. The tests cover
 * tab taps versus selection from code, the More list on phone and pad, rearranging and replacing
 * tabs, appearance across navigation stacks and a full-screen presentation, and self-references.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/ui/ViewControllerRecorder.h"

namespace platform::ui {
namespace {

using testing::CallLog;
using testing::makeCallLog;
using testing::makeRecording;
using testing::take;
using Lines = std::vector<std::string>;
using Controllers = std::vector<std::shared_ptr<ViewController>>;

void showOnScreen(ViewController& controller) {
  // A non-animated appearance transition marks the controller as on screen, so its selected child
  // is loaded and shown.
  controller.beginAppearanceTransition(true, false);
  controller.endAppearanceTransition();
}

// Logs the delegate calls and refuses the titles it is told to.
class RecordingDelegate : public TabBarControllerDelegate {
 public:
  explicit RecordingDelegate(CallLog log) : log_(std::move(log)) {}

  bool tabBarControllerShouldSelectViewController(
      TabBarController&, const std::shared_ptr<ViewController>& controller) override {
    log_->push_back("should " + controller->title());
    return controller->title() != refused;
  }
  void tabBarControllerDidSelectViewController(
      TabBarController&, const std::shared_ptr<ViewController>& controller) override {
    log_->push_back("did " + controller->title());
  }
  void tabBarControllerDidEndCustomizingViewControllers(TabBarController&,
                                                        const Controllers& controllers,
                                                        bool changed) override {
    std::string order;
    for (const auto& controller : controllers)
      order += controller->title();
    // Writes the final order of titles and whether the controller reported it as changed.
    log_->push_back("order " + order + (changed ? " changed" : " same"));
  }

  std::string refused;

 private:
  CallLog log_;
};

Controllers makeTabs(const std::string& names, const CallLog& log) {
  Controllers tabs;
  for (char name : names)
    tabs.push_back(makeRecording(std::string(1, name), log));
  return tabs;
}

std::string titles(const Controllers& controllers) {
  std::string result;
  for (const auto& controller : controllers)
    result += controller->title();
  return result;
}

TEST(TabBarController, TappingATabSwapsTheShownControllersAndAsksTheDelegate) {
  auto log = makeCallLog();
  auto tabs = std::make_shared<TabBarController>();
  auto delegate = std::make_shared<RecordingDelegate>(log);
  tabs->setTitle("T");
  tabs->setDelegate(delegate);
  tabs->setViewControllers(makeTabs("ABC", log));
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  showOnScreen(*tabs);
  // All three tabs become children before A, the selected tab, loads and appears; B and C are not
  // loaded.
  EXPECT_EQ(take(log),
            (Lines{"A willMoveTo T", "A didMoveTo T", "B willMoveTo T", "B didMoveTo T",
                   "C willMoveTo T", "C didMoveTo T", "A didLoad", "A willAppear", "A didAppear"}));

  EXPECT_TRUE(tabs->tabBarDidSelectItemAtIndex(2));
  EXPECT_EQ(tabs->selectedIndex(), 2u);
  // A tap asks the delegate first and reports did last. In between, the swap interleaves
  // appearance calls: old will, new load and will, old did, new did.
  EXPECT_EQ(take(log), (Lines{"should C", "A willDisappear", "C didLoad", "C willAppear",
                              "A didDisappear", "C didAppear", "did C"}));

  // A refusal keeps everything as it was.
  delegate->refused = "B";
  EXPECT_FALSE(tabs->tabBarDidSelectItemAtIndex(1));
  EXPECT_EQ(tabs->selectedViewController()->title(), "C");
  EXPECT_EQ(take(log), (Lines{"should B"}));

  // A second tap on the selected tab asks again but changes nothing on screen.
  EXPECT_TRUE(tabs->tabBarDidSelectItemAtIndex(2));
  EXPECT_EQ(take(log), (Lines{"should C", "did C"}));
  // Index 3 is past the three tabs, and the log taken next holds no should call, so the delegate
  // is not asked about it.
  EXPECT_FALSE(tabs->tabBarDidSelectItemAtIndex(3));

  // Programmatic selection does not ask.
  tabs->setSelectedIndex(1);
  EXPECT_EQ(take(log), (Lines{"C willDisappear", "B didLoad", "B willAppear", "C didDisappear",
                              "B didAppear"}));
  tabs->setSelectedIndex(7);
  // An out-of-range index leaves the selection at 1.
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  EXPECT_EQ(tabs->viewControllers()[1]->tabBarController(), tabs);
}

TEST(TabBarController, TabsBeyondTheBarGoToTheMoreList) {
  struct Case {
    UserInterfaceIdiom idiom;
    std::string tabs;
    std::string bar;  // '+' for the More item
    std::string more;
  };
  // A phone bar holds up to five tabs and a pad bar up to eight. Beyond that, the bar shows one
  // tab fewer plus More; for example, six phone tabs give A, B, C, D and More, with E and F in the
  // list.
  const Case cases[] = {
      {UserInterfaceIdiom::Phone, "ABCDE", "ABCDE", ""},
      {UserInterfaceIdiom::Phone, "ABCDEF", "ABCD+", "EF"},
      {UserInterfaceIdiom::Phone, "ABCDEFGH", "ABCD+", "EFGH"},
      {UserInterfaceIdiom::Pad, "ABCDEFGH", "ABCDEFGH", ""},
      {UserInterfaceIdiom::Pad, "ABCDEFGHI", "ABCDEFG+", "HI"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tabs);
    auto log = makeCallLog();
    auto tabs = std::make_shared<TabBarController>();
    TraitCollection traits;
    traits.userInterfaceIdiom = c.idiom;
    tabs->setInheritedTraitCollection(traits);
    tabs->setViewControllers(makeTabs(c.tabs, log));

    std::string bar;
    for (const auto& item : tabs->barViewControllers()) {
      bar += item == tabs->moreNavigationController() ? "+" : item->title();
    }
    EXPECT_EQ(bar, c.bar);
    EXPECT_EQ(titles(tabs->overflowViewControllers()), c.more);
    auto list = std::dynamic_pointer_cast<TabBarControllerMoreList>(
        tabs->moreNavigationController()->viewControllers().front());
    // The More navigation controller and its list exist even when nothing overflows, and the list
    // is then empty.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(titles(list->viewControllers()), c.more);
    for (const auto& tab : tabs->overflowViewControllers()) {
      // Tabs in the More list are not children of the tab bar controller.
      EXPECT_EQ(tab->parentViewController(), nullptr);
    }
  }
}

TEST(TabBarController, ChoosingFromTheMoreListPushesTheTab) {
  auto log = makeCallLog();
  auto tabs = std::make_shared<TabBarController>();
  auto delegate = std::make_shared<RecordingDelegate>(log);
  tabs->setDelegate(delegate);
  tabs->setViewControllers(makeTabs("ABCDEFG", log));
  showOnScreen(*tabs);
  auto more = tabs->moreNavigationController();
  auto list = tabs->moreListController();
  EXPECT_EQ(more->viewControllers().front(), list);
  take(log);

  // With no traits set, seven tabs give a bar of A, B, C, D and More, so item 4 is More.
  EXPECT_TRUE(tabs->tabBarDidSelectItemAtIndex(4));  // More
  EXPECT_EQ(tabs->selectedViewController(), more);
  // While More itself is shown, no index in viewControllers counts as selected.
  EXPECT_EQ(tabs->selectedIndex(), TabBarController::npos);
  // Only A is logged leaving, because More and its list are not recording controllers, but both
  // end in the Appeared state.
  EXPECT_EQ(take(log), (Lines{"should More", "A willDisappear", "A didDisappear", "did More"}));
  EXPECT_EQ(more->appearanceState(), AppearanceState::Appeared);
  EXPECT_EQ(list->appearanceState(), AppearanceState::Appeared);

  // The list shows E, F and G, so row 1 is F. F is pushed onto the More stack and becomes the
  // selected tab at index 5.
  EXPECT_TRUE(list->didSelectRowAtIndex(1));
  auto f = tabs->viewControllers()[5];
  EXPECT_EQ(tabs->selectedViewController(), f);
  EXPECT_EQ(tabs->selectedIndex(), 5u);
  EXPECT_EQ(more->viewControllers(), (Controllers{list, f}));
  EXPECT_EQ(f->navigationController(), more);
  EXPECT_EQ(f->tabBarController(), tabs);
  EXPECT_EQ(take(log), (Lines{"should F", "F willMoveTo More", "F didLoad", "F willAppear",
                              "F didAppear", "F didMoveTo More", "did F"}));
  EXPECT_FALSE(list->didSelectRowAtIndex(3));

  // Back to a bar tab and again to More: the More stack is as the user left it.
  tabs->tabBarDidSelectItemAtIndex(0);
  // Leaving More makes the pushed F disappear along with it.
  EXPECT_EQ(f->appearanceState(), AppearanceState::Disappeared);
  tabs->tabBarDidSelectItemAtIndex(4);
  EXPECT_EQ(tabs->selectedViewController(), f);
  EXPECT_EQ(f->appearanceState(), AppearanceState::Appeared);

  // Selecting an overflow tab from code shows it through More as well.
  tabs->setSelectedIndex(6);
  // Selecting G from code replaces F on the More stack, so F loses its parent.
  EXPECT_EQ(more->topViewController(), tabs->viewControllers()[6]);
  EXPECT_EQ(f->parentViewController(), nullptr);
}

TEST(TabBarController, RearrangingMovesTabsAndReportsTheOrder) {
  auto log = makeCallLog();
  auto tabs = std::make_shared<TabBarController>();
  auto delegate = std::make_shared<RecordingDelegate>(log);
  tabs->setDelegate(delegate);
  tabs->setViewControllers(makeTabs("ABCDEFG", log));
  showOnScreen(*tabs);
  auto g = tabs->viewControllers()[6];
  tabs->setCustomizableViewControllers(
      {tabs->viewControllers().begin() + 1, tabs->viewControllers().end()});  // not A
  take(log);

  EXPECT_FALSE(tabs->moveViewController(6, 0));  // not rearranging
  tabs->beginCustomizingTabBar();
  // Moving G from 6 to 1 gives AGBCDEF. The bar now shows A, G, B and C, so D, E and F overflow.
  EXPECT_TRUE(tabs->moveViewController(6, 1));
  EXPECT_FALSE(tabs->moveViewController(0, 3));  // A is fixed
  EXPECT_FALSE(tabs->moveViewController(1, 9));
  EXPECT_EQ(titles(tabs->viewControllers()), "AGBCDEF");
  EXPECT_EQ(titles(tabs->overflowViewControllers()), "DEF");
  EXPECT_EQ(g->tabBarController(), tabs);                                  // now in the bar
  // Index 4 now holds D, which moved to the More list and lost its parent.
  EXPECT_EQ(tabs->viewControllers()[4]->parentViewController(), nullptr);  // left the bar
  tabs->endCustomizingTabBar();
  EXPECT_EQ(log->back(), "order AGBCDEF changed");

  tabs->beginCustomizingTabBar();
  tabs->moveViewController(1, 2);
  tabs->moveViewController(2, 1);
  tabs->endCustomizingTabBar();
  // Two moves that cancel out are reported as the same order, so changed reflects the resulting
  // order, not whether any move happened.
  EXPECT_EQ(log->back(), "order AGBCDEF same");
}

TEST(TabBarController, MovingTheShownTabIntoTheMoreListKeepsItSelected) {
  auto log = makeCallLog();
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers(makeTabs("ABCDEF", log));
  showOnScreen(*tabs);
  tabs->setSelectedIndex(1);
  auto b = tabs->selectedViewController();

  tabs->beginCustomizingTabBar();
  // Moving B from index 1 to 5 gives ACDEFB, so B joins F in the More list of this six-tab bar.
  tabs->moveViewController(1, 5);
  tabs->endCustomizingTabBar();
  EXPECT_EQ(tabs->selectedViewController(), b);
  EXPECT_EQ(b->navigationController(), tabs->moreNavigationController());
  // The shown tab stays selected and on screen by being hosted in the More navigation controller.
  EXPECT_EQ(b->appearanceState(), AppearanceState::Appeared);
}

TEST(TabBarController, ReplacingTabsKeepsTheSelectionWhenItStays) {
  auto log = makeCallLog();
  auto tabs = std::make_shared<TabBarController>();
  auto all = makeTabs("ABC", log);
  tabs->setViewControllers(all);
  tabs->setSelectedIndex(2);

  // Only the first copy of C is kept and nullptr is skipped, leaving C, A. The selection follows C
  // from index 2 to index 0.
  tabs->setViewControllers({all[2], all[0], all[2], nullptr});  // repeats and nulls dropped
  EXPECT_EQ(titles(tabs->viewControllers()), "CA");
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_EQ(all[1]->parentViewController(), nullptr);

  tabs->setViewControllers({all[1]});
  // When the selected tab is gone, the single tab given becomes the selection.
  EXPECT_EQ(tabs->selectedViewController(), all[1]);
  tabs->setViewControllers({});
  EXPECT_EQ(tabs->selectedViewController(), nullptr);
  EXPECT_EQ(tabs->selectedIndex(), TabBarController::npos);
}

TEST(TabBarController, LifecycleAcrossTabsStacksAndAFullScreenPresentation) {
  foundation::VirtualMainLoop loop;
  auto log = makeCallLog();
  auto albums = makeRecording("Albums", log);
  auto songs = makeRecording("Songs", log);
  auto tabs = makeRecording<TabBarController>("T", log);
  tabs->setViewControllers(
      {NavigationController::withRoot(albums), NavigationController::withRoot(songs)});
  auto window = std::make_shared<Window>(graphics::Rect{{}, {390, 844}});
  window->setRootViewController(tabs);
  window->makeKeyAndVisible();
  auto album = makeRecording("Album", log);
  albums->navigationController()->pushViewController(album, true);
  // Runs the main loop so the animated push finishes before the log is cleared.
  loop->runUntilIdle();
  take(log);

  // Only the top of each stack comes and goes with its tab.
  tabs->tabBarDidSelectItemAtIndex(1);
  tabs->tabBarDidSelectItemAtIndex(0);
  // Switching to Songs and back interleaves the calls just as a direct tab tap does, with Album
  // standing in for its stack.
  EXPECT_EQ(take(log), (Lines{"Album willDisappear", "Songs didLoad", "Songs willAppear",
                              "Album didDisappear", "Songs didAppear", "Songs willDisappear",
                              "Album willAppear", "Songs didDisappear", "Album didAppear"}));

  // A full-screen presentation from the pushed screen covers the whole tab bar; after the
  // dismissal the tab bar appears a second time.
  auto player = makeRecording("Player", log);
  player->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
  album->present(player, true);
  // The full-screen player is presented from the tab bar controller, not from the pushed Album it
  // was asked from.
  EXPECT_EQ(player->presentingViewController(), tabs);
  loop->runUntilIdle();
  player->dismiss(true);
  loop->runUntilIdle();
  // The player's traits change before anything else. The tab bar and the shown Album disappear
  // around the player's load and appearance, and the dismissal mirrors this, with every call
  // animated.
  EXPECT_EQ(
      take(log),
      (Lines{"Player traitsChanged", "T willDisappear animated", "Album willDisappear animated",
             "Player didLoad", "Player willAppear animated", "T didDisappear animated",
             "Album didDisappear animated", "Player didAppear animated",
             "Player willDisappear animated", "T willAppear animated", "Album willAppear animated",
             "Player didDisappear animated", "T didAppear animated", "Album didAppear animated"}));
}

// A tab bar controller that is its own delegate must not keep itself alive.
class SelfDelegating : public TabBarController, public TabBarControllerDelegate {};

TEST(TabBarController, OwnDelegateAndMoreListDoNotLeak) {
  std::weak_ptr<TabBarController> weak;
  {
    auto tabs = std::make_shared<SelfDelegating>();
    tabs->setDelegate(tabs);
    tabs->setViewControllers(makeTabs("ABCDEFG", makeCallLog()));
    // Index 6 overflows on a seven-tab bar, so G is shown through More, whose list must not keep
    // the tab bar alive either.
    tabs->setSelectedIndex(6);
    weak = tabs;
  }
  // The tab bar is freed at the end of the block even though it is its own delegate.
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace platform::ui
