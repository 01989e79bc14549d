#pragma once

#include <string_view>

#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

// Measures without fonts, from fixed widths per kind of character, so tests and the model
// get the same numbers on every machine. A line is 1.2 × the point size high; a character
// advances by a fraction of the point size: 0.28 for a space, 0.3 for narrow marks
// ("il.,:;'|!"), 0.55 for other lowercase letters and digits, 0.65 for capitals and other
// Latin text, 1.0 for wide scripts (from U+1100); bold and semibold text 5% more.
class TextMeasureEstimator : public TextMeasurer {
 public:
  double lineHeight(const Font& font, ContentSizeCategory category) const override;
  TextMeasurement measure(std::string_view text, const Font& font, double constrainedWidth,
                          int maximumLines, ContentSizeCategory category) const override;

  // The advance of one code point at `pointSize`.
  static double advance(char32_t codePoint, double pointSize, Font::Weight weight) noexcept;
};

}  // namespace platform::ui
