#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

// A rectangle on screen as the renderer draws it: geometry, insets, visibility and colour.
// The model never draws; the renderer reads these fields and reports the geometry it laid
// out (frame, safe-area insets) back through the setters.
//
// Change tracking: `revision()` grows by one on every change of a field (of this view only,
// not of its subviews); the renderer redraws a view whose revision differs from the one it
// last drew. Changes made inside Animation::animate are also recorded there. Main thread only.
// Superviews hold subviews strongly, subviews their superview weakly.
class View : public std::enable_shared_from_this<View> {
 public:
  View() = default;
  explicit View(graphics::Rect frame) : frame_(frame) {}
  virtual ~View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The rectangle in the superview's coordinates.
  graphics::Rect frame() const noexcept { return frame_; }
  void setFrame(graphics::Rect frame);
  // The view's own coordinates: origin zero, the frame's size.
  graphics::Rect bounds() const noexcept { return {{}, frame_.size}; }

  // Where bars, the window's rounded corners and cut-outs leave room: the insets the
  // renderer reports plus the owning controller's additional insets.
  EdgeInsets safeAreaInsets() const noexcept { return reportedSafeArea_ + additionalSafeArea_; }
  // Set by the renderer (or a test standing in for it).
  void setReportedSafeAreaInsets(EdgeInsets insets);
  EdgeInsets additionalSafeAreaInsets() const noexcept { return additionalSafeArea_; }
  // Set by the owning view controller; see ViewController::setAdditionalSafeAreaInsets.
  void setAdditionalSafeAreaInsets(EdgeInsets insets);
  // The bounds less the safe-area insets (never negative in size).
  graphics::Rect safeAreaLayoutFrame() const noexcept;

  // Room kept around content inside the view. Default 8 on every side.
  DirectionalEdgeInsets directionalLayoutMargins() const noexcept { return layoutMargins_; }
  void setDirectionalLayoutMargins(DirectionalEdgeInsets margins);

  bool isHidden() const noexcept { return hidden_; }
  void setHidden(bool hidden);
  // Opacity in 0…1; values outside are clamped, NaN reads as 1.
  double alpha() const noexcept { return alpha_; }
  void setAlpha(double alpha);
  // No colour draws nothing behind the content.
  const std::optional<graphics::Color>& backgroundColor() const noexcept { return background_; }
  void setBackgroundColor(std::optional<graphics::Color> color);
  // No colour inherits the superview's (in the end the window's).
  const std::optional<graphics::Color>& tintColor() const noexcept { return tint_; }
  void setTintColor(std::optional<graphics::Color> color);
  // A number the owner chooses to find the view again; 0 by default.
  int tag() const noexcept { return tag_; }
  void setTag(int tag);

  const std::vector<std::shared_ptr<View>>& subviews() const noexcept { return subviews_; }
  std::shared_ptr<View> superview() const noexcept { return superview_.lock(); }
  // Moves `view` to the end of this view's subviews, removing it from its previous
  // superview. Adding a view to itself or to one of its own subviews is ignored.
  void addSubview(const std::shared_ptr<View>& view);
  // Does nothing when the view has no superview.
  void removeFromSuperview();
  // This view or the first of its descendants (depth first) with `tag`; null when none.
  std::shared_ptr<View> viewWithTag(int tag);
  // True when `view` is this view or below it.
  bool isDescendantOf(const View& view) const noexcept;

  std::uint64_t revision() const noexcept { return revision_; }

 protected:
  // Subclasses call this when a field of theirs changes.
  void markChanged() noexcept { ++revision_; }

 private:
  // Counts the change and lets a running animation block record it.
  void changed(std::string_view property);

  graphics::Rect frame_;
  EdgeInsets reportedSafeArea_;
  EdgeInsets additionalSafeArea_;
  DirectionalEdgeInsets layoutMargins_ = DirectionalEdgeInsets::all(8.0);
  bool hidden_ = false;
  double alpha_ = 1.0;
  std::optional<graphics::Color> background_;
  std::optional<graphics::Color> tint_;
  int tag_ = 0;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<View> superview_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui
