/*
 * Checks Color: the system palette as hex strings in light and dark appearance, dynamic colours
 * that resolve per appearance, hex parsing, component clamping, approximate equality and
 * luminance. Each test stands alone and most are driven by tables of cases.
 */
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "platform/graphics/Color.h"

namespace platform::graphics {
namespace {

TEST(Color, SystemPaletteInBothAppearances) {
  struct Case {
    const char* name;
    Color color;
    const char* light;
    const char* dark;
  };
  const Case cases[] = {
      {"systemBackground", Color::systemBackground(), "#FFFFFFFF", "#000000FF"},
      {"label", Color::label(), "#000000FF", "#FFFFFFFF"},
      {"secondaryLabel", Color::secondaryLabel(), "#3C3C4399", "#EBEBF599"},
      {"tertiaryLabel", Color::tertiaryLabel(), "#3C3C434D", "#EBEBF54D"},
      {"systemGray", Color::systemGray(), "#8E8E93FF", "#8E8E93FF"},
      {"systemGray2", Color::systemGray2(), "#AEAEB2FF", "#636366FF"},
      {"systemGreen", Color::systemGreen(), "#34C759FF", "#30D158FF"},
      {"systemOrange", Color::systemOrange(), "#FF9500FF", "#FF9F0AFF"},
      {"systemIndigo", Color::systemIndigo(), "#5856D6FF", "#5E5CE6FF"},
      {"tertiarySystemFill", Color::tertiarySystemFill(), "#7676801F", "#7676803D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.color.hexString(Appearance::Light), c.light);
    EXPECT_EQ(c.color.hexString(Appearance::Dark), c.dark);
    // A colour counts as dynamic exactly when its two hex strings differ, so systemGray, the same
    // in both, must not be dynamic.
    EXPECT_EQ(c.color.isDynamic(), std::string(c.light) != c.dark);
  }
}

TEST(Color, DynamicColorsResolvePerAppearance) {
  const Color color = Color::dynamic(Color(1, 0, 0), Color(0, 0, 1, 0.5));
  EXPECT_TRUE(color.isDynamic());
  EXPECT_EQ(color.resolved(Appearance::Light), Color(1, 0, 0));
  EXPECT_EQ(color.resolved(Appearance::Dark), Color(0, 0, 1, 0.5));
  // Resolving gives a plain colour that is no longer dynamic.
  EXPECT_FALSE(color.resolved(Appearance::Dark).isDynamic());
  EXPECT_EQ(color.components(Appearance::Dark), (ColorComponents{0, 0, 1, 0.5}));

  // A dynamic colour made of dynamic colours takes each one's own appearance.
  const Color nested = Color::dynamic(Color::label(), Color::label());
  // Each side of the outer colour resolves its inner label in that same appearance, so the nesting
  // collapses to label itself.
  EXPECT_EQ(nested, Color::label());

  // withAlpha keeps the colour dynamic and sets alpha in both appearances; setting it back to 1.0
  // restores systemGreen exactly.
  const Color faded = Color::systemGreen().withAlpha(0.25);
  EXPECT_EQ(faded.components(Appearance::Light).alpha, 0.25);
  EXPECT_EQ(faded.components(Appearance::Dark).alpha, 0.25);
  EXPECT_EQ(faded.withAlpha(1.0), Color::systemGreen());
}

TEST(Color, FromHex) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Six or eight hex digits are accepted in either letter case, with at most one leading #; three
  // digits, odd lengths, non-hex letters, a doubled # or a leading space give nullopt.
  const Case cases[] = {
      {"#FF9500", Color::fromRGBA8(255, 149, 0)},
      {"ff9500", Color::fromRGBA8(255, 149, 0)},
      {"#34c75980", Color::fromRGBA8(52, 199, 89, 128 / 255.0)},
      {"#000000ff", Color::black()},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#FFF", std::nullopt},
      {"#FF950", std::nullopt},
      {"#FF95000", std::nullopt},
      {"#GG9500", std::nullopt},
      {"##FF9500", std::nullopt},
      {" #FF9500", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Color::fromHex(c.text), c.expected);
  }
}

TEST(Color, ComponentsAreClampedAndNanIsZero) {
  // Components above 1 clamp to 1 and below 0 to 0, NaN becomes 0, and fromRGBA8 clamps 300 and -4
  // the same way.
  EXPECT_EQ(Color(1.5, -0.5, NAN, 2.0).components(), (ColorComponents{1, 0, 0, 1}));
  EXPECT_EQ(Color::fromRGBA8(300, -4, 128).components(), (ColorComponents{1, 0, 128 / 255.0, 1}));
  EXPECT_EQ(Color(), Color::clear());
  EXPECT_EQ(Color::clear().components().alpha, 0.0);
}

TEST(Color, ApproximateEqualityComparesBothAppearances) {
  const Color a = Color::fromRGBA8(52, 199, 89);
  // 52.4 and 198.6 lie within the default tolerance of 52 and 199, but 53/255 does not; a
  // tolerance of 2/255 admits it, while == stays exact.
  EXPECT_TRUE(a.isApproximatelyEqual(Color(52.4 / 255, 198.6 / 255, 89 / 255.0)));
  EXPECT_FALSE(a.isApproximatelyEqual(Color::fromRGBA8(53, 199, 89)));
  EXPECT_TRUE(a.isApproximatelyEqual(Color::fromRGBA8(53, 199, 89), 2 / 255.0));
  EXPECT_NE(a, Color(52.4 / 255, 198.6 / 255, 89 / 255.0));
  // Same light colour, different dark colour.
  EXPECT_FALSE(
      Color::systemGreen().isApproximatelyEqual(Color::systemGreen().resolved(Appearance::Light)));
}

TEST(Color, LuminanceUsesTheComponentsWithoutGamma) {
  // The weights 0.2126, 0.7152 and 0.0722 apply to the stored components directly, so a grey of
  // 0.5 gives exactly 0.5.
  EXPECT_DOUBLE_EQ(Color(1, 0, 0).luminance(), 0.2126);
  EXPECT_DOUBLE_EQ(Color(0, 1, 0).luminance(), 0.7152);
  EXPECT_DOUBLE_EQ(Color(0, 0, 1).luminance(), 0.0722);
  EXPECT_DOUBLE_EQ(Color(0.5, 0.5, 0.5).luminance(), 0.5);
  EXPECT_DOUBLE_EQ(Color::label().luminance(Appearance::Dark), 1.0);
  EXPECT_DOUBLE_EQ(Color::label().luminance(Appearance::Light), 0.0);
}

}  // namespace
}  // namespace platform::graphics
