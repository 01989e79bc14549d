#pragma once

#include <optional>

#include "platform/ui/TextStyle.h"
#include "platform/ui/TraitCollection.h"

namespace platform::ui {

// A font as the model describes it: a text style that follows the user's text size, or a
// fixed point size, with a weight. The renderer picks the face; measurements go through a
// TextMeasurer. A plain value.
struct Font {
  enum class Weight { Regular, Medium, Semibold, Bold };

  // Null: a fixed size of `fixedPointSize`.
  std::optional<TextStyle> textStyle = TextStyle::Body;
  double fixedPointSize = 17.0;
  Weight weight = Weight::Regular;
  // Whether a text style's size follows the user's text size.
  bool scalesWithContentSize = true;

  // The system font for a text style, as labels use it.
  static Font preferredFont(TextStyle style, Weight weight = Weight::Regular) noexcept {
    return Font{style, defaultPointSize(style), weight, true};
  }
  static Font systemFont(double pointSize, Weight weight = Weight::Regular) noexcept {
    return Font{std::nullopt, pointSize, weight, false};
  }
  // The bold system font at a text style's size, scaled like that style.
  static Font boldFontScaled(TextStyle style) noexcept {
    return Font{style, defaultPointSize(style), Weight::Bold, true};
  }

  // The point size at the default text size (Large): the system's sizes.
  static double defaultPointSize(TextStyle style) noexcept;

  // The size the font draws at for the user's text size.
  double pointSize(ContentSizeCategory category = ContentSizeCategory::Large) const noexcept;

  bool operator==(const Font&) const noexcept = default;
};

}  // namespace platform::ui
