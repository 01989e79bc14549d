/*
 * Drives Window, Scene, Device and view controllers together and checks what reaches the
 * controllers. It covers trait collections from window and screen sizes and any fixed idiom, and
 * the order of size and trait calls on resize. It also covers appearance calls when the root is
 * set or the window hidden, and how style, content size and safe area are passed down. Recording
 * controllers append to a shared call log, and take() drains it, so each expectation sees only
 * what the step before it caused.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ViewControllerRecorder.h"

namespace platform::ui {
namespace {

using testing::makeCallLog;
using testing::makeRecording;
using testing::take;
using Lines = std::vector<std::string>;
using Idiom = UserInterfaceIdiom;
using SizeClass = UserInterfaceSizeClass;

// Resets the shared Application before and after each test, so no connected scene or state leaks
// between tests.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::resetShared(); }
  void TearDown() override { Application::resetShared(); }
};

TEST_F(WindowTest, TraitsFollowTheWindowAndScreenSizes) {
  // `fixed` is the idiom forced on the device, or nullopt to let the window size decide. `fills`
  // tells whether the window covers its scene's screen.
  struct Case {
    const char* name;
    std::optional<Idiom> fixed;
    graphics::Size screen;
    graphics::Size window;
    Idiom idiom;
    SizeClass horizontal;
    SizeClass vertical;
    bool landscape;
    bool fills;
  };
  // Compare the second and third cases. At 844x390 with Phone fixed, both size classes are
  // compact; without a fixed idiom the same size gives Pad with regular/regular. In the narrow
  // desktop case, a 599x900 window still reports landscape, because orientation follows the
  // 1920x1080 screen. Pad split widths of 375 and 678 give compact and regular horizontal classes.
  const Case cases[] = {
      {"phone portrait",
       std::nullopt,
       {390, 844},
       {390, 844},
       Idiom::Phone,
       SizeClass::Compact,
       SizeClass::Regular,
       false,
       true},
      {"phone landscape",
       Idiom::Phone,
       {844, 390},
       {844, 390},
       Idiom::Phone,
       SizeClass::Compact,
       SizeClass::Compact,
       true,
       true},
      {"wide window without a fixed idiom",
       std::nullopt,
       {844, 390},
       {844, 390},
       Idiom::Pad,
       SizeClass::Regular,
       SizeClass::Regular,
       true,
       true},
      {"narrow desktop window",
       std::nullopt,
       {1920, 1080},
       {599, 900},
       Idiom::Phone,
       SizeClass::Compact,
       SizeClass::Compact,
       true,
       false},
      {"pad full screen portrait",
       std::nullopt,
       {1024, 1366},
       {1024, 1366},
       Idiom::Pad,
       SizeClass::Regular,
       SizeClass::Regular,
       false,
       true},
      {"pad full screen landscape",
       std::nullopt,
       {1366, 1024},
       {1366, 1024},
       Idiom::Pad,
       SizeClass::Regular,
       SizeClass::Regular,
       true,
       true},
      {"pad split, compact",
       Idiom::Pad,
       {1366, 1024},
       {375, 1024},
       Idiom::Pad,
       SizeClass::Compact,
       SizeClass::Regular,
       true,
       false},
      {"pad split, regular",
       Idiom::Pad,
       {1366, 1024},
       {678, 1024},
       Idiom::Pad,
       SizeClass::Regular,
       SizeClass::Regular,
       true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on every case, nullopt included, so a fixed idiom from the previous case does not carry
    // over.
    Device::current().setFixedIdiom(c.fixed);
    auto scene = std::make_shared<Scene>(graphics::Rect{{}, c.screen});
    auto window = std::make_shared<Window>(graphics::Rect{{}, c.window});
    scene->addWindow(window);
    const TraitCollection& traits = window->traitCollection();
    EXPECT_EQ(traits.userInterfaceIdiom, c.idiom);
    EXPECT_EQ(traits.horizontalSizeClass, c.horizontal);
    EXPECT_EQ(traits.verticalSizeClass, c.vertical);
    // Orientation is read from the scene, not from the window's own shape.
    EXPECT_EQ(isLandscape(scene->interfaceOrientation()), c.landscape);
    EXPECT_EQ(window->fillsScreen(), c.fills);
  }
}

TEST_F(WindowTest, ResizingTellsTheRootAndHandsNewTraitsDown) {
  auto log = makeCallLog();
  auto scene = std::make_shared<Scene>(graphics::Rect{{}, {390, 844}});
  auto window = std::make_shared<Window>(graphics::Rect{{}, {390, 844}});
  scene->addWindow(window);
  auto root = makeRecording("R", log);
  auto navigation = makeRecording<NavigationController>("N", log);
  navigation->setViewControllers({root}, false);
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  EXPECT_EQ(root->traitCollection().userInterfaceIdiom, Idiom::Phone);
  EXPECT_EQ(navigation->view()->frame().size, (graphics::Size{390, 844}));
  // Drops the calls made during setup, so the next check sees only what the rotation caused.
  take(log);

  // Rotating the screen and the window together: same idiom, vertical class changes.
  scene->setScreenBounds({{}, {844, 390}});
  // The navigation controller is told before its child.
  EXPECT_EQ(take(log), (Lines{"N traitsChanged", "R traitsChanged"}));
  EXPECT_EQ(root->traitCollection().verticalSizeClass, SizeClass::Compact);

  // A size within the same traits only tells the size, also to what is presented.
  auto sheet = makeRecording("S", log);
  navigation->present(sheet, false);
  // Presenting logs its own calls; they are discarded so the resize below is checked alone.
  take(log);
  window->setFrame({{}, {400, 844}});
  // 400x844 keeps the same traits, so only sizes are passed: container, then child, then the
  // presented sheet.
  EXPECT_EQ(take(log), (Lines{"N sizeTo 400x844", "R sizeTo 400x844", "S sizeTo 400x844"}));
  EXPECT_EQ(navigation->view()->bounds().size.width, 400);

  window->setFrame({{}, {1024, 768}});
  // When the traits also change, every controller gets its size first, and only then does the
  // trait round go out in the same order.
  EXPECT_EQ(take(log), (Lines{"N sizeTo 1024x768", "R sizeTo 1024x768", "S sizeTo 1024x768",
                              "N traitsChanged", "R traitsChanged", "S traitsChanged"}));
  EXPECT_EQ(root->traitCollection().userInterfaceIdiom, Idiom::Pad);
  // At 1024x768 the idiom turns Pad, and the root's minimum leading margin is 20.
  EXPECT_EQ(root->systemMinimumLayoutMargins().leading, 20);

  // A screen pushed later takes the current traits.
  auto pushed = std::make_shared<ViewController>();
  navigation->pushViewController(pushed, false);
  // A controller pushed after the resize gets the same traits as root, with no resize needed.
  EXPECT_EQ(pushed->traitCollection(), root->traitCollection());
}

TEST_F(WindowTest, TheRootAppearsWithTheWindow) {
  auto log = makeCallLog();
  auto window = std::make_shared<Window>(graphics::Rect{{}, {390, 844}});
  window->setRootViewController(makeRecording("A", log));
  // With the window still hidden, setting the root only hands traits down.
  EXPECT_EQ(take(log), (Lines{"A traitsChanged"}));  // hidden: nothing loads or appears
  window->makeKeyAndVisible();
  EXPECT_EQ(take(log), (Lines{"A didLoad", "A willAppear", "A didAppear"}));

  window->setRootViewController(makeRecording("B", log));
  // Swapping the root of a visible window interleaves the two: A starts leaving before B loads and
  // starts appearing, and A finishes leaving before B finishes appearing.
  EXPECT_EQ(take(log), (Lines{"B traitsChanged", "A willDisappear", "B didLoad", "B willAppear",
                              "A didDisappear", "B didAppear"}));
  window->setHidden(true);
  // Hiding the window sends only the disappear pair to the current root.
  EXPECT_EQ(take(log), (Lines{"B willDisappear", "B didDisappear"}));
}

// Each step sets the device style and then the window override. An Unspecified override shows the
// device style; any other override wins over it. The presented sheet must show the same style as
// root.
TEST_F(WindowTest, StyleOverrideAndDeviceAppearanceReachControllers) {
  auto& application = Application::shared();
  auto scene = std::make_shared<Scene>(graphics::Rect{{}, {390, 844}});
  application.connectScene(scene);
  auto window = std::make_shared<Window>(graphics::Rect{{}, {390, 844}});
  scene->addWindow(window);
  auto root = std::make_shared<ViewController>();
  auto sheet = std::make_shared<ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  root->present(sheet, false);

  struct Step {
    UserInterfaceStyle device;
    UserInterfaceStyle override;
    UserInterfaceStyle shown;
  };
  const Step steps[] = {
      {UserInterfaceStyle::Light, UserInterfaceStyle::Unspecified, UserInterfaceStyle::Light},
      {UserInterfaceStyle::Dark, UserInterfaceStyle::Unspecified, UserInterfaceStyle::Dark},
      {UserInterfaceStyle::Dark, UserInterfaceStyle::Light, UserInterfaceStyle::Light},
      {UserInterfaceStyle::Light, UserInterfaceStyle::Dark, UserInterfaceStyle::Dark},
  };
  for (const auto& step : steps) {
    Device::current().setUserInterfaceStyle(step.device);
    window->setOverrideUserInterfaceStyle(step.override);
    EXPECT_EQ(root->traitCollection().userInterfaceStyle, step.shown);
    EXPECT_EQ(sheet->traitCollection().userInterfaceStyle, step.shown);
  }

  // Changing the device's content size category reaches the presented sheet with no other call.
  Device::current().setPreferredContentSizeCategory(ContentSizeCategory::AccessibilityLarge);
  EXPECT_TRUE(isAccessibilityCategory(sheet->traitCollection().preferredContentSizeCategory));
}

TEST_F(WindowTest, SafeAreaReachesTheRootView) {
  auto window = std::make_shared<Window>(graphics::Rect{{}, {390, 844}});
  auto root = std::make_shared<ViewController>();
  // Insets set before the root is attached still count. Once the window reports its own, the
  // bottom edge adds up: 34 from the window plus 60 additional gives 94.
  root->setAdditionalSafeAreaInsets({0, 0, 60, 0});
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  window->setSafeAreaInsets({47, 0, 34, 0});
  EXPECT_EQ(root->view()->safeAreaInsets(), (EdgeInsets{47, 0, 94, 0}));
}

}  // namespace
}  // namespace platform::ui
