#pragma once

#include <optional>

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

namespace platform::ui {

// A horizontal slider over [minimumValue, maximumValue]. The thumb follows the finger: a
// touch at x sets the value for x across the bounds' width (a touch outside the width gives
// the nearer end). While `continuous` (the default) every move that changes the value sends
// ValueChanged; otherwise one ValueChanged is sent when the finger lifts, if the value
// then differs from the value at touch-down. setValue() from code sends nothing. Values are clamped
// to the range; NaN reads as the minimum. Main thread only.
class Slider : public Control {
 public:
  Slider() = default;
  explicit Slider(graphics::Rect frame) : Control(frame) {}

  float value() const noexcept { return value_; }
  void setValue(float value, bool animated = false);
  float minimumValue() const noexcept { return minimum_; }
  float maximumValue() const noexcept { return maximum_; }
  // Sets both ends; a maximum below the minimum is raised to it. The value is clamped.
  void setRange(float minimum, float maximum);

  bool isContinuous() const noexcept { return continuous_; }
  void setContinuous(bool continuous) { continuous_ = continuous; }

  const std::optional<graphics::Color>& minimumTrackTintColor() const noexcept {
    return minimumTrackTint_;
  }
  void setMinimumTrackTintColor(std::optional<graphics::Color> color);

 protected:
  bool beginTrackingWithTouch(const Touch& touch) override;
  bool continueTrackingWithTouch(const Touch& touch) override;
  void endTrackingWithTouch(const Touch& touch) override;

 private:
  float clamped(float value) const noexcept;
  // Moves the thumb under x; true when the value changed.
  bool moveThumb(double x);

  float value_ = 0.0f;
  float minimum_ = 0.0f;
  float maximum_ = 1.0f;
  bool continuous_ = true;
  float valueAtTouchDown_ = 0.0f;
  std::optional<graphics::Color> minimumTrackTint_;
};

}  // namespace platform::ui
