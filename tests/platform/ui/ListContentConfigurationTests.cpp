/*
 * Checks subtitle-cell defaults and fittedHeight, which is the taller of the image and the stacked
 * texts plus 11-point margins. TextMeasureEstimator supplies line wrapping, so the expected
 * heights follow the same measurer the configuration uses.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ListContentConfiguration.h"
#include "platform/ui/TextMeasureEstimator.h"

namespace platform::ui {
namespace {

TEST(ListContentConfiguration, SubtitleCellDefaults) {
  const auto row = ListContentConfiguration::subtitleCell();
  EXPECT_EQ(row.textProperties.font, Font::preferredFont(TextStyle::Body));
  EXPECT_EQ(row.textProperties.color, graphics::Color::label());
  EXPECT_EQ(row.secondaryTextProperties.font, Font::preferredFont(TextStyle::Subheadline));
  EXPECT_EQ(row.secondaryTextProperties.color, graphics::Color::secondaryLabel());
  EXPECT_EQ(row.textProperties.numberOfLines, 0);
  EXPECT_FALSE(row.hasImage());
}

TEST(ListContentConfiguration, FittedHeightIsTheTallerOfImageAndTexts) {
  // Lines: body 20.4, subheadline 18; margins 11 above and below; 3 between the texts.
  const auto row = [](bool image, std::string text, int lines) {
    auto c = ListContentConfiguration::subtitleCell();
    if (image) {
      c.image = SymbolImage{.name = "music.note"};
      c.imageProperties.reservedLayoutSize = {48, 48};
      c.imageProperties.maximumSize = {48, 48};
    }
    c.text = StyledString(text);
    c.secondaryText = StyledString("Artist");
    c.textProperties.numberOfLines = lines;
    return c;
  };
  // Forty "aaaa" words: 40 × (4 × 9.35 + 4.76) points, about 1686, i.e. several lines.
  std::string longTitle;
  // Each iteration appends four letters and a space, so the title is far wider than one line.
  for (int i = 0; i < 40; ++i)
    longTitle += "aaaa ";

  struct Case {
    const char* name;
    ListContentConfiguration configuration;
    double width;
    double height;
  };
  const TextMeasureEstimator measurer;
  // 390 - 32 - 48 - 16 = 294 points of text width.
  const double textWidth = 390 - 32 - 48 - 16;  // the room beside the image
  // The line count comes from the same measurer that fittedHeight gets, so the expected height
  // follows the estimator. The assert makes sure the two-line limit really trims.
  const int wrapped = static_cast<const TextMeasurer&>(measurer)
                          .measure(longTitle, Font::preferredFont(TextStyle::Body), textWidth)
                          .lineCount;
  ASSERT_GT(wrapped, 3);
  // With the image, 11 + 48 + 11 = 70 beats the texts' 63.4. Two lines give 11 + 40.8 + 3 + 18 +
  // 11 = 83.8. With no text, the 3-point gap and the body line drop out, leaving 40.
  const Case cases[] = {
      {"image taller than the texts", row(true, "Song", 0), 390, 11 + 48 + 11},
      {"texts alone", row(false, "Song", 0), 390, 11 + 20.4 + 3 + 18 + 11},
      {"a long title wraps beside the image", row(true, longTitle, 0), 390,
       11 + wrapped * 20.4 + 3 + 18 + 11},
      {"a line limit keeps it short", row(true, longTitle, 2), 390, 11 + 2 * 20.4 + 3 + 18 + 11},
      {"no text, no padding", row(false, "", 0), 390, 11 + 18 + 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.configuration.fittedHeight(c.width, measurer), c.height, 1e-9);
  }
  // A larger text size makes the row taller.
  EXPECT_GT(
      row(false, "Song", 0).fittedHeight(390, measurer, ContentSizeCategory::AccessibilityLarge),
      row(false, "Song", 0).fittedHeight(390, measurer));
}

}  // namespace
}  // namespace platform::ui
