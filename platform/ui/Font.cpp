/*
 * Gives each text style's point size at the default text size, and the size a font draws at. That
 * is its fixed size, or, for a font with a text style that scales, the style's size times the
 * content-size scale.
 */
#include "platform/ui/Font.h"

namespace platform::ui {

double Font::defaultPointSize(TextStyle style) noexcept {
  switch (style) {
    case TextStyle::LargeTitle:
      return 34.0;
    case TextStyle::Title1:
      return 28.0;
    case TextStyle::Title2:
      return 22.0;
    case TextStyle::Title3:
      return 20.0;
    case TextStyle::Headline:
      return 17.0;
    case TextStyle::Body:
      return 17.0;
    case TextStyle::Callout:
      return 16.0;
    case TextStyle::Subheadline:
      return 15.0;
    case TextStyle::Footnote:
      return 13.0;
    case TextStyle::Caption1:
      return 12.0;
    case TextStyle::Caption2:
      return 11.0;
  }
  // Reached only for a style value that the switch does not list; it gets the Body size, 17.
  return 17.0;
}

double Font::pointSize(ContentSizeCategory category) const noexcept {
  // A font with a text style but scalesWithContentSize false still draws at fixedPointSize.
  if (!textStyle || !scalesWithContentSize) return fixedPointSize;
  return defaultPointSize(*textStyle) * contentSizeScale(category);
}

}  // namespace platform::ui
