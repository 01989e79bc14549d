#pragma once

#include <optional>

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

namespace platform::ui {

// An on/off switch. A completed tap flips it and sends ValueChanged (after TouchUpInside),
// so value-changed actions see the new state; setOn() from code sends nothing. Main thread
// only.
class Switch : public Control {
 public:
  Switch() = default;
  explicit Switch(bool on) : on_(on) {}

  bool isOn() const noexcept { return on_; }
  // The renderer animates the thumb when `animated`.
  void setOn(bool on, bool animated = false);
  bool lastChangeAnimated() const noexcept { return lastAnimated_; }

  // Colour of the track when on; none uses the system green.
  const std::optional<graphics::Color>& onTintColor() const noexcept { return onTint_; }
  void setOnTintColor(std::optional<graphics::Color> color);

 protected:
  void didTouchUpInside() override;

 private:
  bool on_ = false;
  bool lastAnimated_ = false;
  std::optional<graphics::Color> onTint_;
};

}  // namespace platform::ui
