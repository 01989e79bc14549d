/*
 * Tests the shared Application, which the fixture resets before and after each test. The
 * application's key window is the first key window across connected scenes, and the device idiom
 * follows it. The delegate hears launch and lifecycle events in order. Requests to the system,
 * such as the idle timer, opened URLs, shortcut items and the current user activity, are recorded
 * and cleared by resetShared.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Scene.h"
#include "platform/ui/UserActivity.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  // Resetting in both SetUp and TearDown keeps scenes and device settings from leaking between
  // tests. Tests keep reading through the same reference after a reset.
  void SetUp() override { Application::resetShared(); }
  void TearDown() override { Application::resetShared(); }
  Application& application = Application::shared();
};

TEST_F(ApplicationTest, KeyWindowIsTheFirstKeyOneAcrossScenes) {
  EXPECT_EQ(application.keyWindow(), nullptr);
  auto first = std::make_shared<Scene>(graphics::Rect{{}, {390, 844}});
  auto second = std::make_shared<Scene>(graphics::Rect{{}, {390, 844}});
  application.connectScene(first);
  application.connectScene(second);
  auto a = std::make_shared<Window>();
  auto b = std::make_shared<Window>();
  auto c = std::make_shared<Window>();
  first->addWindow(a);
  first->addWindow(b);
  second->addWindow(c);
  // Adding windows to scenes makes none of them key.
  EXPECT_EQ(application.keyWindow(), nullptr);  // none is key yet
  EXPECT_EQ(application.windows().size(), 3u);

  c->makeKeyAndVisible();
  EXPECT_EQ(application.keyWindow(), c);
  b->makeKeyAndVisible();
  EXPECT_EQ(application.keyWindow(), b);
  a->makeKeyAndVisible();
  // Windows a and b share the first scene, so making a key takes key status away from b.
  EXPECT_FALSE(b->isKeyWindow());  // one key window per scene
  EXPECT_EQ(application.keyWindow(), a);

  application.disconnectScene(first);
  // Once the first scene is gone, c, still key in the second scene, becomes the application's key
  // window.
  EXPECT_EQ(application.keyWindow(), c);
}

TEST_F(ApplicationTest, DeviceSettingsAndResetReachConnectedWindows) {
  auto scene = std::make_shared<Scene>(graphics::Rect{{}, {1366, 1024}});
  application.connectScene(scene);
  auto window = std::make_shared<Window>(graphics::Rect{{}, {1366, 1024}});
  scene->addWindow(window);
  // A 1366 by 1024 window reports the Pad idiom through its traits.
  EXPECT_EQ(window->traitCollection().userInterfaceIdiom, UserInterfaceIdiom::Pad);

  // The device idiom follows the key window; with none key it reports Phone.
  EXPECT_EQ(Device::current().userInterfaceIdiom(), UserInterfaceIdiom::Phone);  // none is key
  window->makeKeyAndVisible();
  EXPECT_EQ(Device::current().userInterfaceIdiom(), UserInterfaceIdiom::Pad);
  // A fixed idiom overrides both the device and the window traits.
  Device::current().setFixedIdiom(UserInterfaceIdiom::Phone);
  EXPECT_EQ(window->traitCollection().userInterfaceIdiom, UserInterfaceIdiom::Phone);
  EXPECT_EQ(Device::current().userInterfaceIdiom(), UserInterfaceIdiom::Phone);
  Device::current().setSystemVersion(18, 1);
  Device::current().setReduceMotionEnabled(true);
  // With version 18.1, "at least 18" holds and "at least 18.2" does not.
  EXPECT_TRUE(Device::current().isSystemVersionAtLeast(18));
  EXPECT_FALSE(Device::current().isSystemVersionAtLeast(18, 2));

  // The reset also restores the device: version 17.0, reduce motion off and no fixed idiom.
  Application::resetShared();
  EXPECT_TRUE(application.connectedScenes().empty());
  EXPECT_EQ(Device::current().systemVersionMajor(), 17);
  EXPECT_EQ(Device::current().systemVersionMinor(), 0);
  EXPECT_FALSE(Device::current().isReduceMotionEnabled());
  EXPECT_FALSE(Device::current().fixedIdiom().has_value());
}

// Logs what the system tells the application.
class RecordingDelegate : public ApplicationDelegate {
 public:
  bool applicationWillFinishLaunching(Application&, const LaunchOptions&) override {
    calls.push_back("willFinish");
    return true;
  }
  bool applicationDidFinishLaunching(Application&, const LaunchOptions& options) override {
    calls.push_back("didFinish");
    // Launch fails whenever the options carry a shortcut item; the test sends "shuffle" to get
    // false.
    return !options.shortcutItem;
  }
  void applicationDidBecomeActive(Application& application) override {
    // Logs "wrong" unless the state is already Active when this callback runs.
    calls.push_back(application.applicationState() == ApplicationState::Active ? "active"
                                                                               : "wrong");
  }
  void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
  void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
  void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
  void applicationPerformActionForShortcutItem(Application&, const ShortcutItem& item) override {
    calls.push_back("shortcut " + item.type);
  }
  bool applicationOpenURL(Application&, const std::string& url) override {
    calls.push_back("open " + url);
    return true;
  }
  bool applicationContinueUserActivity(Application&, const UserActivity& activity) override {
    calls.push_back("continue " + activity.userInfo.at("id"));
    return true;
  }
  std::vector<std::string> calls;
};

TEST_F(ApplicationTest, SystemEventsReachTheDelegate) {
  // With no delegate, launch is accepted and URLs are not handled.
  EXPECT_TRUE(application.launch());  // no delegate: accepted
  EXPECT_FALSE(application.handleOpenURL("orvane://shuffle"));

  auto delegate = std::make_shared<RecordingDelegate>();
  application.setDelegate(delegate);
  EXPECT_TRUE(application.launch());
  EXPECT_FALSE(application.launch({.shortcutItem = ShortcutItem{.type = "shuffle"}}));
  application.becomeActive();
  application.performShortcutItem({.type = "search"});
  EXPECT_TRUE(application.handleOpenURL("orvane://nowplaying"));
  UserActivity activity("open");
  activity.userInfo["id"] = "search";
  EXPECT_TRUE(application.continueUserActivity(activity));
  application.resignActive();
  application.enterBackground();
  EXPECT_EQ(application.applicationState(), ApplicationState::Background);
  application.terminate();
  // Both launches log willFinish and didFinish. The launch shortcut "shuffle" never reaches
  // applicationPerformActionForShortcutItem, so only "search" appears.
  EXPECT_EQ(delegate->calls,
            (std::vector<std::string>{"willFinish", "didFinish", "willFinish", "didFinish",
                                      "active", "shortcut search", "open orvane://nowplaying",
                                      "continue search", "resign", "background", "terminate"}));
}

TEST_F(ApplicationTest, RecordsWhatItAsksOfTheSystem) {
  const auto start = application.revision();
  application.setIdleTimerDisabled(true);
  // The repeated identical call does not count, giving start + 1.
  application.setIdleTimerDisabled(true);
  EXPECT_TRUE(application.isIdleTimerDisabled());
  EXPECT_EQ(application.revision(), start + 1);
  application.openURL("https://example.org/a");
  application.openURL("https://example.org/b");
  // takeOpenedURLs returns and clears the list, so afterwards only c is held.
  EXPECT_EQ(application.takeOpenedURLs(),
            (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
  application.openURL("https://example.org/c");
  EXPECT_EQ(application.openedURLs(), (std::vector<std::string>{"https://example.org/c"}));
  application.setShortcutItems({{.type = "shuffle", .localizedTitle = "Shuffle"}});
  EXPECT_EQ(application.shortcutItems().front().localizedTitle, "Shuffle");

  auto launch = std::make_shared<UserActivity>("com.example.open");
  auto other = std::make_shared<UserActivity>("com.example.other");
  launch->becomeCurrent();
  EXPECT_EQ(application.currentUserActivity(), launch);
  other->resignCurrent();  // not current: changes nothing
  EXPECT_EQ(application.currentUserActivity(), launch);
  launch->invalidate();
  EXPECT_EQ(application.currentUserActivity(), nullptr);
  // An invalidated activity can never become current again.
  launch->becomeCurrent();  // invalidated for good
  EXPECT_EQ(application.currentUserActivity(), nullptr);

  Application::resetShared();
  EXPECT_FALSE(application.isIdleTimerDisabled());
  EXPECT_TRUE(application.openedURLs().empty());
  EXPECT_TRUE(application.shortcutItems().empty());
}

}  // namespace
}  // namespace platform::ui
