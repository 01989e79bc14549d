/*
 * Setters that store the artwork image or scale, mark the view changed and report the change to
 * Animation as "image" or "transform".
 */
#include "kit/ui/HVArtworkView.h"

#include <cmath>
#include <utility>

#include "platform/ui/Animation.h"

namespace hvkit {

void HVArtworkView::setImage(platform::graphics::Image image) {
  image_ = std::move(image);
  markChanged();
  platform::ui::Animation::noteChange(*this, "image");
}

void HVArtworkView::setScale(double scale) {
  // An unchanged scale also returns early, so no redundant transform change is noted.
  if (!std::isfinite(scale) || scale <= 0.0 || scale == scale_) return;
  scale_ = scale;
  markChanged();
  platform::ui::Animation::noteChange(*this, "transform");
}

}  // namespace hvkit
