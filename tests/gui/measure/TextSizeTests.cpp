/*
 * Tests the text-size mapping: desktop font point sizes to content size categories, category names
 * as users write them, and the ORVANE_TEXT_SIZE variable overriding the desktop. Unknown names
 * must be logged once.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/TextSize.h"
#include "platform/foundation/Log.h"
#include "tests/gui/measure/GuiApplication.h"

namespace orvane::gui {
namespace {

using platform::ui::ContentSizeCategory;

// Each threshold is inclusive at its bottom: 6.99 is still ExtraSmall and 7.0 is Small. Values of
// 0 and below fall back to Large, and everything from 28 up is the largest category.
TEST(TextSize, DesktopPointSizesMapToCategories) {
  struct Case {
    double points;
    ContentSizeCategory category;
  };
  const std::vector<Case> cases = {
      // Nothing useful: a pixel-sized font reports -1.
      {-1.0, ContentSizeCategory::Large},
      {0.0, ContentSizeCategory::Large},
      {6.0, ContentSizeCategory::ExtraSmall},
      {6.99, ContentSizeCategory::ExtraSmall},
      {7.0, ContentSizeCategory::Small},
      {8.5, ContentSizeCategory::Medium},
      // Qt's own fallback, KDE and Xfce, GNOME.
      {9.0, ContentSizeCategory::Large},
      {10.0, ContentSizeCategory::Large},
      {11.0, ContentSizeCategory::Large},
      {11.99, ContentSizeCategory::Large},
      {12.0, ContentSizeCategory::ExtraLarge},
      {13.0, ContentSizeCategory::ExtraExtraLarge},
      {15.0, ContentSizeCategory::ExtraExtraExtraLarge},
      {16.0, ContentSizeCategory::AccessibilityMedium},
      {20.0, ContentSizeCategory::AccessibilityLarge},
      {22.0, ContentSizeCategory::AccessibilityExtraLarge},
      {26.0, ContentSizeCategory::AccessibilityExtraExtraLarge},
      {28.0, ContentSizeCategory::AccessibilityExtraExtraExtraLarge},
      {72.0, ContentSizeCategory::AccessibilityExtraExtraExtraLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(contentSizeCategoryForPointSize(c.points), c.category);
  }
}

// Steps from 1 to 40 points in quarters (157 sizes); 0.25 is exact in binary, so the steps never
// drift.
TEST(TextSize, LargerDesktopFontsNeverGiveSmallerCategories) {
  auto previous = contentSizeCategoryForPointSize(1.0);
  for (double points = 1.0; points <= 40.0; points += 0.25) {
    const auto category = contentSizeCategoryForPointSize(points);
    EXPECT_GE(category, previous) << points << " pt";
    previous = category;
  }
}

// Names match without regard to case, but extra spaces or unknown words give no category.
TEST(TextSize, CategoriesAreNamedAsUsersWriteThem) {
  EXPECT_EQ(contentSizeCategoryNamed("extraLarge"), ContentSizeCategory::ExtraLarge);
  EXPECT_EQ(contentSizeCategoryNamed("accessibilityMedium"),
            ContentSizeCategory::AccessibilityMedium);
  EXPECT_EQ(contentSizeCategoryNamed("ACCESSIBILITYextraextraextraLARGE"),
            ContentSizeCategory::AccessibilityExtraExtraExtraLarge);
  EXPECT_EQ(contentSizeCategoryNamed("extraSmall"), ContentSizeCategory::ExtraSmall);
  EXPECT_EQ(contentSizeCategoryNamed("huge"), std::nullopt);
  EXPECT_EQ(contentSizeCategoryNamed(""), std::nullopt);
  EXPECT_EQ(contentSizeCategoryNamed("extraLarge "), std::nullopt);
}

// The variable wins over the desktop's font; an unknown value says so once and is ignored.
TEST(TextSize, EnvironmentOverridesTheDesktop) {
  testing::guiApplication();
  std::vector<std::string> warnings;
  const auto previous = platform::foundation::Log::setSink(
      [&](platform::foundation::Log::Level level, std::string_view, std::string_view message) {
        if (level >= platform::foundation::Log::Level::Warning) warnings.emplace_back(message);
      });
  ::unsetenv("ORVANE_TEXT_SIZE");
  // The desktop's own reading, with the variable unset, is what an unknown value must fall back
  // to.
  const auto desktop = desktopContentSizeCategory();

  ::setenv("ORVANE_TEXT_SIZE", "accessibilityMedium", 1);
  EXPECT_EQ(desktopContentSizeCategory(), ContentSizeCategory::AccessibilityMedium);
  ::setenv("ORVANE_TEXT_SIZE", "extraSmall", 1);
  EXPECT_EQ(desktopContentSizeCategory(), ContentSizeCategory::ExtraSmall);
  // Known names must log nothing.
  EXPECT_TRUE(warnings.empty());

  ::setenv("ORVANE_TEXT_SIZE", "gigantic", 1);
  EXPECT_EQ(desktopContentSizeCategory(), desktop);
  // An unknown value falls back and logs exactly one warning, and that warning names the value.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("gigantic"), std::string::npos);

  ::unsetenv("ORVANE_TEXT_SIZE");
  // The earlier log sink is put back; the variable is left unset, not restored.
  platform::foundation::Log::setSink(previous);
}

}  // namespace
}  // namespace orvane::gui
