/*
 * Checks that reportFittedHeights measures each of eight named QML interface files into the shared
 * LayoutFittedHeights. Each height must be reported, positive and under three times its design
 * estimate, and each must grow with the user's text size. The shared store is reset before and
 * after each test, so no test sees heights left over from another.
 */
#include <QQmlEngine>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "gui/FittedHeights.h"
#include "gui/symbols/QmlSymbols.h"
#include "platform/ui/LayoutFittedHeights.h"
#include "tests/gui/measure/GuiApplication.h"

namespace orvane::gui {
namespace {

TEST(FittedHeights, EveryInterfaceFileIsMeasuredWithTheWindowsFonts) {
  testing::guiApplication();
  registerSymbols();
  auto& heights = platform::ui::LayoutFittedHeights::shared();
  heights.reset();
  QQmlEngine engine;
  reportFittedHeights(engine, platform::ui::ContentSizeCategory::Large);
  for (const char* name :
       {"GridCell", "SectionHeader", "EntityHeaderView", "ActionSupplementaryView",
        "SingleActionHeaderView", "SplitActionHeaderView", "SecondaryActionSupplementaryView",
        "NowPlayingBarView"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(heights.isReported(name));
    // A missing height reads as 0, so it also fails the positive check below.
    const double height = heights.fittedHeight(name).value_or(0);
    EXPECT_GT(height, 0.0);
    // Within reach of the design's estimates: a grid cell's text, not its artwork too.
    EXPECT_LT(height, 3 * platform::ui::LayoutFittedHeights::estimatedHeight(name).value_or(0));
  }
  heights.reset();
}

TEST(FittedHeights, InterfaceFilesGrowWithTheUsersTextSize) {
  testing::guiApplication();
  registerSymbols();
  auto& heights = platform::ui::LayoutFittedHeights::shared();
  QQmlEngine engine;
  // One engine is reused for both text sizes; the store is reset before each run, so each map
  // holds only that run's heights.
  const auto measured = [&](platform::ui::ContentSizeCategory category) {
    heights.reset();
    reportFittedHeights(engine, category);
    std::map<std::string, double> out;
    for (const char* name :
         {"GridCell", "SectionHeader", "EntityHeaderView", "ActionSupplementaryView",
          "SingleActionHeaderView", "SplitActionHeaderView", "SecondaryActionSupplementaryView",
          "NowPlayingBarView"})
      out[name] = heights.fittedHeight(name).value_or(0);
    return out;
  };
  const auto large = measured(platform::ui::ContentSizeCategory::Large);
  const auto larger = measured(platform::ui::ContentSizeCategory::AccessibilityLarge);
  for (const auto& [name, height] : large) {
    SCOPED_TRACE(name);
    // Each file must grow by more than 8 points from Large to AccessibilityLarge.
    EXPECT_GT(larger.at(name), height + 8.0);
  }
  heights.reset();
}

}  // namespace
}  // namespace orvane::gui
