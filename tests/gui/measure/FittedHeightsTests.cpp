#include <QQmlEngine>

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
  reportFittedHeights(engine);
  for (const char* name :
       {"GridCell", "SectionHeader", "EntityHeaderView", "ActionSupplementaryView",
        "SingleActionHeaderView", "SplitActionHeaderView", "SecondaryActionSupplementaryView",
        "NowPlayingBarView"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(heights.isReported(name));
    const double height = heights.fittedHeight(name).value_or(0);
    EXPECT_GT(height, 0.0);
    // Within reach of the design's estimates: a grid cell's text, not its artwork too.
    EXPECT_LT(height, 3 * platform::ui::LayoutFittedHeights::estimatedHeight(name).value_or(0));
  }
  heights.reset();
}

}  // namespace
}  // namespace orvane::gui
