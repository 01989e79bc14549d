/*
 * Holds a window's frame, safe-area insets, root controller, visibility, key state, tint and style
 * override, and derives the trait collection it hands to the root controller. Most setters return
 * early when nothing changes, bump `revision_`, then move the root view with `placeRoot`,
 * recompute traits with `updateTraitCollection` where size or style matter, and lay the root out
 * once its view is loaded. Root changes and visibility changes bracket the controllers' appearance
 * transitions, and a hidden window skips them. `Scene`, as a friend, reaches `setScene` and
 * `setKey`.
 */
#include "platform/ui/Window.h"

#include <utility>

#include "platform/foundation/Log.h"
#include "platform/ui/Device.h"
#include "platform/ui/Scene.h"

namespace platform::ui {

namespace {

// Window width in points where the inferred idiom switches to Pad and a pad's horizontal size
// class to Regular: 599.5 gives Phone, 600 gives Pad.
constexpr double kPadWidth = 600.0;

}  // namespace

Window::Window(graphics::Rect frame) : frame_(frame) {
  // No scene and no root exist yet, so the traits come from the window's own bounds and go
  // nowhere.
  traits_ = computeTraits();
}

void Window::setFrame(graphics::Rect frame) {
  if (frame_ == frame) return;
  // The root hears of the new size while `frame_` still holds the old one. The view then takes the
  // new bounds before the traits are handed down, and layout runs last.
  if (root_) root_->transitionToSize(frame.size);
  frame_ = frame;
  ++revision_;
  placeRoot();
  updateTraitCollection();
  if (root_ && root_->isViewLoaded()) root_->layoutViewIfNeeded();
}

// Insets don't affect the traits, so unlike `setFrame` this step skips `updateTraitCollection`.
void Window::setSafeAreaInsets(EdgeInsets insets) {
  if (safeArea_ == insets) return;
  safeArea_ = insets;
  ++revision_;
  placeRoot();
  if (root_ && root_->isViewLoaded()) root_->layoutViewIfNeeded();
}

void Window::placeRoot() {
  // A hidden window whose root view isn't loaded is left alone until `setHidden(false)` places it.
  // A loaded view is kept in sync even while hidden.
  if (!root_ || (hidden_ && !root_->isViewLoaded())) return;
  auto view = root_->view();
  view->setFrame(bounds());
  view->setReportedSafeAreaInsets(safeArea_);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  // Setting the same controller again is a no-op, with no appearance cycle.
  if (root_ == controller) return;
  if (controller &&
      (controller->parentViewController() || controller->presentingViewController())) {
    foundation::Log::warning("ui", "Root refused: the controller is shown elsewhere already");
    return;
  }
  auto old = std::exchange(root_, std::move(controller));
  ++revision_;
  // The traits go down even while hidden, so the new root has them before it ever appears.
  if (root_) root_->setInheritedTraitCollection(traits_);
  // Hidden: no placement and no transitions; showing the window later runs them for the current
  // root.
  if (hidden_) return;
  // Non-animated swap: the old root starts disappearing and the new one is placed and starts
  // appearing. Only then do both transitions end, so the two overlap.
  if (old) old->beginAppearanceTransition(false, false);
  placeRoot();
  if (root_) root_->beginAppearanceTransition(true, false);
  if (old) old->endAppearanceTransition();
  if (root_) root_->endAppearanceTransition();
}

void Window::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  ++revision_;
  // Without a root only the flag and revision change.
  if (!root_) return;
  if (!hidden) placeRoot();
  root_->beginAppearanceTransition(!hidden, false);
  root_->endAppearanceTransition();
}

// `shared_from_this` needs this window to be owned by a `shared_ptr`. The scene then sets the key
// state; without a scene the window marks itself key.
void Window::makeKeyAndVisible() {
  if (auto scene = scene_.lock()) {
    scene->makeKey(shared_from_this());
  } else {
    setKey(true);
  }
  setHidden(false);
}

void Window::setKey(bool key) {
  if (key_ == key) return;
  key_ = key;
  ++revision_;
}

// The revision grows even when the colour is unchanged.
void Window::setTintColor(std::optional<graphics::Color> color) {
  tint_ = std::move(color);
  ++revision_;
}

void Window::setOverrideUserInterfaceStyle(UserInterfaceStyle style) {
  styleOverride_ = style;
  ++revision_;
  updateTraitCollection();
}

// The source of `screenBounds` changes, so traits are recomputed; the revision grows only if they
// differ.
void Window::setScene(const std::shared_ptr<Scene>& scene) {
  scene_ = scene;
  updateTraitCollection();
}

graphics::Rect Window::screenBounds() const {
  auto scene = scene_.lock();
  return scene ? scene->screenBounds() : bounds();
}

// The idiom uses window width; phone vertical class uses screen shape. Example: 400×800 window on
// an 800×400 screen with no fixed idiom gives Phone, Compact/Compact. A device fixed to Pad at 500
// wide gives Pad, Compact/Regular.
TraitCollection Window::computeTraits() const {
  const Device& device = Device::current();
  const graphics::Size screen = screenBounds().size;
  // A square screen counts as portrait.
  const bool landscape = screen.width > screen.height;
  TraitCollection traits;
  traits.userInterfaceIdiom = device.fixedIdiom().value_or(
      frame_.size.width < kPadWidth ? UserInterfaceIdiom::Phone : UserInterfaceIdiom::Pad);
  if (traits.userInterfaceIdiom == UserInterfaceIdiom::Pad) {
    traits.horizontalSizeClass = frame_.size.width < kPadWidth ? UserInterfaceSizeClass::Compact
                                                               : UserInterfaceSizeClass::Regular;
    traits.verticalSizeClass = UserInterfaceSizeClass::Regular;
  } else {
    traits.horizontalSizeClass = UserInterfaceSizeClass::Compact;
    traits.verticalSizeClass =
        landscape ? UserInterfaceSizeClass::Compact : UserInterfaceSizeClass::Regular;
  }
  traits.userInterfaceStyle = styleOverride_ != UserInterfaceStyle::Unspecified
                                  ? styleOverride_
                                  : device.userInterfaceStyle();
  traits.preferredContentSizeCategory = device.preferredContentSizeCategory();
  return traits;
}

void Window::updateTraitCollection() {
  const TraitCollection traits = computeTraits();
  if (traits != traits_) {
    traits_ = traits;
    ++revision_;
  }
  // The root gets the traits even when unchanged.
  if (root_) root_->setInheritedTraitCollection(traits_);
}

}  // namespace platform::ui
