/*
 * Table tests for `ColorEntity`'s colour predicates on channel values from 0 to 255: darkness,
 * near-black or near-white, dark-mode compliance per style, distinctness, contrast and
 * conversions. Each failure message names the colour in `rgbString` form.
 */
#include <gtest/gtest.h>

#include "app/nowplaying/ColorEntity.h"
#include "platform/graphics/Color.h"

namespace orvane {
namespace {

using platform::graphics::Color;

// Style values as `ColorEntity` reads them: 2 is dark, and any other value, 0 included, is light.
constexpr int kDark = 2;
constexpr int kLight = 1;

TEST(ColorEntity, IsDarkColorUsesTheRedThresholdOnlyWithTheFlag) {
  struct Case {
    ColorEntity color;
    bool flag;
    bool expected;
  };
  // Without the flag, grey 127 is dark and 128 is not. With it, pure red reads as light, while red
  // at 200 or 201 stays dark.
  const Case cases[] = {
      // Pure red, luminance about 54.2: dark against a light background, light against a dark one.
      {{255, 0, 0}, false, true},
      {{255, 0, 0}, true, false},
      // Red at 200 is not "strongly red": the ordinary threshold applies even with the flag.
      {{200, 0, 0}, true, true},
      // Luminance about 42.9 stays dark with the flag.
      {{201, 0, 0}, true, true},
      {{30, 20, 40}, false, true},
      {{0, 0, 0}, true, true},
      {{128, 128, 128}, false, false},
      {{127, 127, 127}, false, true},
      {{255, 255, 255}, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.color.isDarkColor(c.flag), c.expected) << c.color.rgbString() << " flag " << c.flag;
  }
}

TEST(ColorEntity, IsBlackOrWhiteNeedsAllThreeChannelsPastTheLimit) {
  struct Case {
    ColorEntity color;
    bool expected;
  };
  // All three channels must pass: 233 everywhere counts as near-white but one 232 channel does
  // not, and 22 everywhere counts as near-black but one 23 does not.
  const Case cases[] = {
      {{233, 233, 233}, true}, {{232, 255, 255}, false}, {{22, 22, 22}, true},
      {{22, 23, 0}, false},    {{0, 0, 0}, true},        {{255, 0, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.color.isBlackOrWhite(), c.expected) << c.color.rgbString();
}

TEST(ColorEntity, IsDarkModeCompliantDependsOnTheStyleAndExcludesExactBlackAndWhite) {
  struct Case {
    ColorEntity color;
    int style;
    bool expected;
  };
  // In dark style each channel has its own limit: red 75, green 50 and blue 75 pass, 76 red or 51
  // green fail, and exact black fails. In light style 205 red passes, 204 fails, and exact white
  // fails.
  const Case cases[] = {
      {{75, 50, 75}, kDark, true},
      {{76, 50, 75}, kDark, false},
      {{75, 51, 75}, kDark, false},
      {{30, 20, 40}, kDark, true},
      {{0, 0, 1}, kDark, true},
      {{0, 0, 0}, kDark, false},
      {{205, 230, 205}, kLight, true},
      {{204, 230, 205}, kLight, false},
      {{255, 255, 254}, kLight, true},
      {{255, 255, 255}, kLight, false},
      // Every style but 2 is light, including unspecified (0).
      {{250, 250, 250}, 0, true},
      {{30, 20, 40}, 0, false},
      {{30, 20, 40}, kLight, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.color.isDarkModeCompliant(c.style), c.expected)
        << c.color.rgbString() << " style " << c.style;
  }
}

TEST(ColorEntity, IsVeryDistinctNeedsOneChannelApartUnlessBothAreNearGrey) {
  struct Case {
    ColorEntity color;
    ColorEntity other;
    bool expected;
  };
  // The gap must be strictly more than 95.625 in a channel, and two near-grey colours are never
  // distinct.
  const Case cases[] = {
      {{200, 0, 0}, {104.375, 0, 0}, false},  // exactly 95.625 apart: not more
      {{200, 0, 0}, {104, 0, 0}, true},       {{0, 0, 200}, {0, 0, 0}, true},
      {{10, 10, 10}, {250, 250, 250}, false},  // both grey, however far apart
      {{0, 37, 0}, {99, 0, 75}, true},         // one near-grey is not enough
      {{100, 60, 100}, {0, 0, 0}, true},       // 40 from grey: not near-grey
      {{30, 20, 40}, {40, 30, 50}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.color.isVeryDistinctFromColor(c.other), c.expected)
        << c.color.rgbString() << " vs " << c.other.rgbString();
    // Each pair is checked both ways, so the relation must be symmetric.
    EXPECT_EQ(c.other.isVeryDistinctFromColor(c.color), c.expected) << "reversed";
  }
}

TEST(ColorEntity, ContrastComparesOffsetLuminancesEitherWay) {
  const ColorEntity white{255, 255, 255};
  const ColorEntity black{0, 0, 0};
  const ColorEntity plum{30, 20, 40};
  EXPECT_TRUE(plum.contrastsWithColor(white));
  EXPECT_TRUE(white.contrastsWithColor(plum));
  EXPECT_TRUE(plum.contrastsWithColor(black));  // (23.6 + 12.75) / 12.75 is about 2.85
  EXPECT_TRUE((ColorEntity{60, 60, 60}.contrastsWithColor(black)));
  // Each luminance is offset by 12.75 before the ratio: grey 7 gives 19.75/12.75, about 1.55,
  // below the 1.6 needed.
  EXPECT_FALSE((ColorEntity{7, 7, 7}.contrastsWithColor(black)));  // 19.75 / 12.75 < 1.6
  EXPECT_FALSE(plum.contrastsWithColor(plum));
  // The contrast amount is the luminance gap, the same in either order; white's luminance is 255.
  EXPECT_DOUBLE_EQ(plum.contrastAmountVsColor(white), 255.0 - plum.luminance());
  EXPECT_DOUBLE_EQ(white.contrastAmountVsColor(plum), plum.contrastAmountVsColor(white));
  EXPECT_NEAR(plum.luminance(), 23.6, 0.05);
}

TEST(ColorEntity, RgbStringAndUicolor) {
  // Each channel prints as three zero-padded digits with fractions dropped: 1.9 prints as 001, a
  // negative as 000, and 1000 as 999.
  EXPECT_EQ((ColorEntity{255, 0, 7}.rgbString()), "255000007");
  EXPECT_EQ((ColorEntity{1.9, 10, 99}.rgbString()), "001010099");
  EXPECT_EQ((ColorEntity{-3, 1000, 0}.rgbString()), "000999000");
  EXPECT_TRUE(
      (ColorEntity{30, 20, 40}.uicolor().isApproximatelyEqual(Color::fromRGBA8(30, 20, 40))));
  EXPECT_FALSE(
      (ColorEntity{30, 20, 40}.uicolor().isApproximatelyEqual(Color::fromRGBA8(30, 20, 41))));
  EXPECT_EQ((ColorEntity{255, 0, 0}.uicolor().components().alpha), 1.0);
}

}  // namespace
}  // namespace orvane
