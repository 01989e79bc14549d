/*
 * Tests heightForLabelWithFont, which measures a label's text at a given width through the shared
 * text measurer and the device's preferred text size. The first test uses the default measurer and
 * checks that heights come in whole lines. The second installs a fixed measurer to show that its
 * measured height is used directly. The fixture resets the device and the shared measurer after
 * each test.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/library/LabelMeasurement.h"
#include "platform/ui/Device.h"
#include "platform/ui/TextMeasurer.h"

namespace hvkit {
namespace {

using platform::ui::ContentSizeCategory;
using platform::ui::Device;
using platform::ui::Font;
using platform::ui::TextStyle;

class LabelMeasurement : public ::testing::Test {
 protected:
  void TearDown() override {
    Device::current().reset();
    // Removes any measurer a test installed.
    platform::ui::TextMeasurer::setShared(nullptr);
  }
};

TEST_F(LabelMeasurement, HeightGrowsWithLinesAndTextSize) {
  const Font body = Font::preferredFont(TextStyle::Body);
  const double line = platform::ui::TextMeasurer::shared()->lineHeight(body);
  const std::string sentence = "The quick brown fox jumps over the lazy dog";
  struct Case {
    const char* name;
    std::string text;
    double width;
    double height;
  };
  // Empty text is 0 high, not one blank line. Hard breaks force new lines even when the width
  // would fit all three words.
  const Case cases[] = {
      {"empty", "", 100, 0},
      {"one short line", "Abba", 300, line},
      {"wide enough for everything", sentence, 10000, line},
      {"hard line breaks", "One\nTwo\nThree", 300, 3 * line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(heightForLabelWithFont(c.text, body, c.width), c.height);
  }
  // Narrower labels wrap into more lines, never fewer.
  double previous = 0;
  // Each height must be a whole number of lines and no less than at the wider width before it. At
  // 50 the sentence needs more than two lines.
  for (double width : {400.0, 200.0, 100.0, 50.0}) {
    const double height = heightForLabelWithFont(sentence, body, width);
    EXPECT_GE(height, previous) << width;
    EXPECT_NEAR(height / line, std::round(height / line), 1e-9) << width;  // whole lines
    previous = height;
  }
  EXPECT_GT(previous, 2 * line);

  // The user's larger text size makes the same label taller.
  const double atDefault = heightForLabelWithFont(sentence, body, 200);
  Device::current().setPreferredContentSizeCategory(ContentSizeCategory::AccessibilityLarge);
  EXPECT_GT(heightForLabelWithFont(sentence, body, 200), atDefault);
}

// The renderer's measurer stands in for real font metrics, which tests do not have.
class RendererMeasurer : public platform::ui::TextMeasurer {
 public:
  // Every line is 21 high, and each character adds 21 to the measured height, so the two sources
  // of height can be told apart.
  double lineHeight(const Font&, ContentSizeCategory) const override { return 21; }
  platform::ui::TextMeasurement measure(std::string_view text, const Font&, double width, int,
                                        ContentSizeCategory) const override {
    return {width, 21.0 * static_cast<double>(text.size()), 1};
  }
};

TEST_F(LabelMeasurement, UsesTheInstalledMeasurer) {
  platform::ui::TextMeasurer::setShared(std::make_shared<RendererMeasurer>());
  // "abc" measures 3 × 21 = 63, so the function returns the measured height rather than the line
  // height times the single reported line.
  EXPECT_DOUBLE_EQ(heightForLabelWithFont("abc", Font::systemFont(12), 50), 63.0);
}

}  // namespace
}  // namespace hvkit
