/*
 * Manages the tab list and which tab shows, splitting tabs between the bar and the More navigation
 * controller by the idiom's capacity. Every selection path ends in show(), which settles selected_
 * and showingMore_, reparents children through arrangeChildren, rebuilds the More stack and runs
 * the appearance swap. While showingMore_ is set, selected_ is null and the More stack's top
 * decides the selection. The More controller and its list are made lazily on first need.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/foundation/Log.h"

namespace platform::ui {

namespace {

using foundation::Log;
using Controllers = std::vector<std::shared_ptr<ViewController>>;

bool isOnScreen(AppearanceState state) {
  return state == AppearanceState::Appearing || state == AppearanceState::Appeared;
}

bool contains(const Controllers& list, const std::shared_ptr<ViewController>& controller) {
  return std::find(list.begin(), list.end(), controller) != list.end();
}

}  // namespace

std::size_t TabBarController::maximumVisibleTabs() const noexcept {
  return traitCollection().userInterfaceIdiom == UserInterfaceIdiom::Pad ? 8 : 5;
}

std::size_t TabBarController::visibleCount() const noexcept {
  const std::size_t maximum = maximumVisibleTabs();
  // One bar slot goes to More. Example: 7 tabs on a phone (maximum 5) put 4 in the bar plus More;
  // exactly 5 tabs put all 5 in the bar with no More.
  return tabs_.size() > maximum ? maximum - 1 : tabs_.size();
}

bool TabBarController::isInBar(const std::shared_ptr<ViewController>& controller) const {
  auto end = tabs_.begin() + static_cast<std::ptrdiff_t>(visibleCount());
  return std::find(tabs_.begin(), end, controller) != end;
}

Controllers TabBarController::barViewControllers() {
  Controllers bar(tabs_.begin(), tabs_.begin() + static_cast<std::ptrdiff_t>(visibleCount()));
  // This may create the More controller, which is why the method is not const.
  if (bar.size() < tabs_.size()) bar.push_back(moreNavigationController());
  return bar;
}

Controllers TabBarController::overflowViewControllers() const {
  return Controllers(tabs_.begin() + static_cast<std::ptrdiff_t>(visibleCount()), tabs_.end());
}

std::shared_ptr<NavigationController> TabBarController::moreNavigationController() {
  if (!more_) {
    moreList_ = std::make_shared<TabBarControllerMoreList>(
        std::static_pointer_cast<TabBarController>(shared_from_this()));
    more_ = NavigationController::withRoot(moreList_);
    more_->setTitle("More");
    more_->tabBarItem().setTitle("More");
    more_->tabBarItem().setSymbolName("ellipsis");
    more_->tabBarItem().setTag(-1);
  }
  return more_;
}

std::shared_ptr<TabBarControllerMoreList> TabBarController::moreListController() {
  moreNavigationController();
  return moreList_;
}

std::shared_ptr<ViewController> TabBarController::displayed() const {
  if (tabs_.empty()) return nullptr;
  // While the More stack shows, the More controller is on screen, whether its list or a pushed
  // overflow tab is on top.
  return showingMore_ ? more_ : selected_;
}

Controllers TabBarController::childrenOnScreen() const {
  auto shown = displayed();
  return shown ? Controllers{shown} : Controllers{};
}

std::shared_ptr<TabBarController> TabBarController::asTabBarController() {
  return std::static_pointer_cast<TabBarController>(shared_from_this());
}

std::size_t TabBarController::selectedIndex() const {
  auto selected = selectedViewController();
  auto it = std::find(tabs_.begin(), tabs_.end(), selected);
  return it == tabs_.end() ? npos : static_cast<std::size_t>(it - tabs_.begin());
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  if (tabs_.empty()) return nullptr;
  if (!showingMore_) return selected_;
  auto top = more_->topViewController();
  // A pushed overflow tab counts as selected; the bare list reports the More controller itself,
  // which selectedIndex then maps to npos.
  return top == moreList_ ? more_ : top;
}

void TabBarController::setViewControllers(Controllers controllers, bool /*animated*/) {
  Controllers accepted;
  for (auto& controller : controllers) {
    auto parent = controller ? controller->parentViewController() : nullptr;
    // A parent of this controller or More marks one of its own tabs being re-passed, which stays
    // accepted.
    const bool foreign = (parent && parent.get() != this && parent != more_) ||
                         (controller && controller->presentingViewController());
    if (!controller || contains(accepted, controller) || foreign || controller.get() == this) {
      Log::warning("ui", "Tab dropped: missing, repeated or held by another container");
      continue;
    }
    accepted.push_back(std::move(controller));
  }
  auto before = displayed();
  // Taken before tabs_ changes. When the bare list shows, this is more_, which is never in tabs_,
  // so the fallback below picks the first tab.
  std::shared_ptr<ViewController> keep = showingMore_ ? selectedViewController() : selected_;
  tabs_ = std::move(accepted);
  if (!contains(tabs_, keep)) keep = tabs_.empty() ? nullptr : tabs_.front();
  show(keep, false, before);
}

void TabBarController::setSelectedIndex(std::size_t index) {
  if (index < tabs_.size()) show(tabs_[index], false, displayed());
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
  if (controller && controller == more_) {
    // Asks show for the bare list; with no overflow, show falls back to the first tab.
    show(nullptr, true, displayed());
  } else if (contains(tabs_, controller)) {
    show(controller, false, displayed());
  }
}

bool TabBarController::tabBarDidSelectItemAtIndex(std::size_t index) {
  const Controllers bar = barViewControllers();
  if (index >= bar.size()) return false;
  if (bar[index] == more_) {
    // The More stack shows again as the user left it.
    auto top = more_->topViewController();
    // A null tab with the list flag shows the bare list; a pushed overflow tab is requested again
    // so that show keeps it on the stack.
    return userSelects(more_, top == moreList_ ? nullptr : top, true);
  }
  return userSelects(bar[index], bar[index], false);
}

bool TabBarController::selectOverflowViewController(std::size_t row) {
  const Controllers overflow = overflowViewControllers();
  if (row >= overflow.size()) return false;
  return userSelects(overflow[row], overflow[row], false);
}

bool TabBarController::userSelects(const std::shared_ptr<ViewController>& asked,
                                   const std::shared_ptr<ViewController>& tab, bool moreList) {
  auto listener = delegate();
  // A refusing delegate stops the selection before any state changes, and it then hears no
  // did-select.
  if (listener && !listener->tabBarControllerShouldSelectViewController(*this, asked)) return false;
  show(tab, moreList, displayed());
  if (listener) listener->tabBarControllerDidSelectViewController(*this, asked);
  return true;
}

void TabBarController::show(const std::shared_ptr<ViewController>& requested, bool moreList,
                            const std::shared_ptr<ViewController>& before) {
  // Anything not in tabs_ becomes null, and then either shows the bare More list or falls back to
  // the first tab.
  std::shared_ptr<ViewController> tab = contains(tabs_, requested) ? requested : nullptr;
  const bool hasMore = visibleCount() < tabs_.size();
  // The bare list is honoured only while tabs overflow; otherwise, for example after the tabs
  // shrink to fit the bar, the first tab is selected.
  if (!tab && (!moreList || !hasMore)) {
    tab = tabs_.empty() ? nullptr : tabs_.front();
    moreList = false;
  }
  // A tab past the bar can only show on the More stack, so selecting it turns showingMore_ on.
  const bool overflow = tab && !isInBar(tab);
  showingMore_ = moreList || overflow;
  selected_ = showingMore_ ? nullptr : tab;
  // Ensures more_ and moreList_ exist before displayed() and the stack code below use them.
  if (showingMore_) moreNavigationController();
  auto after = displayed();
  // Appearance calls are sent only when what is displayed changes and this container is itself
  // appearing or visible.
  const bool swaps = before != after && isOnScreen(appearanceState());

  if (swaps && before) before->beginAppearanceTransition(false, false);
  // Tabs leave the bar before the More stack may take one of them.
  arrangeChildren();
  if (showingMore_) {
    Controllers stack{moreList_};
    if (overflow) stack.push_back(tab);
    // Example: selecting overflow tab F gives the stack [list, F]; the bare list gives [list]. The
    // stack is reset only when it differs, so a tab already pushed is not pushed again.
    if (more_->viewControllers() != stack) more_->setViewControllers(stack, false);
  }
  if (swaps && after) after->beginAppearanceTransition(true, false);
  if (swaps && before) before->endAppearanceTransition();
  if (swaps && after) after->endAppearanceTransition();
  markChanged();
}

void TabBarController::arrangeChildren() {
  auto self = shared_from_this();
  const bool hasMore = visibleCount() < tabs_.size();
  Controllers wanted(tabs_.begin(), tabs_.begin() + static_cast<std::ptrdiff_t>(visibleCount()));
  if (hasMore) wanted.push_back(moreNavigationController());

  // A tab that joins the bar leaves the More stack first.
  if (more_ && more_->viewControllers().size() > 1) {
    // The pushed tab is popped when it is no longer a tab, now fits in the bar, or nothing
    // overflows, so that it is free to be adopted below.
    const auto& top = more_->viewControllers().back();
    if (!contains(tabs_, top) || isInBar(top) || !hasMore) {
      more_->setViewControllers({moreList_}, false);
    }
  }
  const Controllers current = childViewControllers();
  for (const auto& child : current) {
    if (contains(wanted, child)) continue;
    child->willMoveToParentViewController(nullptr);
    releaseChild(child);
  }
  for (const auto& controller : wanted) {
    // Children already attached get no repeated move notices.
    if (controller->parentViewController() == self) continue;
    adoptChild(controller);
    controller->didMoveToParentViewController(self);
  }
}

void TabBarController::traitCollectionDidChange(const TraitCollection& previous) {
  ViewController::traitCollectionDidChange(previous);
  // Only an idiom change alters maximumVisibleTabs, so other trait changes need no rearranging.
  if (previous.userInterfaceIdiom == traitCollection().userInterfaceIdiom) return;
  // The bar's capacity changed: tabs may move between the bar and the More list.
  auto shown = selectedViewController();
  const bool list = showingMore_ && shown == more_;
  // The shown tab is requested again so that show moves it across the bar boundary if needed; a
  // shown bare list stays if tabs still overflow.
  show(list ? nullptr : shown, list, displayed());
}

const Controllers& TabBarController::customizableViewControllers() const {
  // Until set, every tab is customizable; an explicitly set empty list makes none customizable.
  return customizableSet_ ? customizable_ : tabs_;
}

void TabBarController::setCustomizableViewControllers(Controllers controllers) {
  customizable_ = std::move(controllers);
  customizableSet_ = true;
}

void TabBarController::beginCustomizingTabBar() {
  if (customizing_) return;
  customizing_ = true;
  // A snapshot compared at the end to tell the delegate whether the order changed.
  orderBeforeCustomizing_ = tabs_;
  markChanged();
  if (auto listener = delegate()) {
    listener->tabBarControllerWillBeginCustomizingViewControllers(*this, tabs_);
  }
}

bool TabBarController::moveViewController(std::size_t from, std::size_t to) {
  if (!customizing_ || from >= tabs_.size() || to >= tabs_.size()) return false;
  auto moved = tabs_[from];
  if (!contains(customizableViewControllers(), moved)) return false;
  auto before = displayed();
  auto shown = selectedViewController();
  const bool list = showingMore_ && shown == more_;
  // Erasing and then inserting gives the tab the final index `to`: moving 0 to 2 in [A, B, C, D]
  // gives [B, C, A, D].
  tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(from));
  tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(to), moved);
  // The move can shift other tabs across the bar boundary; show keeps the selection and reparents
  // them.
  show(list ? nullptr : shown, list, before);
  return true;
}

void TabBarController::endCustomizingTabBar() {
  if (!customizing_) return;
  customizing_ = false;
  // Moves that restore the original order report no change.
  const bool changed = tabs_ != orderBeforeCustomizing_;
  orderBeforeCustomizing_.clear();
  markChanged();
  if (auto listener = delegate()) {
    listener->tabBarControllerDidEndCustomizingViewControllers(*this, tabs_, changed);
  }
}

}  // namespace platform::ui
