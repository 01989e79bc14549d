/*
 * Tests the built-in text-size estimator and the swappable shared measurer. The estimator is
 * checked against widths built from per-character fractions of the point size, line heights of 1.2
 * times the size, and font sizes that scale with the user's content-size category. The last test
 * installs a fixed-result measurer through the shared accessor and then resets it, so later tests
 * see the estimator again.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/TextMeasureEstimator.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::ui {
namespace {

// Body is 17 points at the Large category, giving 17 × 1.2 = 20.4 per line.
const Font kBody = Font::preferredFont(TextStyle::Body);  // 17 points, lines of 20.4

TEST(TextMeasureEstimator, WrapsWordsAndCountsLines) {
  struct Case {
    const char* name;
    std::string text;
    Font font;
    double width;
    int maximumLines;
    TextMeasurement expected;
  };
  // Adding the character fractions gives 2.35 × 17 = 39.95.
  const double hello = (0.65 + 0.55 + 0.3 + 0.3 + 0.55) * 17;   // "Hello"
  // Adding the character fractions gives 2.5 × 17 = 42.5.
  const double world = (0.55 + 0.55 + 0.55 + 0.3 + 0.55) * 17;  // "world"
  const double space = 0.28 * 17;
  const double a = 0.55 * 17;
  // The width is that of the widest line. At a width of 60, "Hello world" (87.21) splits into
  // 39.95 and 42.5, so the case expects world's width and two lines (40.8). Ten "a" characters at
  // a width of 40 fit four per line (37.4 ≤ 40, but 46.75 does not fit), which gives lines of 4, 4
  // and 2. A width of 0 or infinity disables wrapping. A 10-point system font yields 0.55 × 10 =
  // 5.5 wide and a 12-point line.
  const Case cases[] = {
      {"empty text takes no room", "", kBody, 100, 0, {0, 0, 0}},
      {"one line when it fits", "Hello world", kBody, 200, 0, {hello + space + world, 20.4, 1}},
      {"no width does not wrap", "Hello world", kBody, 0, 0, {hello + space + world, 20.4, 1}},
      {"an infinite width does not wrap",
       "Hello world",
       kBody,
       INFINITY,
       0,
       {hello + space + world, 20.4, 1}},
      {"wraps at the space", "Hello world", kBody, 60, 0, {world, 40.8, 2}},
      {"the line limit cuts the height", "Hello world", kBody, 60, 1, {hello, 20.4, 1}},
      {"a word longer than the line breaks between characters",
       "aaaaaaaaaa",
       kBody,
       40,
       0,
       {4 * a, 61.2, 3}},
      {"newlines start lines, empty ones too", "a\n\na", kBody, 100, 0, {a, 61.2, 3}},
      {"spaces between words count once", "a   a", kBody, 100, 0, {2 * a + space, 20.4, 1}},
      {"wide scripts take a full em", "日本語", kBody, 0, 0, {51, 20.4, 1}},
      {"bold text is wider",
       "aa",
       Font::preferredFont(TextStyle::Body, Font::Weight::Bold),
       0,
       0,
       {2 * a * 1.05, 20.4, 1}},
      {"a malformed byte draws as a replacement mark", "\xff", kBody, 0, 0, {17, 20.4, 1}},
      {"a fixed size", "a", Font::systemFont(10), 0, 0, {5.5, 12, 1}},
  };
  // One estimator serves every case, so measure must not keep state between calls.
  const TextMeasureEstimator estimator;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m =
        estimator.measure(c.text, c.font, c.width, c.maximumLines, ContentSizeCategory::Large);
    EXPECT_NEAR(m.width, c.expected.width, 1e-9);
    EXPECT_NEAR(m.height, c.expected.height, 1e-9);
    EXPECT_EQ(m.lineCount, c.expected.lineCount);
    // When a positive width is given, no measured width may exceed it.
    EXPECT_LE(m.width, c.width > 0 ? c.width : INFINITY);
  }
}

// A text style scales by the ratio of its category's body size to 17. For example, Subheadline at
// ExtraSmall gives 15 × 14 / 17 × 1.2. A fixed systemFont(20) ignores the category and stays at 20
// × 1.2 = 24.
TEST(TextMeasureEstimator, TextStylesFollowTheUsersTextSize) {
  struct Case {
    Font font;
    ContentSizeCategory category;
    double lineHeight;
  };
  const Case cases[] = {
      {kBody, ContentSizeCategory::Large, 20.4},
      {kBody, ContentSizeCategory::AccessibilityMedium, 28 * 1.2},
      {Font::preferredFont(TextStyle::Subheadline), ContentSizeCategory::Large, 18},
      {Font::preferredFont(TextStyle::Subheadline), ContentSizeCategory::ExtraSmall,
       15 * 14.0 / 17 * 1.2},
      {Font::boldFontScaled(TextStyle::Title3), ContentSizeCategory::ExtraLarge,
       20 * 19.0 / 17 * 1.2},
      {Font::systemFont(20), ContentSizeCategory::AccessibilityLarge, 24},
  };
  const TextMeasureEstimator estimator;
  for (const auto& c : cases) {
    EXPECT_NEAR(estimator.lineHeight(c.font, c.category), c.lineHeight, 1e-9);
    // Measuring one character must give exactly one line, so the height equals the line height.
    EXPECT_NEAR(estimator.measure("a", c.font, 0, 0, c.category).height, c.lineHeight, 1e-9);
  }
}

// A measurer with the renderer's own numbers, to show the shared one can be replaced.
class FixedMeasurer : public TextMeasurer {
 public:
  // Returns values unlike the estimator's, so the test can tell which measurer answered.
  double lineHeight(const Font&, ContentSizeCategory) const override { return 10; }
  TextMeasurement measure(std::string_view, const Font&, double, int,
                          ContentSizeCategory) const override {
    return {1, 10, 1};
  }
};

TEST(TextMeasurer, SharedIsTheEstimateUntilReplaced) {
  ASSERT_NE(dynamic_cast<const TextMeasureEstimator*>(TextMeasurer::shared().get()), nullptr);
  TextMeasurer::setShared(std::make_shared<FixedMeasurer>());
  // The call passes only three arguments, so the remaining parameters of the base measure have
  // defaults.
  EXPECT_EQ(TextMeasurer::shared()->measure("anything", kBody, 5), (TextMeasurement{1, 10, 1}));
  // Passing null restores the estimator rather than leaving no shared measurer. This also leaves
  // the process-wide measurer as other tests expect it.
  TextMeasurer::setShared(nullptr);
  EXPECT_NE(dynamic_cast<const TextMeasureEstimator*>(TextMeasurer::shared().get()), nullptr);
}

}  // namespace
}  // namespace platform::ui
