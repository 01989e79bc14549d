#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

// The bar above a navigation stack.
struct NavigationBar {
  // Titles of screens whose large-title mode allows it draw large.
  bool prefersLargeTitles = false;
  bool hidden = false;
};

// What changed the stack last, for the renderer to animate.
enum class NavigationOperation { None, Push, Pop, Replace };

struct NavigationTransition {
  NavigationOperation operation = NavigationOperation::None;
  bool animated = false;
  std::weak_ptr<ViewController> from;  // the top before
  std::weak_ptr<ViewController> to;    // the top after
};

// A stack of screens, the first at the bottom. Only the top one is on screen: when the stack
// changes while the navigation controller is on screen, the covered top gets
// willDisappear, the new top willAppear, then (at the end of the transition, see
// ViewController) didDisappear and didAppear, in that order. Off screen, changes take effect
// at once without appearance calls. While a transition is under way further changes are
// refused with a warning. A pushed controller gets willMove at the push and didMove when
// the transition ends; a popped one willMove(nullptr) at the pop and didMove(nullptr) at
// the end, and stays the child until then.
class NavigationController : public ViewController {
 public:
  NavigationController() = default;
  // A navigation controller with `root` as its only screen.
  static std::shared_ptr<NavigationController> withRoot(std::shared_ptr<ViewController> root);

  // The stack, bottom first. Changes at the start of a transition.
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const noexcept {
    return stack_;
  }
  std::shared_ptr<ViewController> topViewController() const;
  // What is shown: the top controller's presented controller if any, else the top.
  std::shared_ptr<ViewController> visibleViewController() const;

  // Pushes `controller` on top. Refused with a warning for null, a controller that is
  // already in a container or a presentation, or during a transition (completion not
  // called then).
  void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                          Completion completion = {});
  // Pops the top screen and returns it; null (nothing changes, completion not called) when
  // only the root is left or during a transition.
  std::shared_ptr<ViewController> popViewController(bool animated, Completion completion = {});
  // Pops down to the root; returns the popped screens, bottom first (empty when none).
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated,
                                                                       Completion completion = {});
  // Pops down to `controller`, which must be in the stack; empty when it is not.
  std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& controller, bool animated, Completion completion = {});
  // Replaces the whole stack. Null entries, duplicates and controllers held by another
  // container or a presentation are refused: nothing changes, a warning is logged.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated,
                          Completion completion = {});

  // The user's back gesture (or back button): pops animated. False when refused (a single
  // screen, gesture disabled, or a transition under way).
  bool handleBackGesture();
  bool isInteractivePopGestureEnabled() const noexcept { return backGesture_; }
  void setInteractivePopGestureEnabled(bool enabled) { backGesture_ = enabled; }

  NavigationBar& navigationBar() noexcept { return bar_; }
  const NavigationBar& navigationBar() const noexcept { return bar_; }
  void setNavigationBarHidden(bool hidden, bool animated);
  // Whether the top screen's title draws large now.
  bool showsLargeTitle() const;

  const NavigationTransition& lastTransition() const noexcept { return lastTransition_; }
  bool isInTransition() const noexcept { return inTransition_; }

 protected:
  std::vector<std::shared_ptr<ViewController>> childrenOnScreen() const override;
  std::shared_ptr<NavigationController> asNavigationController() override;

 private:
  bool acceptsNew(const std::shared_ptr<ViewController>& controller) const;
  void transition(NavigationOperation operation, std::shared_ptr<ViewController> from,
                  std::vector<std::shared_ptr<ViewController>> removed,
                  std::vector<std::shared_ptr<ViewController>> added, bool animated,
                  Completion completion);

  std::vector<std::shared_ptr<ViewController>> stack_;
  NavigationBar bar_;
  bool backGesture_ = true;
  bool inTransition_ = false;
  NavigationTransition lastTransition_;
};

}  // namespace platform::ui
