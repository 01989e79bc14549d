/*
 * Stores the on state and the tint, marking a change only on a real change; a completed tap flips
 * the state before actions are sent.
 */
#include "platform/ui/Switch.h"

namespace platform::ui {

void Switch::setOn(bool on, bool animated) {
  // Setting the same state leaves the animated flag and the change mark alone.
  if (on_ == on) return;
  on_ = on;
  lastAnimated_ = animated;
  markChanged();
}

void Switch::setOnTintColor(std::optional<graphics::Color> color) {
  onTint_ = std::move(color);
  markChanged();
}

void Switch::didTouchUpInside() {
  setOn(!on_, true);
  Control::didTouchUpInside();
  sendActions(ControlEvent::ValueChanged);
}

}  // namespace platform::ui
