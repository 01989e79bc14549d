#pragma once

#include <optional>
#include <string>

#include "platform/ui/ShortcutItem.h"
#include "platform/ui/UserActivity.h"

namespace platform::ui {

class Application;

// Why the application was started.
struct LaunchOptions {
  std::optional<ShortcutItem> shortcutItem;  // started from a launcher shortcut
  std::optional<std::string> url;            // started to open a URL
};

// The application's answers to the system. Every call is on the main thread; the defaults
// do nothing and accept.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  virtual bool applicationWillFinishLaunching(Application&, const LaunchOptions&) { return true; }
  // False tells the system not to deliver the launch shortcut again.
  virtual bool applicationDidFinishLaunching(Application&, const LaunchOptions&) { return true; }
  virtual void applicationDidBecomeActive(Application&) {}
  virtual void applicationWillResignActive(Application&) {}
  virtual void applicationDidEnterBackground(Application&) {}
  virtual void applicationWillEnterForeground(Application&) {}
  virtual void applicationWillTerminate(Application&) {}
  virtual void applicationPerformActionForShortcutItem(Application&, const ShortcutItem&) {}
  // A URL of the application's scheme was opened; true when handled.
  virtual bool applicationOpenURL(Application&, const std::string& /*url*/) { return false; }
  virtual bool applicationContinueUserActivity(Application&, const UserActivity&) { return false; }
};

}  // namespace platform::ui
