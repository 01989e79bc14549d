/*
 * Setters for what an alert button shows. Each one raises revision_ so the renderer knows to
 * redraw, and setEnabled does so only when the value changes.
 */
#include "platform/ui/AlertAction.h"

namespace platform::ui {

void AlertAction::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ++revision_;
}

void AlertAction::setImage(std::optional<SymbolImage> image) {
  image_ = std::move(image);
  ++revision_;
}

void AlertAction::setTitleTextColor(std::optional<graphics::Color> color) {
  titleColor_ = std::move(color);
  ++revision_;
}

void AlertAction::setImageTintColor(std::optional<graphics::Color> color) {
  imageTint_ = std::move(color);
  ++revision_;
}

}  // namespace platform::ui
