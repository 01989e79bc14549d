#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/SerialQueue.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarControllerDelegate.h"

namespace orvane {

// The root of the program's window: one tab per library screen, each a navigation stack whose
// first screen is that screen. Tabs are known by their tab item's tag. A second tap on the
// selected tab goes back to the start of that tab; the order the user gives the tabs is kept
// in the setting "setting.tabOrder". Main thread only.
class HVTabBarController : public platform::ui::TabBarController,
                           public platform::ui::TabBarControllerDelegate {
 public:
  // Tags that code acts on; the Songs tab's tag is its own.
  static constexpr int kArtistsTag = 0;
  static constexpr int kAlbumsTag = 1;
  static constexpr int kSongsTag = 2;
  static constexpr int kPlaylistsTag = 3;
  static constexpr int kGenresTag = 4;
  static constexpr int kComposersTag = 5;
  static constexpr int kSearchTag = 6;

  // The tabs that exist: Songs. `dataQueueMode` is given to the screens' data queues
  // (Inline builds their lists on the calling thread, for tests).
  static std::shared_ptr<HVTabBarController> make(
      platform::foundation::SerialQueue::Mode dataQueueMode =
          platform::foundation::SerialQueue::Mode::Threaded);

  // Makes the controller its own delegate and styles the overflow list.
  void viewDidLoad() override;

  // Puts the tabs in the stored order; tags the setting does not list go last, in their
  // current order. A missing or malformed setting leaves the order as it is.
  void applyStoredTabOrder();

  // --- TabBarControllerDelegate
  // A tap on the tab already selected pops its stack to the first screen, or, when that is
  // shown already, scrolls its list to the top. The selection is always allowed.
  bool tabBarControllerShouldSelectViewController(
      platform::ui::TabBarController& tabBarController,
      const std::shared_ptr<platform::ui::ViewController>& controller) override;
  // Stores the tags in their new order, whether or not they changed.
  void tabBarControllerDidEndCustomizingViewControllers(
      platform::ui::TabBarController& tabBarController,
      const std::vector<std::shared_ptr<platform::ui::ViewController>>& controllers,
      bool changed) override;
};

}  // namespace orvane
