#pragma once

#include <memory>
#include <vector>

namespace platform::ui {

class TabBarController;
class ViewController;

// Told of the user's tab choices and tab rearrangements. Every call is on the main thread;
// the defaults allow everything and do nothing. A tab bar controller holds its delegate
// weakly, so a controller may be its own delegate.
class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;

  // Before a tap selects `controller` (a tab, or the More navigation controller); false
  // keeps the current selection. Programmatic selection does not ask.
  virtual bool tabBarControllerShouldSelectViewController(
      TabBarController& /*tabBarController*/,
      const std::shared_ptr<ViewController>& /*controller*/) {
    return true;
  }
  // After a tap selected `controller`.
  virtual void tabBarControllerDidSelectViewController(
      TabBarController& /*tabBarController*/,
      const std::shared_ptr<ViewController>& /*controller*/) {}
  virtual void tabBarControllerWillBeginCustomizingViewControllers(
      TabBarController& /*tabBarController*/,
      const std::vector<std::shared_ptr<ViewController>>& /*controllers*/) {}
  // After the user ends rearranging: all tabs in their new order, and whether it differs
  // from the order before the rearranging began.
  virtual void tabBarControllerDidEndCustomizingViewControllers(
      TabBarController& /*tabBarController*/,
      const std::vector<std::shared_ptr<ViewController>>& /*controllers*/, bool /*changed*/) {}
};

}  // namespace platform::ui
