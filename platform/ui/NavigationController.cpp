/*
 * Keeps a stack of child controllers and shows only its top. Each change (push, pop, replace)
 * first edits stack_ and parent links, then calls transition, which records lastTransition_, sets
 * inTransition_, begins appearance calls on the old and new tops when on screen, and leaves the
 * rest to the closure given to finishTransition. While inTransition_ is set every entry point
 * refuses, so that closure is what allows the next change.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/foundation/Log.h"

namespace platform::ui {

namespace {

using foundation::Log;

// Appearing counts, so a change made while the container is itself coming in still sends
// appearance calls.
bool isOnScreen(AppearanceState state) {
  return state == AppearanceState::Appearing || state == AppearanceState::Appeared;
}

}  // namespace

// Routed through setViewControllers so the root is checked and adopted like any entry; not
// animated.
std::shared_ptr<NavigationController> NavigationController::withRoot(
    std::shared_ptr<ViewController> root) {
  auto navigation = std::make_shared<NavigationController>();
  navigation->setViewControllers({std::move(root)}, false);
  return navigation;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (!top) return nullptr;
  if (auto presented = top->presentedViewController(); presented && presented != top) {
    return presented;
  }
  return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenOnScreen() const {
  if (stack_.empty()) return {};
  return {stack_.back()};
}

std::shared_ptr<NavigationController> NavigationController::asNavigationController() {
  return std::static_pointer_cast<NavigationController>(shared_from_this());
}

// A new entry must not be this controller, already have a parent, or take part in a presentation
// on either side.
bool NavigationController::acceptsNew(const std::shared_ptr<ViewController>& controller) const {
  return controller && controller.get() != this && !controller->parentViewController() &&
         !controller->presentingViewController() && !controller->presentedViewController();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated, Completion completion) {
  if (inTransition_) {
    Log::warning("ui", "Push refused: the navigation controller is in a transition");
    return;
  }
  if (!acceptsNew(controller)) {
    Log::warning("ui", "Push refused: the controller is missing or already shown elsewhere");
    return;
  }
  auto from = topViewController();
  adoptChild(controller);
  stack_.push_back(controller);
  transition(NavigationOperation::Push, std::move(from), {}, {controller}, animated,
             std::move(completion));
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated,
                                                                        Completion completion) {
  // Pops just the top by popping down to the screen under it; a single screen yields null.
  if (stack_.size() < 2) return nullptr;
  auto popped = popToViewController(stack_[stack_.size() - 2], animated, std::move(completion));
  return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(
    bool animated, Completion completion) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front(), animated, std::move(completion));
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated, Completion completion) {
  if (inTransition_) {
    Log::warning("ui", "Pop refused: the navigation controller is in a transition");
    return {};
  }
  auto it = std::find(stack_.begin(), stack_.end(), controller);
  // Nothing happens when the target is absent or already on top; completion is not called.
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  auto from = topViewController();
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
  // The stack is cut before the transition, so viewControllers() shows the new stack while the
  // popped screens stay children until the closure releases them.
  stack_.erase(it + 1, stack_.end());
  for (const auto& leaving : popped)
    leaving->willMoveToParentViewController(nullptr);
  transition(NavigationOperation::Pop, std::move(from), popped, {}, animated,
             std::move(completion));
  return popped;
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated,
    Completion completion) {
  if (inTransition_) {
    Log::warning("ui", "Stack change refused: the navigation controller is in a transition");
    return;
  }
  // All entries are checked before anything changes, so a refusal leaves the stack as it was.
  // Entries already children here pass without acceptsNew, e.g. [A, B] to [B, C] keeps B, removes
  // A and adds C.
  std::set<ViewController*> seen;
  for (const auto& controller : controllers) {
    const bool kept = controller && controller->parentViewController().get() == this;
    if (!seen.insert(controller.get()).second || (!kept && !acceptsNew(controller))) {
      Log::warning("ui", "Stack change refused: an entry is missing, repeated or shown elsewhere");
      return;
    }
  }
  auto from = topViewController();
  std::vector<std::shared_ptr<ViewController>> removed;
  for (const auto& old : stack_) {
    if (!seen.count(old.get())) removed.push_back(old);
  }
  std::vector<std::shared_ptr<ViewController>> added;
  for (const auto& controller : controllers) {
    // Read before adoptChild below, so controllers already children here are not adopted again.
    if (controller->parentViewController().get() != this) added.push_back(controller);
  }
  for (const auto& leaving : removed)
    leaving->willMoveToParentViewController(nullptr);
  for (const auto& arriving : added)
    adoptChild(arriving);
  stack_ = std::move(controllers);
  transition(NavigationOperation::Replace, std::move(from), std::move(removed), std::move(added),
             animated, std::move(completion));
}

void NavigationController::transition(NavigationOperation operation,
                                      std::shared_ptr<ViewController> from,
                                      std::vector<std::shared_ptr<ViewController>> removed,
                                      std::vector<std::shared_ptr<ViewController>> added,
                                      bool animated, Completion completion) {
  auto to = topViewController();
  const bool onScreen = isOnScreen(appearanceState());
  // Off screen there is nothing to animate.
  const bool recorded = animated && onScreen;
  // False when the top stays, e.g. [A, B, C] to [B, A, C], so no appearance calls are made.
  const bool swaps = onScreen && from != to;
  lastTransition_ = {operation, recorded, from, to};
  // Set before finishTransition, whose closure clears it, so the flag holds even if that closure
  // runs at once.
  inTransition_ = true;
  markChanged();

  for (const auto& controller : added)
    setMovingToParent(*controller, true);
  for (const auto& controller : removed)
    setMovingFromParent(*controller, true);
  if (swaps && from) from->beginAppearanceTransition(false, recorded);
  if (swaps && to) to->beginAppearanceTransition(true, recorded);

  // The closure holds the controller strongly so it lives until the transition ends.
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  finishTransition(recorded, [self, from, to, swaps, removed = std::move(removed),
                              added = std::move(added), completion = std::move(completion)] {
    if (swaps && from) from->endAppearanceTransition();
    if (swaps && to) to->endAppearanceTransition();
    for (const auto& controller : removed) {
      setMovingFromParent(*controller, false);
      self->releaseChild(controller);
    }
    for (const auto& controller : added) {
      setMovingToParent(*controller, false);
      controller->didMoveToParentViewController(self);
    }
    // Cleared before completion runs, so a completion may start the next push or pop.
    self->inTransition_ = false;
    self->markChanged();
    if (completion) completion();
  });
}

bool NavigationController::handleBackGesture() {
  // Checking inTransition_ here returns false without the warning popToViewController would log.
  if (!backGesture_ || inTransition_ || stack_.size() < 2) return false;
  return popViewController(true) != nullptr;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
  // Setting the same value sends no markChanged.
  if (bar_.hidden == hidden) return;
  bar_.hidden = hidden;
  markChanged();
}

bool NavigationController::showsLargeTitle() const {
  if (!bar_.prefersLargeTitles || stack_.empty()) return false;
  // Automatic follows the screen below; the root counts as Always.
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    // e.g. [root Automatic, list Never, detail Automatic] stops at list: false; [root Automatic,
    // detail Automatic] ends the loop: true.
    switch ((*it)->navigationItem().largeTitleDisplayMode()) {
      case LargeTitleDisplayMode::Always:
        return true;
      case LargeTitleDisplayMode::Never:
        return false;
      case LargeTitleDisplayMode::Automatic:
        break;
    }
  }
  return true;
}

}  // namespace platform::ui
