/*
 * Tests HVTabBarController, made in inline mode with only its Songs tab and no library. The
 * fixture loads the tab bar and runs an appearance transition before any test starts. The
 * destructor then removes the stored tab order from Defaults. The tests cover the Songs tab's
 * navigation stack, what repeated taps do, and how a tab order is stored as tags and read back.
 * This includes stored lists that are partial, repeat tags, or are not lists at all.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/browse/HVSongsCollectionViewController.h"
#include "app/shell/HVTabBarController.h"
#include "app/store/SettingsRegistry.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace orvane {
namespace {

namespace ui = platform::ui;
using platform::foundation::Defaults;
using platform::foundation::DefaultsValue;
using platform::foundation::SerialQueue;

// A bare controller that carries only a tab tag, which is enough to test tab ordering.
std::shared_ptr<ui::ViewController> tagged(int tag) {
  auto controller = std::make_shared<ui::ViewController>();
  controller->tabBarItem().setTag(tag);
  return controller;
}

std::vector<int> tagsOf(const std::vector<std::shared_ptr<ui::ViewController>>& controllers) {
  std::vector<int> tags;
  for (const auto& controller : controllers)
    tags.push_back(controller->tabBarItem().tag());
  return tags;
}

// The tab bar without a library: its screens list nothing, which is all these tests need.
class HVTabBarControllerTest : public ::testing::Test {
 protected:
  HVTabBarControllerTest() {
    tabBar_->loadViewIfNeeded();
    // Beginning and ending an appearance transition means the tab bar has appeared before any test
    // taps it.
    tabBar_->beginAppearanceTransition(true, false);
    tabBar_->endAppearanceTransition();
    loop_->runUntilIdle();
  }
  ~HVTabBarControllerTest() override { Defaults::standard().remove(SettingsRegistry::kTabOrder); }

  std::shared_ptr<ui::NavigationController> songsTab() const {
    // at(0) throws if there are no tabs. The cast yields null if the first tab is not a navigation
    // controller.
    return std::dynamic_pointer_cast<ui::NavigationController>(tabBar_->viewControllers().at(0));
  }

  platform::foundation::VirtualMainLoop loop_;
  std::shared_ptr<HVTabBarController> tabBar_ = HVTabBarController::make(SerialQueue::Mode::Inline);
};

TEST_F(HVTabBarControllerTest, TheSongsTabIsANavigationStackOfTheSongsScreen) {
  ASSERT_EQ(tabBar_->viewControllers().size(), 1u);
  const auto tab = songsTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->tabBarItem().title(), "Songs");
  EXPECT_EQ(tab->tabBarItem().symbolName(), "music.note");
  EXPECT_EQ(tab->tabBarItem().tag(), HVTabBarController::kSongsTag);
  ASSERT_EQ(tab->viewControllers().size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<HVSongsCollectionViewController>(tab->viewControllers()[0]),
            nullptr);
  // The tab bar acts as its own delegate.
  EXPECT_EQ(tabBar_->delegate(), tabBar_);
  EXPECT_EQ(tabBar_->selectedViewController(), tab);
}

TEST_F(HVTabBarControllerTest, ASecondTapGoesBackToTheListThenScrollsItToTheTop) {
  const auto tab = songsTab();
  const auto songs =
      std::dynamic_pointer_cast<HVSongsCollectionViewController>(tab->viewControllers()[0]);
  tab->pushViewController(std::make_shared<ui::ViewController>(), false);
  ASSERT_EQ(tab->viewControllers().size(), 2u);

  // Tapping the Songs tab while it is already selected, with a screen pushed, pops back to the
  // list with animation.
  EXPECT_TRUE(tabBar_->tabBarDidSelectItemAtIndex(0));
  loop_->runUntilIdle();
  EXPECT_EQ(tab->viewControllers().size(), 1u);
  EXPECT_TRUE(tab->lastTransition().animated);
  EXPECT_FALSE(songs->collectionView()->lastScrollRequest());  // popping does not scroll

  // Once the list is at the root, the next tap asks it to scroll to the top with animation.
  EXPECT_TRUE(tabBar_->tabBarDidSelectItemAtIndex(0));
  const auto& scroll = songs->collectionView()->lastScrollRequest();
  ASSERT_TRUE(scroll);
  EXPECT_FALSE(scroll->target);  // the top
  EXPECT_TRUE(scroll->animated);
  EXPECT_EQ(tabBar_->selectedViewController(), tab);
}

TEST_F(HVTabBarControllerTest, TheFirstTapOnAnotherTabNeitherPopsNorScrolls) {
  const auto other = tagged(HVTabBarController::kAlbumsTag);
  tabBar_->setViewControllers({songsTab(), other});
  const auto tab = songsTab();
  tab->pushViewController(std::make_shared<ui::ViewController>(), false);
  // Albums is selected, so the tap below only switches tabs and the pushed screen stays.
  tabBar_->setSelectedIndex(1);

  EXPECT_TRUE(tabBar_->tabBarDidSelectItemAtIndex(0));
  loop_->runUntilIdle();
  EXPECT_EQ(tab->viewControllers().size(), 2u);
  EXPECT_EQ(tabBar_->selectedViewController(), tab);
}

TEST_F(HVTabBarControllerTest, RearrangedTabsAreStoredAndComeBackInThatOrder) {
  tabBar_->setViewControllers({songsTab(), tagged(HVTabBarController::kArtistsTag),
                               tagged(HVTabBarController::kAlbumsTag)});
  auto rearranged = tabBar_->viewControllers();
  std::swap(rearranged[0], rearranged[2]);
  // Trace: after the swap the order is Albums, Artists, Songs, which is tags 1, 0, 2, and that is
  // the list stored.
  tabBar_->tabBarControllerDidEndCustomizingViewControllers(*tabBar_, rearranged, true);
  const auto stored = Defaults::standard().arrayValue(SettingsRegistry::kTabOrder);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, (DefaultsValue::Array{std::int64_t{1}, std::int64_t{0}, std::int64_t{2}}));

  // Reapplying the stored order gives the same tags back.
  tabBar_->applyStoredTabOrder();
  EXPECT_EQ(tagsOf(tabBar_->viewControllers()), (std::vector<int>{1, 0, 2}));
}

TEST_F(HVTabBarControllerTest, UnlistedTabsGoLastAndAMalformedOrderChangesNothing) {
  struct Case {
    const char* name;
    std::optional<DefaultsValue> stored;
    std::vector<int> expected;  // from tabs tagged 2, 0, 1
  };
  // Traces, starting from tags 2, 0, 1. A list of [1] puts 1 first, then 2 and 0 in their current
  // order. With the second list, 9 and the string are skipped and the repeated 0 is ignored,
  // giving 0 and then 2, 1. A string, or no stored value, leaves the order unchanged.
  const Case cases[] = {
      {"partial list", DefaultsValue::Array{std::int64_t{1}}, {1, 2, 0}},
      {"unknown and repeated tags",
       DefaultsValue::Array{std::int64_t{9}, std::int64_t{0}, std::int64_t{0}, std::string("x")},
       {0, 2, 1}},
      {"not a list", DefaultsValue(std::string("0,1,2")), {2, 0, 1}},
      {"nothing stored", std::nullopt, {2, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto songs = songsTab();
    tabBar_->setViewControllers(
        {songs, tagged(HVTabBarController::kArtistsTag), tagged(HVTabBarController::kAlbumsTag)});
    if (c.stored) {
      Defaults::standard().set(std::string(SettingsRegistry::kTabOrder), *c.stored);
    } else {
      Defaults::standard().remove(SettingsRegistry::kTabOrder);
    }
    tabBar_->applyStoredTabOrder();
    EXPECT_EQ(tagsOf(tabBar_->viewControllers()), c.expected);
    // Resets to Songs alone so each case starts from the same three tabs. songs is held in a
    // variable because songsTab reads whatever sits at index 0.
    tabBar_->setViewControllers({songs});
  }
}

}  // namespace
}  // namespace orvane
