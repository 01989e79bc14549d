/*
 * Exercises the process-wide LayoutFittedHeights store. It covers built-in estimates for known
 * view names and reported heights that replace them. It also covers a revision that rises once per
 * accepted write and a reset that restores the estimates. Each test resets the shared store first,
 * because its state otherwise carries over between tests.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/LayoutFittedHeights.h"

namespace platform::ui {
namespace {

TEST(LayoutFittedHeights, EstimatesUntilTheRendererReports) {
  auto& heights = LayoutFittedHeights::shared();
  heights.reset();
  for (const char* name :
       {"GridCell", "SectionHeader", "EntityHeaderView", "ActionSupplementaryView",
        "SingleActionHeaderView", "SplitActionHeaderView", "SecondaryActionSupplementaryView",
        "NowPlayingBarView"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(heights.fittedHeight(name));
    EXPECT_GT(*heights.fittedHeight(name), 0.0);
    EXPECT_FALSE(heights.isReported(name));
  }
  // A name with no built-in estimate has no height until one is reported.
  EXPECT_EQ(heights.fittedHeight("Storyboard"), std::nullopt);

  const auto revision = heights.revision();
  // Zero is accepted as a real height, unlike the negative values refused below.
  heights.setFittedHeight("SectionHeader", 0.0);  // a header that fits in nothing
  heights.setFittedHeight("Storyboard", 700.0);
  EXPECT_EQ(heights.fittedHeight("SectionHeader"), 0.0);
  EXPECT_EQ(heights.fittedHeight("Storyboard"), 700.0);
  EXPECT_EQ(heights.revision(), revision + 2);

  heights.reset();
  EXPECT_EQ(heights.fittedHeight("SectionHeader"),
            LayoutFittedHeights::estimatedHeight("SectionHeader"));
  EXPECT_EQ(heights.fittedHeight("Storyboard"), std::nullopt);
}

TEST(LayoutFittedHeights, RefusesHeightsThatCannotBe) {
  auto& heights = LayoutFittedHeights::shared();
  heights.reset();
  heights.setFittedHeight("NowPlayingBarView", 70.0);
  const auto revision = heights.revision();
  // Negative, NaN and infinite heights are dropped without touching the stored 70 or the revision.
  for (double bad : {-1.0, double{NAN}, double{INFINITY}}) {
    heights.setFittedHeight("NowPlayingBarView", bad);
    EXPECT_EQ(heights.fittedHeight("NowPlayingBarView"), 70.0);
  }
  EXPECT_EQ(heights.revision(), revision);
  // Leaves the shared store holding only estimates for whatever test runs next.
  heights.reset();
}

}  // namespace
}  // namespace platform::ui
