#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TraitCollection.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

class NavigationController;
class TabBarController;

// How a presented controller covers the one that presents it. Automatic reads as PageSheet.
// Only FullScreen hides the presenting controller (it gets the disappear calls); the
// sheets and the popover leave it on screen. None is only an answer of the adaptive-style
// provider: keep the style as it is.
enum class ModalPresentationStyle {
  None = -1,
  FullScreen = 0,
  PageSheet = 1,
  FormSheet = 2,
  Popover = 7,
  Automatic = -2,
};

// Where a controller stands in its appear/disappear cycle.
enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

// A screen, or a container of screens. Subclasses override the lifecycle hooks; the
// containers (navigation, tab bar, presentation, the window) call them.
//
// Lifecycle:
// - `view()` loads the view on first use: `loadView()` (a plain view unless overridden),
//   then `viewDidLoad()`, once.
// - Appearance runs `viewWillAppear(animated)` then, when the transition ends,
//   `viewDidAppear(animated)`; likewise `viewWillDisappear`/`viewDidDisappear`. A controller
//   never gets two will-appear calls in a row without a disappear in between. A container
//   forwards each call to the children it shows (`childrenOnScreen`), after its own.
// - Transitions end before the call returns when not animated; animated ones are recorded
//   for the renderer and end in a later main-queue turn (MainQueue::async, so a main run
//   loop must be installed), and only then do the did-calls and completions run.
//
// Containment: a parent holds its children strongly, a child its parent weakly.
// `addChildViewController` calls `willMoveToParentViewController(parent)`; the caller then
// calls `didMoveToParentViewController(parent)` when the child is in place.
// `removeFromParentViewController` calls `didMoveToParentViewController(nullptr)`; the
// caller calls `willMoveToParentViewController(nullptr)` first. The containers of this
// module make both calls themselves.
//
// Presentation: `present` shows a controller modally above the top-most ancestor of this
// one (its presentation context), which becomes the `presentingViewController`. While it
// presents, a second `present` on it or any controller inside it is refused with a warning
// in the log and its completion is not called. Appearance calls are made only when the
// context is on screen; a full-screen presentation hides the context (it disappears), the
// others leave it on screen. Order: the covered controller's willDisappear, the new one's
// willAppear, then didDisappear and didAppear.
//
// Change tracking: `revision()` grows by one on each change the renderer shows (title,
// children, presented controller, style, appearance); subclasses call `markChanged()` for
// their own. Controllers are made with std::make_shared (containment, presentation and
// animated transitions use shared_from_this). Main thread only.
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  using Completion = std::function<void()>;
  using AdaptiveStyleProvider = std::function<ModalPresentationStyle(const TraitCollection&)>;

  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // --- View
  // The root view, loaded on first use.
  std::shared_ptr<View> view();
  std::shared_ptr<View> viewIfLoaded() const noexcept { return view_; }
  bool isViewLoaded() const noexcept { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // Replaces the root view; meant for loadView overrides. Null unloads nothing: ignored.
  void setView(std::shared_ptr<View> view);

  // --- Lifecycle hooks (no-ops here; overrides need not call the base)
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // Around a layout pass that the renderer (or a change of size or insets) asks for.
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  // The window is changing to `size` (points); called before the traits change.
  virtual void viewWillTransitionToSize(graphics::Size /*size*/) {}
  virtual void traitCollectionDidChange(const TraitCollection& /*previous*/) {}
  virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}
  virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}

  // Tells this controller, then its children and what it presents, that the window is
  // changing to `size`. Called by the window.
  void transitionToSize(graphics::Size size);

  // Runs a layout pass now: viewWillLayoutSubviews, then viewDidLayoutSubviews, on this
  // controller and then on its children on screen. Loads the view if needed.
  void layoutViewIfNeeded();

  // --- Appearance, driven by containers
  AppearanceState appearanceState() const noexcept { return appearance_; }
  // Starts appearing (true) or disappearing (false): the will-call, then the same on the
  // children on screen. Ignored when already appearing/appeared (or disappearing/gone).
  void beginAppearanceTransition(bool appearing, bool animated);
  // Ends the transition begun last: the did-call, then the same on the children on screen.
  // Ignored when no transition is under way.
  void endAppearanceTransition();
  // True between the start of a presentation (or dismissal) of this controller and its end.
  bool isBeingPresented() const noexcept { return beingPresented_; }
  bool isBeingDismissed() const noexcept { return beingDismissed_; }
  // Whether the transition under way (or the last one) is animated; for the renderer.
  bool isAppearanceTransitionAnimated() const noexcept { return lastAnimated_; }
  // True while this controller is being added to (removed from) a container, during its
  // appearance calls.
  bool isMovingToParentViewController() const noexcept { return movingToParent_; }
  bool isMovingFromParentViewController() const noexcept { return movingFromParent_; }

  // --- Containment
  std::shared_ptr<ViewController> parentViewController() const noexcept { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const noexcept {
    return children_;
  }
  // Adds `child` (first removing it from any other parent). Ignored for null, for this
  // controller itself and for its ancestors. When this controller is on screen the child
  // appears with it (not animated).
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  // Removes this controller from its parent; it disappears first if it was on screen.
  void removeFromParentViewController();
  // The nearest navigation (tab bar) controller above this one; null when none.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;

  // --- Presentation
  // Presents `controller` modally. Refused with a warning (completion not called) when it
  // is null, this controller or one of its ancestors, already has a parent or a presenting
  // controller, or when the presentation context already presents or is in a transition.
  void present(const std::shared_ptr<ViewController>& controller, bool animated,
               Completion completion = {});
  // Dismisses what this controller's context presents (with everything presented above it)
  // or, when it presents nothing, this controller itself if it was presented. With nothing
  // to dismiss only the completion runs (in the same turn rule). Refused with a warning
  // while the context is in a transition.
  void dismiss(bool animated, Completion completion = {});
  // What this controller's presentation context presents; null when none.
  std::shared_ptr<ViewController> presentedViewController() const;
  // The controller that presented this one (or this one's top-most ancestor); null when none.
  std::shared_ptr<ViewController> presentingViewController() const;

  ModalPresentationStyle modalPresentationStyle() const noexcept { return style_; }
  void setModalPresentationStyle(ModalPresentationStyle style);
  // The style this controller shows in when presented from a context with `traits`: the
  // set style (Automatic as PageSheet), except that a popover becomes a page sheet in a
  // horizontally compact environment unless the adaptive-style provider answers None (keep
  // the popover) or another style.
  ModalPresentationStyle presentationStyle(const TraitCollection& traits) const;
  // The style used for the presentation under way or shown; the set style before that.
  ModalPresentationStyle shownPresentationStyle() const noexcept { return shownStyle_; }
  void setAdaptivePresentationStyleProvider(AdaptiveStyleProvider provider);

  // The popover's anchor: a view and a rectangle in its coordinates (its bounds when
  // absent). Only read for the Popover style.
  std::shared_ptr<View> popoverSourceView() const noexcept { return popoverView_.lock(); }
  std::optional<graphics::Rect> popoverSourceRect() const noexcept { return popoverRect_; }
  void setPopoverSource(const std::shared_ptr<View>& view,
                        std::optional<graphics::Rect> rect = std::nullopt);

  // The size a form sheet or popover should have; zero lets the renderer choose.
  graphics::Size preferredContentSize() const noexcept { return preferredSize_; }
  void setPreferredContentSize(graphics::Size size);

  // True keeps a sheet from being swiped away; only `dismiss` closes it then.
  bool isModalInPresentation() const noexcept { return modalInPresentation_; }
  void setModalInPresentation(bool modal) { modalInPresentation_ = modal; }
  // The user swiped the top-most presented sheet (page or form sheet, or popover) of this
  // controller's context away: dismisses it, animated, unless it is modal in presentation,
  // not a sheet, or a transition is under way. When the dismissal ends the sheet gets
  // `presentationControllerDidDismiss`. False when nothing was dismissed.
  bool handleSheetDismissGesture();
  // After a sheet was swiped away by the user (not after `dismiss` from code).
  virtual void presentationControllerDidDismiss() {}

  // --- Bars and titles
  const std::string& title() const noexcept { return title_; }
  // Also what the navigation item and tab bar item show while their own titles are empty.
  void setTitle(std::string title);
  NavigationItem& navigationItem() noexcept { return navigationItem_; }
  const NavigationItem& navigationItem() const noexcept { return navigationItem_; }
  TabBarItem& tabBarItem() noexcept { return tabBarItem_; }
  const TabBarItem& tabBarItem() const noexcept { return tabBarItem_; }
  // The navigation item's title, else the controller's.
  std::string displayedNavigationTitle() const;
  // The tab bar item's title, else the controller's.
  std::string displayedTabTitle() const;

  // --- Traits and insets
  // What the window, the device and the overrides above make of this controller; the
  // device defaults while it is in no window.
  const TraitCollection& traitCollection() const noexcept { return traits_; }
  // Forces light or dark on this controller and everything below it; Unspecified inherits.
  UserInterfaceStyle overrideUserInterfaceStyle() const noexcept { return styleOverride_; }
  void setOverrideUserInterfaceStyle(UserInterfaceStyle style);
  // Hands `inherited` down: applies this controller's override, calls
  // traitCollectionDidChange on a change, then continues to the children and the presented
  // controller. Called by windows and containers.
  void setInheritedTraitCollection(const TraitCollection& inherited);

  // Extra room this screen keeps inside its safe area (added to its view's safe area).
  EdgeInsets additionalSafeAreaInsets() const noexcept { return additionalSafeArea_; }
  void setAdditionalSafeAreaInsets(EdgeInsets insets);
  // The smallest margins the system keeps at the sides of this screen: 16 points leading and
  // trailing when horizontally compact (or unspecified), 20 when regular, 0 at top and
  // bottom; the renderer may report its own.
  DirectionalEdgeInsets systemMinimumLayoutMargins() const noexcept;
  void setReportedSystemMinimumLayoutMargins(std::optional<DirectionalEdgeInsets> margins);
  // False lets the view's margins go below the system minimum. True by default.
  bool viewRespectsSystemMinimumLayoutMargins() const noexcept { return respectsMinimum_; }
  void setViewRespectsSystemMinimumLayoutMargins(bool respects);

  std::uint64_t revision() const noexcept { return revision_; }

 protected:
  void markChanged() noexcept { ++revision_; }

  // The children that appear and disappear with this controller; all children here.
  virtual std::vector<std::shared_ptr<ViewController>> childrenOnScreen() const;
  // Containers identify themselves without the base knowing their types.
  virtual std::shared_ptr<NavigationController> asNavigationController() { return nullptr; }
  virtual std::shared_ptr<TabBarController> asTabBarController() { return nullptr; }

  // Containment without appearance calls, for containers that drive appearance themselves.
  // `adoptChild` calls willMove; `releaseChild` calls didMove(nullptr).
  void adoptChild(const std::shared_ptr<ViewController>& child);
  void releaseChild(const std::shared_ptr<ViewController>& child);
  static void setMovingToParent(ViewController& child, bool moving) noexcept {
    child.movingToParent_ = moving;
  }
  static void setMovingFromParent(ViewController& child, bool moving) noexcept {
    child.movingFromParent_ = moving;
  }
  // Makes `parent` the parent of a controller it already holds as a child (a tab shown inside
  // the More list returns to its tab bar this way). No calls are made.
  static void restoreParent(ViewController& child, const std::shared_ptr<ViewController>& parent);

  // Ends a transition now or, when animated, in a later main-queue turn (holding `this`).
  void finishTransition(bool animated, std::function<void()> finish);

 private:
  std::shared_ptr<ViewController> presentationContext();
  std::shared_ptr<const ViewController> presentationContext() const;
  bool isAncestorOrSelf(const ViewController& other) const noexcept;

  std::shared_ptr<View> view_;
  bool loadingView_ = false;
  AppearanceState appearance_ = AppearanceState::Disappeared;
  bool lastAnimated_ = false;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  bool movingToParent_ = false;
  bool movingFromParent_ = false;

  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;

  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  bool hiddenByPresentation_ = false;
  bool inPresentationTransition_ = false;
  ModalPresentationStyle style_ = ModalPresentationStyle::Automatic;
  ModalPresentationStyle shownStyle_ = ModalPresentationStyle::Automatic;
  AdaptiveStyleProvider adaptiveStyle_;
  std::weak_ptr<View> popoverView_;
  std::optional<graphics::Rect> popoverRect_;
  graphics::Size preferredSize_;
  bool modalInPresentation_ = false;

  std::string title_;
  NavigationItem navigationItem_;
  TabBarItem tabBarItem_;

  TraitCollection inherited_;
  TraitCollection traits_;
  UserInterfaceStyle styleOverride_ = UserInterfaceStyle::Unspecified;
  EdgeInsets additionalSafeArea_;
  std::optional<DirectionalEdgeInsets> reportedMinimumMargins_;
  bool respectsMinimum_ = true;

  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui
