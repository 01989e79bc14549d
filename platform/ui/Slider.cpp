/*
 * Keeps the slider's value inside its range and turns touch positions into values. Each tracking
 * callback passes the touch's x to moveThumb, which goes through setValue and its clamping. A
 * continuous slider sends ValueChanged on each change; otherwise one is sent at lift.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

float Slider::clamped(float value) const noexcept {
  // NaN would pass through std::clamp unchanged, so it is mapped to the minimum first.
  if (std::isnan(value)) return minimum_;
  return std::clamp(value, minimum_, maximum_);
}

void Slider::setValue(float value, bool /*animated*/) {
  const float newValue = clamped(value);
  if (newValue == value_) return;
  value_ = newValue;
  markChanged();
}

void Slider::setRange(float minimum, float maximum) {
  minimum_ = std::isnan(minimum) ? 0.0f : minimum;
  // Example: setRange(5, 2) gives the range [5, 5]; a NaN maximum also collapses the range onto
  // the minimum.
  maximum_ = std::isnan(maximum) ? minimum_ : std::max(minimum_, maximum);
  value_ = clamped(value_);
  markChanged();
}

void Slider::setMinimumTrackTintColor(std::optional<graphics::Color> color) {
  minimumTrackTint_ = std::move(color);
  markChanged();
}

bool Slider::moveThumb(double x) {
  const double width = bounds().size.width;
  // A slider without width has nowhere to move the thumb to.
  if (!(width > 0.0)) return false;
  // Example: range [0, 10], width 200 and x = 50 give fraction 0.25 and value 2.5; x = -30 gives
  // 0.
  const double fraction = std::clamp(x / width, 0.0, 1.0);
  const float before = value_;
  setValue(static_cast<float>(minimum_ + fraction * (maximum_ - minimum_)));
  return value_ != before;
}

bool Slider::beginTrackingWithTouch(const Touch& touch) {
  // Recorded so that a non-continuous slider can tell at lift whether the whole drag changed the
  // value.
  valueAtTouchDown_ = value_;
  if (moveThumb(touch.location.x) && continuous_) sendActions(ControlEvent::ValueChanged);
  return true;
}

bool Slider::continueTrackingWithTouch(const Touch& touch) {
  if (moveThumb(touch.location.x) && continuous_) sendActions(ControlEvent::ValueChanged);
  return true;
}

void Slider::endTrackingWithTouch(const Touch& touch) {
  if (moveThumb(touch.location.x) && continuous_) sendActions(ControlEvent::ValueChanged);
  // A drag that ends on its starting value sends nothing here, even if moves in between changed
  // it.
  if (!continuous_ && value_ != valueAtTouchDown_) sendActions(ControlEvent::ValueChanged);
}

}  // namespace platform::ui
