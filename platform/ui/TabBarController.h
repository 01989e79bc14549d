#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/TabBarControllerMoreList.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// Tabs along a bar, one shown at a time.
//
// The bar holds at most `maximumVisibleTabs()` items: 5 on a phone, 8 on a pad. With more
// tabs than that, the bar shows the first (maximum − 1) and a "More" item for the More
// navigation controller, whose root list (TabBarControllerMoreList) offers the rest;
// choosing one there pushes that tab onto the More stack.
//
// Containment: the tabs in the bar and the More navigation controller are children of the
// tab bar controller; a tab beyond the bar has no parent, except while the More stack shows
// it (then its parent is the More navigation controller). Changing tabs swaps the
// appearance of the shown controllers without animation: old willDisappear, new
// willAppear, old didDisappear, new didAppear.
//
// Rearranging: between `beginCustomizingTabBar` and `endCustomizingTabBar` the user moves
// tabs of `customizableViewControllers` (all tabs by default); the end tells the delegate
// the new order. Main thread only; subclasses that override traitCollectionDidChange call
// the base (the bar's capacity follows the idiom).
class TabBarController : public ViewController {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  TabBarController() = default;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const noexcept {
    return tabs_;
  }
  // Replaces the tabs. Null and repeated entries, and controllers held by another container
  // or a presentation, are dropped (with a warning). The
  // selection stays on the same controller if it is still a tab, else moves to the first.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                          bool animated = false);

  // The selected tab's index, or npos when there are no tabs or the More list itself is
  // shown.
  std::size_t selectedIndex() const;
  // The selected tab; the More navigation controller while its list is shown; null when
  // there are no tabs.
  std::shared_ptr<ViewController> selectedViewController() const;
  // Programmatic selection (the delegate is not asked). Out of range or not a tab: ignored.
  void setSelectedIndex(std::size_t index);
  void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

  std::shared_ptr<TabBarControllerDelegate> delegate() const noexcept { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<TabBarControllerDelegate>& delegate) {
    delegate_ = delegate;
  }

  // --- The bar
  std::size_t maximumVisibleTabs() const noexcept;
  // What the bar shows, in order: tabs, then the More navigation controller when needed.
  std::vector<std::shared_ptr<ViewController>> barViewControllers();
  // The tabs that do not fit, in order (the More list's rows).
  std::vector<std::shared_ptr<ViewController>> overflowViewControllers() const;
  // The user tapped the bar item at `index` of barViewControllers(). Asks the delegate,
  // selects, tells the delegate. False when refused or out of range.
  bool tabBarDidSelectItemAtIndex(std::size_t index);
  // A row of the More list was chosen (see TabBarControllerMoreList).
  bool selectOverflowViewController(std::size_t row);

  // Made on first use; its root is the More list and its tab item reads "More".
  std::shared_ptr<NavigationController> moreNavigationController();
  // The root list of the More navigation controller (made with it).
  std::shared_ptr<TabBarControllerMoreList> moreListController();

  // --- Rearranging
  const std::vector<std::shared_ptr<ViewController>>& customizableViewControllers() const;
  void setCustomizableViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
  void beginCustomizingTabBar();
  bool isCustomizing() const noexcept { return customizing_; }
  // Moves the tab at `from` to position `to` (both indexes into viewControllers()). Refused
  // (false) when not rearranging, out of range, or when the moved tab is not customizable.
  bool moveViewController(std::size_t from, std::size_t to);
  void endCustomizingTabBar();

 protected:
  std::vector<std::shared_ptr<ViewController>> childrenOnScreen() const override;
  std::shared_ptr<TabBarController> asTabBarController() override;
  void traitCollectionDidChange(const TraitCollection& previous) override;

 private:
  std::size_t visibleCount() const noexcept;
  bool isInBar(const std::shared_ptr<ViewController>& controller) const;
  std::shared_ptr<ViewController> displayed() const;
  void show(const std::shared_ptr<ViewController>& requested, bool moreList,
            const std::shared_ptr<ViewController>& before);
  void arrangeChildren();
  bool userSelects(const std::shared_ptr<ViewController>& asked,
                   const std::shared_ptr<ViewController>& tab, bool moreList);

  std::vector<std::shared_ptr<ViewController>> tabs_;
  std::shared_ptr<ViewController> selected_;  // the selected tab; null for none or More list
  bool showingMore_ = false;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
  std::shared_ptr<NavigationController> more_;
  std::shared_ptr<TabBarControllerMoreList> moreList_;
  std::vector<std::shared_ptr<ViewController>> customizable_;
  bool customizableSet_ = false;
  bool customizing_ = false;
  std::vector<std::shared_ptr<ViewController>> orderBeforeCustomizing_;
};

}  // namespace platform::ui
