/*
 * Tests QtTextMeasurer against the real fonts of an offscreen QGuiApplication. Line heights must
 * be whole pixels and must follow the text style and the user's text size. Measuring must wrap at
 * words, honour line limits, newlines and missing or endless widths, and give a height that is
 * exactly the line count times one line.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "gui/QtTextMeasurer.h"
#include "tests/gui/measure/GuiApplication.h"

namespace orvane::gui {
namespace {

using platform::ui::ContentSizeCategory;
using platform::ui::Font;
using platform::ui::TextStyle;

class QtTextMeasurerTest : public ::testing::Test {
 protected:
  // The measurer needs the application's fonts, so the shared QGuiApplication is made before each
  // test.
  void SetUp() override { testing::guiApplication(); }

  QtTextMeasurer measurer;
  Font body = Font::preferredFont(TextStyle::Body);
};

TEST_F(QtTextMeasurerTest, LinesFollowTheFontAndTheUsersTextSize) {
  const double line = measurer.lineHeight(body, ContentSizeCategory::Large);
  EXPECT_GT(line, 17.0);  // a 17-point font needs more than 17 points a line
  EXPECT_LT(line, 30.0);
  // Whole pixels, as the window's Text items take them.
  EXPECT_EQ(line, std::ceil(line));
  // Another style and text size must also land on whole pixels: the value has to equal its own
  // ceiling.
  EXPECT_EQ(measurer.lineHeight(Font::preferredFont(TextStyle::Subheadline),
                                ContentSizeCategory::AccessibilityLarge),
            std::ceil(measurer.lineHeight(Font::preferredFont(TextStyle::Subheadline),
                                          ContentSizeCategory::AccessibilityLarge)));
  EXPECT_GT(measurer.lineHeight(body, ContentSizeCategory::AccessibilityLarge), line);
  // Caption1 must come out smaller than Body at the same text size.
  EXPECT_LT(
      measurer.lineHeight(Font::preferredFont(TextStyle::Caption1), ContentSizeCategory::Large),
      line);
}

TEST_F(QtTextMeasurerTest, WrapsAtWordsAndCountsLines) {
  const double line = measurer.lineHeight(body, ContentSizeCategory::Large);
  std::string paragraph;
  for (int i = 0; i < 30; ++i)
    paragraph += "word ";
  const std::string unbroken(200, 'w');

  struct Case {
    const char* name;
    std::string text;
    double width;
    int maximumLines;
    int atLeast;
    int atMost;
  };
  // The paragraph is 30 five-character words. A width of 0 means no wrapping, and 1.0 / 0.0 is
  // positive infinity; the 200 'w's cannot break at a space, so they must still be split.
  const Case cases[] = {
      {"one short line", "Hello", 300, 0, 1, 1},
      {"a paragraph wraps", paragraph, 200, 0, 4, 30},
      {"a line limit stops it", paragraph, 200, 2, 2, 2},
      {"no width: no wrapping", paragraph, 0, 0, 1, 1},
      {"an endless width does not wrap", paragraph, 1.0 / 0.0, 0, 1, 1},
      {"a new line starts another", "one\ntwo", 300, 0, 2, 2},
      {"a word longer than a line breaks", unbroken, 100, 0, 3, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto measured =
        measurer.measure(c.text, body, c.width, c.maximumLines, ContentSizeCategory::Large);
    EXPECT_GE(measured.lineCount, c.atLeast);
    EXPECT_LE(measured.lineCount, c.atMost);
    // Every line has the same height, so e.g. four lines at 22 points must give exactly 88.
    EXPECT_DOUBLE_EQ(measured.height, measured.lineCount * line);
    // The width bound is checked only for real widths: 0 and infinity are skipped, since 1e9 keeps
    // infinity out.
    if (c.width > 0 && c.width < 1e9) {
      EXPECT_LE(measured.width, c.width);
    }
    EXPECT_GT(measured.width, 0.0);
  }
  // Empty text measures as the default TextMeasurement even with room to wrap.
  EXPECT_EQ(measurer.measure("", body, 300, 0, ContentSizeCategory::Large),
            platform::ui::TextMeasurement{});
}

}  // namespace
}  // namespace orvane::gui
