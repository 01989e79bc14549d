/*
 * Each setter stores its value and then calls markChanged, so every property change is flagged;
 * setNumberOfLines clamps negative counts first.
 */
#include "kit/ui/HVLabel.h"

#include <utility>

namespace hvkit {

void HVLabel::setText(platform::ui::StyledString text) {
  text_ = std::move(text);
  markChanged();
}

void HVLabel::setFont(platform::ui::Font font) {
  font_ = font;
  markChanged();
}

void HVLabel::setTextColor(platform::graphics::Color color) {
  color_ = color;
  markChanged();
}

void HVLabel::setNumberOfLines(int lines) {
  lines_ = lines < 0 ? 0 : lines;
  markChanged();
}

}  // namespace hvkit
