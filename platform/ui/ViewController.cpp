/*
 * Manages a controller's root view, its appear/disappear cycle, its child controllers, its modal
 * presentations and the traits it hands down. Parents hold children through `children_`, and
 * children point back weakly through `parent_`. A presentation is recorded on the top-most
 * ancestor (the context): `presented_` is strong and `presenting_` is weak. Appearance calls run
 * on a controller first and are then forwarded to the children from `childrenOnScreen`.
 * Presentation and dismissal set their links at once. The did-calls and the cleanup wait for
 * `finishTransition`, and `inPresentationTransition_` refuses overlapping transitions until then.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/Device.h"

namespace platform::ui {

namespace {

using foundation::Log;

// Appearing counts as on screen, so a second appear request during an appearance is ignored;
// Disappearing counts as off screen.
bool isOnScreen(AppearanceState state) {
  return state == AppearanceState::Appearing || state == AppearanceState::Appeared;
}

}  // namespace

// `traits_` starts as a copy of the device defaults; this relies on `inherited_` being declared
// before `traits_`.
ViewController::ViewController()
    : inherited_(Device::current().defaultTraitCollection()), traits_(inherited_) {}

ViewController::~ViewController() = default;

// `loadingView_` makes a nested call from inside `loadView` return the view set so far instead of
// loading again. If `loadView` sets no view, a plain one is installed before `viewDidLoad`, so
// that hook always sees a view.
std::shared_ptr<View> ViewController::view() {
  if (view_ || loadingView_) return view_;
  loadingView_ = true;
  loadView();
  loadingView_ = false;
  if (!view_) setView(std::make_shared<View>());
  viewDidLoad();
  return view_;
}

// Insets set before the view existed are stored in `additionalSafeArea_` and applied here, so a
// view swapped in later gets them too.
void ViewController::setView(std::shared_ptr<View> view) {
  if (!view) return;
  view_ = std::move(view);
  view_->setAdditionalSafeAreaInsets(additionalSafeArea_);
  markChanged();
}

void ViewController::loadView() {
  setView(std::make_shared<View>());
}

// The children's full passes run between this controller's will and did, so
// `viewDidLayoutSubviews` here sees its children already laid out.
void ViewController::layoutViewIfNeeded() {
  loadViewIfNeeded();
  viewWillLayoutSubviews();
  for (const auto& child : childrenOnScreen())
    child->layoutViewIfNeeded();
  viewDidLayoutSubviews();
}

void ViewController::transitionToSize(graphics::Size size) {
  viewWillTransitionToSize(size);
  // A copy, so a size hook that adds or removes children cannot invalidate the loop.
  const auto children = children_;
  for (const auto& child : children)
    child->transitionToSize(size);
  if (auto presented = presented_) presented->transitionToSize(size);
}

std::vector<std::shared_ptr<ViewController>> ViewController::childrenOnScreen() const {
  return children_;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    // The view is loaded before `viewWillAppear`, so the hook can touch it. From Appearing or
    // Appeared, an appear request returns before the children are reached.
    if (isOnScreen(appearance_)) return;
    loadViewIfNeeded();
    appearance_ = AppearanceState::Appearing;
    lastAnimated_ = animated;
    markChanged();
    viewWillAppear(animated);
  } else {
    if (!isOnScreen(appearance_)) return;
    appearance_ = AppearanceState::Disappearing;
    lastAnimated_ = animated;
    markChanged();
    viewWillDisappear(animated);
  }
  // Children follow their parent, and each child checks its own state, so one already on screen
  // ignores the call.
  for (const auto& child : childrenOnScreen())
    child->beginAppearanceTransition(appearing, animated);
}

// The did-call reuses the animated flag recorded at the begin. From a settled state nothing is
// called, not even on the children.
void ViewController::endAppearanceTransition() {
  if (appearance_ == AppearanceState::Appearing) {
    appearance_ = AppearanceState::Appeared;
    markChanged();
    viewDidAppear(lastAnimated_);
  } else if (appearance_ == AppearanceState::Disappearing) {
    appearance_ = AppearanceState::Disappeared;
    markChanged();
    viewDidDisappear(lastAnimated_);
  } else {
    return;
  }
  for (const auto& child : childrenOnScreen())
    child->endAppearanceTransition();
}

// Walks the weak parent links up to the root. Adding or presenting is refused when this returns
// true, so the hierarchy cannot form a cycle.
bool ViewController::isAncestorOrSelf(const ViewController& other) const noexcept {
  if (this == &other) return true;
  for (auto current = parent_.lock(); current; current = current->parent_.lock()) {
    if (current.get() == &other) return true;
  }
  return false;
}

// `willMoveToParentViewController` runs before the child is in `children_` and has a parent. The
// child takes this controller's traits, with any override already applied. An old parent is not
// detached here; callers must do that first.
void ViewController::adoptChild(const std::shared_ptr<ViewController>& child) {
  auto self = shared_from_this();
  child->willMoveToParentViewController(self);
  children_.push_back(child);
  child->parent_ = self;
  child->setInheritedTraitCollection(traits_);
  markChanged();
}

// Not a child: nothing happens. The parent link is cleared before
// `didMoveToParentViewController(nullptr)`, so the hook sees no parent.
void ViewController::releaseChild(const std::shared_ptr<ViewController>& child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_.reset();
  markChanged();
  child->didMoveToParentViewController(nullptr);
}

// Only the weak back link is set; `children_` of `parent` is left as it is.
void ViewController::restoreParent(ViewController& child,
                                   const std::shared_ptr<ViewController>& parent) {
  child.parent_ = parent;
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  if (!child || isAncestorOrSelf(*child)) {
    Log::warning("ui", "A view controller cannot contain itself or one of its ancestors");
    return;
  }
  // Detaching first makes the child disappear from its old container before it joins this one.
  if (child->parentViewController()) child->removeFromParentViewController();
  adoptChild(child);
  // If this controller is still Appearing, the child only begins. When this controller's own
  // `endAppearanceTransition` runs, it forwards the end to the child.
  if (isOnScreen(appearance_)) {
    child->beginAppearanceTransition(true, false);
    if (appearance_ == AppearanceState::Appeared) child->endAppearanceTransition();
  }
}

void ViewController::removeFromParentViewController() {
  auto parent = parent_.lock();
  if (!parent) return;
  if (isOnScreen(appearance_)) {
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
  }
  // The `shared_from_this` temporary keeps this controller alive through `releaseChild`, even when
  // the parent held its last reference.
  parent->releaseChild(shared_from_this());
}

// The search starts at the parent, so a navigation controller asked this gets a navigation
// controller above it, not itself.
std::shared_ptr<NavigationController> ViewController::navigationController() const {
  for (auto current = parent_.lock(); current; current = current->parent_.lock()) {
    if (auto navigation = current->asNavigationController()) return navigation;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto current = parent_.lock(); current; current = current->parent_.lock()) {
    if (auto tabs = current->asTabBarController()) return tabs;
  }
  return nullptr;
}

// Presented controllers have no parent, so the walk stops at them: a presented controller is its
// own context.
std::shared_ptr<ViewController> ViewController::presentationContext() {
  auto context = shared_from_this();
  while (auto parent = context->parent_.lock())
    context = std::move(parent);
  return context;
}

std::shared_ptr<const ViewController> ViewController::presentationContext() const {
  auto context = shared_from_this();
  while (auto parent = context->parent_.lock())
    context = std::move(parent);
  return context;
}

// Every controller inside a context reports the same presented controller.
std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return presentationContext()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  return presentationContext()->presenting_.lock();
}

// Capturing `self` keeps the controller alive until the queued turn runs. A null `finish` does
// nothing in either case.
void ViewController::finishTransition(bool animated, std::function<void()> finish) {
  if (!finish) return;
  if (!animated) {
    finish();
    return;
  }
  foundation::MainQueue::async(
      [self = shared_from_this(), finish = std::move(finish)] { finish(); });
}

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             Completion completion) {
  // Checks run in order and the first failure wins, before any state changes, so a refused call
  // leaves both controllers as they were.
  auto context = presentationContext();
  const char* refusal = nullptr;
  if (!controller) {
    refusal = "there is no controller to present";
  } else if (isAncestorOrSelf(*controller)) {
    refusal = "a controller cannot present itself or one of its ancestors";
  } else if (controller->parentViewController() || !controller->presenting_.expired() ||
             controller->presented_) {
    refusal = "the controller is already in a container or a presentation";
  } else if (context->presented_) {
    refusal = "the context is already presenting a controller";
  } else if (context->inPresentationTransition_) {
    refusal = "the context is in the middle of a transition";
  }
  if (refusal) {
    Log::warning("ui", std::string("Presentation refused: ") + refusal);
    return;
  }

  // The style is resolved against the context's traits, not the presented controller's own. For
  // example, a Popover on a compact context with no provider shows as PageSheet.
  const ModalPresentationStyle style = controller->presentationStyle(context->traits_);
  const bool covers = style == ModalPresentationStyle::FullScreen;
  const bool onScreen = isOnScreen(context->appearance_);
  // The links are set before any hook runs, so `viewWillAppear` on the new controller already sees
  // its presenter. `inPresentationTransition_` refuses a second present or a dismiss until the
  // finish block runs.
  controller->shownStyle_ = style;
  controller->presenting_ = context;
  context->presented_ = controller;
  context->inPresentationTransition_ = true;
  controller->beingPresented_ = true;
  controller->setInheritedTraitCollection(context->traits_);
  context->markChanged();
  controller->markChanged();

  // `hiddenByPresentation_` tells `dismiss` that the context must reappear. Example: a context
  // that has appeared, presenting FullScreen without animation, gets willDisappear, the controller
  // gets willAppear, then didDisappear, didAppear and the completion all run before `present`
  // returns.
  if (onScreen && covers) {
    context->hiddenByPresentation_ = true;
    context->beginAppearanceTransition(false, animated);
  }
  if (onScreen) controller->beginAppearanceTransition(true, animated);

  // `onScreen` and `covers` are captured at the start, so the end calls match the begin calls even
  // if the context's state changes meanwhile.
  finishTransition(animated,
                   [context, controller, covers, onScreen, completion = std::move(completion)] {
                     if (onScreen && covers) context->endAppearanceTransition();
                     if (onScreen) controller->endAppearanceTransition();
                     controller->beingPresented_ = false;
                     context->inPresentationTransition_ = false;
                     controller->markChanged();
                     if (completion) completion();
                   });
}

void ViewController::dismiss(bool animated, Completion completion) {
  auto context = presentationContext();
  // When the context presents something, that is dismissed. Otherwise the context itself is
  // dismissed if something presented it. When neither holds, only the completion runs.
  std::shared_ptr<ViewController> presenter = context;
  std::shared_ptr<ViewController> target = context->presented_;
  if (!target) {
    presenter = context->presenting_.lock();
    target = presenter ? context : nullptr;
  }
  if (!target) {
    finishTransition(animated, std::move(completion));
    return;
  }

  // The dismissed controller and everything presented above it, bottom first.
  std::vector<std::shared_ptr<ViewController>> chain;
  // Every controller in the chain is checked before anything changes, so a refusal leaves the
  // whole stack untouched.
  for (auto current = target; current; current = current->presented_) {
    if (current->inPresentationTransition_) {
      Log::warning("ui", "Dismissal refused: a presentation above is in a transition");
      return;
    }
    chain.push_back(current);
  }
  if (presenter->inPresentationTransition_) {
    Log::warning("ui", "Dismissal refused: the presenting controller is in a transition");
    return;
  }

  presenter->inPresentationTransition_ = true;
  std::vector<std::shared_ptr<ViewController>> leaving;
  // The loop runs top first. Only the top-most, `chain.back()`, may animate. Example: presenter P
  // with A presented and B above it: B begins disappearing animated, then A not animated.
  // Controllers already off screen are marked but get no calls.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->beingDismissed_ = true;
    if (isOnScreen((*it)->appearance_)) {
      leaving.push_back(*it);
      (*it)->beginAppearanceTransition(false, animated && *it == chain.back());
    }
  }
  // Only a presenter hidden by a full-screen presentation reappears; under a sheet it never left
  // the screen.
  const bool returns = presenter->hiddenByPresentation_;
  if (returns) presenter->beginAppearanceTransition(true, animated);

  // The moved `chain` keeps every dismissed controller alive until its links are cleared, even
  // after `presenter->presented_` drops its reference.
  finishTransition(animated, [presenter, chain = std::move(chain), leaving = std::move(leaving),
                              returns, completion = std::move(completion)] {
    // The did-calls follow `leaving`'s order, top first, then the presenter's didAppear.
    for (const auto& controller : leaving)
      controller->endAppearanceTransition();
    if (returns) presenter->endAppearanceTransition();
    for (const auto& controller : chain) {
      controller->presented_.reset();
      controller->presenting_.reset();
      controller->hiddenByPresentation_ = false;
      controller->beingDismissed_ = false;
      controller->markChanged();
    }
    presenter->presented_.reset();
    presenter->hiddenByPresentation_ = false;
    presenter->inPresentationTransition_ = false;
    presenter->markChanged();
    if (completion) completion();
  });
}

bool ViewController::handleSheetDismissGesture() {
  // The walk follows `presented_` links to the top of the stack, since only the front-most sheet
  // can be swiped.
  auto top = presentationContext()->presented_;
  if (!top) return false;
  while (top->presented_)
    top = top->presented_;
  // `shownStyle_` is the style fixed at presentation time, so later changes to `style_` do not
  // affect what counts as a sheet here.
  const ModalPresentationStyle style = top->shownStyle_;
  const bool sheet = style == ModalPresentationStyle::PageSheet ||
                     style == ModalPresentationStyle::FormSheet ||
                     style == ModalPresentationStyle::Popover;
  auto presenter = top->presenting_.lock();
  // The presenter's transition is checked here so that a swipe during a transition returns false
  // without reaching `dismiss`.
  if (!sheet || top->modalInPresentation_ || !presenter || presenter->inPresentationTransition_) {
    return false;
  }
  // `top` has no parent and presents nothing, so `dismiss` on it removes `top` itself. The hook
  // runs only after that dismissal ends.
  top->dismiss(true, [top] { top->presentationControllerDidDismiss(); });
  return true;
}

void ViewController::setModalPresentationStyle(ModalPresentationStyle style) {
  // None only means "keep" for the adaptive provider, so it is stored as Automatic.
  if (style == ModalPresentationStyle::None) style = ModalPresentationStyle::Automatic;
  style_ = style;
  // While presented, the shown style stays the one in use; it follows the set style only outside a
  // presentation.
  if (!beingPresented_ && presenting_.expired()) shownStyle_ = style;
  markChanged();
}

ModalPresentationStyle ViewController::presentationStyle(const TraitCollection& traits) const {
  auto resolve = [](ModalPresentationStyle style) {
    return style == ModalPresentationStyle::Automatic ? ModalPresentationStyle::PageSheet : style;
  };
  const ModalPresentationStyle style = resolve(style_);
  if (style != ModalPresentationStyle::Popover ||
      traits.horizontalSizeClass != UserInterfaceSizeClass::Compact) {
    return style;
  }
  // A compact popover with no provider becomes a PageSheet. A provider answer of None keeps the
  // Popover; an answer of Automatic also resolves to PageSheet.
  if (!adaptiveStyle_) return ModalPresentationStyle::PageSheet;
  const ModalPresentationStyle adapted = adaptiveStyle_(traits);
  return adapted == ModalPresentationStyle::None ? style : resolve(adapted);
}

void ViewController::setAdaptivePresentationStyleProvider(AdaptiveStyleProvider provider) {
  adaptiveStyle_ = std::move(provider);
}

void ViewController::setPopoverSource(const std::shared_ptr<View>& view,
                                      std::optional<graphics::Rect> rect) {
  // Held weakly: the anchor view is not kept alive by the controller.
  popoverView_ = view;
  popoverRect_ = rect;
  markChanged();
}

void ViewController::setPreferredContentSize(graphics::Size size) {
  // Setting an equal value leaves `revision()` unchanged, so the renderer sees no change.
  if (preferredSize_ == size) return;
  preferredSize_ = size;
  markChanged();
}

void ViewController::setTitle(std::string title) {
  if (title_ == title) return;
  title_ = std::move(title);
  markChanged();
}

std::string ViewController::displayedNavigationTitle() const {
  // An empty item title falls back to the controller's title, even when the title was cleared on
  // purpose.
  return navigationItem_.title().empty() ? title_ : navigationItem_.title();
}

std::string ViewController::displayedTabTitle() const {
  return tabBarItem_.title().empty() ? title_ : tabBarItem_.title();
}

void ViewController::setOverrideUserInterfaceStyle(UserInterfaceStyle style) {
  styleOverride_ = style;
  // Reapplies the stored inherited traits, so the override takes effect without the parent calling
  // again. The revision only grows if the resulting traits differ.
  setInheritedTraitCollection(inherited_);
}

void ViewController::setInheritedTraitCollection(const TraitCollection& inherited) {
  inherited_ = inherited;
  TraitCollection own = inherited;
  if (styleOverride_ != UserInterfaceStyle::Unspecified) own.userInterfaceStyle = styleOverride_;
  if (own != traits_) {
    // The hook receives the old traits while `traits_` already holds the new ones.
    const TraitCollection previous = std::exchange(traits_, own);
    markChanged();
    traitCollectionDidChange(previous);
  }
  // Copies: a trait callback may change the hierarchy.
  const auto children = children_;
  // Children and the presented controller get this controller's traits with the override applied,
  // so an override reaches everything below. The push continues even when nothing changed here,
  // since a child may still differ.
  for (const auto& child : children)
    child->setInheritedTraitCollection(traits_);
  if (auto presented = presented_) presented->setInheritedTraitCollection(traits_);
}

void ViewController::setAdditionalSafeAreaInsets(EdgeInsets insets) {
  additionalSafeArea_ = insets;
  if (view_) view_->setAdditionalSafeAreaInsets(insets);
}

DirectionalEdgeInsets ViewController::systemMinimumLayoutMargins() const noexcept {
  if (reportedMinimumMargins_) return *reportedMinimumMargins_;
  // Compact and Unspecified size classes both take 16 points; only Regular takes 20. The result is
  // zero at top and bottom and `side` at both sides.
  const double side = traits_.horizontalSizeClass == UserInterfaceSizeClass::Regular ? 20.0 : 16.0;
  return {0.0, side, 0.0, side};
}

void ViewController::setReportedSystemMinimumLayoutMargins(
    std::optional<DirectionalEdgeInsets> margins) {
  // A reported value replaces the computed margins in `systemMinimumLayoutMargins`; nullopt
  // returns to the size-class rule.
  reportedMinimumMargins_ = margins;
  markChanged();
}

void ViewController::setViewRespectsSystemMinimumLayoutMargins(bool respects) {
  respectsMinimum_ = respects;
  markChanged();
}

}  // namespace platform::ui
