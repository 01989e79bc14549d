#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/StyledString.h"
#include "platform/ui/View.h"

namespace hvkit {

// A label of HVKit's reusable views: a styled text in a font and colour, limited to a
// number of lines (0: as many as the text needs). Setters mark the view changed. Main
// thread only.
class HVLabel : public platform::ui::View {
 public:
  HVLabel() = default;

  const platform::ui::StyledString& text() const noexcept { return text_; }
  void setText(platform::ui::StyledString text);
  const platform::ui::Font& font() const noexcept { return font_; }
  void setFont(platform::ui::Font font);
  const platform::graphics::Color& textColor() const noexcept { return color_; }
  void setTextColor(platform::graphics::Color color);
  int numberOfLines() const noexcept { return lines_; }
  // Negative counts read as 0.
  void setNumberOfLines(int lines);

 private:
  platform::ui::StyledString text_;
  platform::ui::Font font_ = platform::ui::Font::preferredFont(platform::ui::TextStyle::Body);
  platform::graphics::Color color_ = platform::graphics::Color::label();
  int lines_ = 1;
};

}  // namespace hvkit
