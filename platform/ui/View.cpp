/*
 * Implements the view's setters and its tree. Each setter compares with the stored value and calls
 * changed only on a difference; changed bumps the revision and reports the property name to
 * Animation. addSubview and removeFromSuperview keep the parent's strong subviews_ and the child's
 * weak superview_ in step, and they mark only the parent changed.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animation.h"

namespace platform::ui {

void View::setFrame(graphics::Rect frame) {
  if (frame_ == frame) return;
  frame_ = frame;
  changed("frame");
}

void View::setReportedSafeAreaInsets(EdgeInsets insets) {
  if (reportedSafeArea_ == insets) return;
  reportedSafeArea_ = insets;
  changed("safeAreaInsets");
}

void View::setAdditionalSafeAreaInsets(EdgeInsets insets) {
  if (additionalSafeArea_ == insets) return;
  additionalSafeArea_ = insets;
  changed("safeAreaInsets");
}

graphics::Rect View::safeAreaLayoutFrame() const noexcept {
  const EdgeInsets insets = safeAreaInsets();
  // Example: a 100×200 frame with top 20, bottom 34 and no side insets gives origin (0,20) and
  // size 100×146; insets larger than the frame give a size of 0.
  const double width = std::max(0.0, frame_.size.width - insets.left - insets.right);
  const double height = std::max(0.0, frame_.size.height - insets.top - insets.bottom);
  return {{insets.left, insets.top}, {width, height}};
}

void View::setDirectionalLayoutMargins(DirectionalEdgeInsets margins) {
  if (layoutMargins_ == margins) return;
  layoutMargins_ = margins;
  changed("directionalLayoutMargins");
}

void View::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  changed("hidden");
}

void View::setAlpha(double alpha) {
  // NaN never compares equal to alpha_, so it becomes 1 before the equality check; 1.7 becomes 1.
  const double clamped = std::isnan(alpha) ? 1.0 : std::clamp(alpha, 0.0, 1.0);
  if (alpha_ == clamped) return;
  alpha_ = clamped;
  changed("alpha");
}

void View::setBackgroundColor(std::optional<graphics::Color> color) {
  if (background_ == color) return;
  background_ = std::move(color);
  changed("backgroundColor");
}

void View::setTintColor(std::optional<graphics::Color> color) {
  if (tint_ == color) return;
  tint_ = std::move(color);
  changed("tintColor");
}

void View::setTag(int tag) {
  if (tag_ == tag) return;
  tag_ = tag;
  changed("tag");
}

void View::addSubview(const std::shared_ptr<View>& view) {
  // A view inside itself would make a cycle of strong references.
  if (!view || isDescendantOf(*view)) return;
  // Detaching first makes re-adding an existing subview move it to the end instead of listing it
  // twice.
  view->removeFromSuperview();
  subviews_.push_back(view);
  view->superview_ = weak_from_this();
  changed("subviews");
}

void View::removeFromSuperview() {
  auto parent = superview_.lock();
  // The link is cleared before the parent's list is edited; the erase may drop the last owner of
  // this view, so only parent is used after it.
  superview_.reset();
  if (!parent) return;
  auto& siblings = parent->subviews_;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                [this](const auto& view) { return view.get() == this; }),
                 siblings.end());
  parent->changed("subviews");
}

void View::changed(std::string_view property) {
  markChanged();
  Animation::noteChange(*this, property);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Depth first, the view before its subviews in order; tag 0 matches any view still at the
  // default.
  if (tag_ == tag) return shared_from_this();
  for (const auto& subview : subviews_) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

bool View::isDescendantOf(const View& view) const noexcept {
  if (this == &view) return true;
  // Walks up through the weak superview links; a superview already destroyed ends the walk.
  for (auto current = superview_.lock(); current; current = current->superview_.lock()) {
    if (current.get() == &view) return true;
  }
  return false;
}

}  // namespace platform::ui
