#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Scene.h"
#include "platform/ui/ShortcutItem.h"
#include "platform/ui/UserActivity.h"
#include "platform/ui/Window.h"

namespace platform::ui {

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

// The one application object: its scenes and windows, its state, and what it asks of the
// system (idle timer, URLs to open, launcher shortcuts, the current user activity). The
// system's events reach the delegate through the plain calls under "From the system",
// which the renderer and tests make. Device changes reach the traits of every window of the
// connected scenes. `revision()` grows on every change of the application's own fields
// (scenes, state, idle timer, URLs, shortcuts, activity); the renderer acts on the new
// values (inhibits the screen saver, opens the URLs it takes). Main thread only.
class Application {
 public:
  static Application& shared();
  // Back to a fresh start for tests: no scenes, no delegate, nothing recorded, state
  // inactive, and the device reset.
  static void resetShared();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  std::shared_ptr<ApplicationDelegate> delegate() const noexcept { return delegate_; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // --- Scenes and windows
  const std::vector<std::shared_ptr<Scene>>& connectedScenes() const noexcept { return scenes_; }
  void connectScene(const std::shared_ptr<Scene>& scene);
  void disconnectScene(const std::shared_ptr<Scene>& scene);
  // The first key window of the connected scenes, in order; null when none is key.
  std::shared_ptr<Window> keyWindow() const;
  // Every window of every connected scene, in order.
  std::vector<std::shared_ptr<Window>> windows() const;

  ApplicationState applicationState() const noexcept { return state_; }

  // --- What the application asks of the system
  bool isIdleTimerDisabled() const noexcept { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled);
  // Asks the system to open `url` (recorded, in order); always accepted.
  void openURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const noexcept { return opened_; }
  // Hands over the URLs asked for so far and forgets them (the renderer opens them).
  std::vector<std::string> takeOpenedURLs();
  const std::vector<ShortcutItem>& shortcutItems() const noexcept { return shortcuts_; }
  void setShortcutItems(std::vector<ShortcutItem> items);
  std::shared_ptr<UserActivity> currentUserActivity() const noexcept { return activity_; }
  void setCurrentUserActivity(std::shared_ptr<UserActivity> activity);

  std::uint64_t revision() const noexcept { return revision_; }

  // --- From the system
  // Will-finish, then did-finish launching; the result is did-finish's (true without a
  // delegate).
  bool launch(const LaunchOptions& options = {});
  void becomeActive();
  void resignActive();
  void enterBackground();
  void enterForeground();
  void terminate();
  void performShortcutItem(const ShortcutItem& item);
  // False when there is no delegate or it did not handle the URL.
  bool handleOpenURL(const std::string& url);
  bool continueUserActivity(const UserActivity& activity);

 private:
  Application();
  void updateWindows();

  std::shared_ptr<ApplicationDelegate> delegate_;
  std::vector<std::shared_ptr<Scene>> scenes_;
  ApplicationState state_ = ApplicationState::Inactive;
  bool idleTimerDisabled_ = false;
  std::vector<std::string> opened_;
  std::vector<ShortcutItem> shortcuts_;
  std::shared_ptr<UserActivity> activity_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui
