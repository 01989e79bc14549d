/*
 * Checks the header views built on HVCollectionReusableView. Their two buttons follow the tint
 * adjustment mode, and their margins come from the view controller they are placed under. The
 * prominent title and the media entity header share a bold font that scales with the content size
 * category.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/ui/HVCollectionMediaEntityHeader.h"
#include "kit/ui/HVCollectionProminentTitleReusableView.h"
#include "kit/ui/HVCollectionReusableView.h"
#include "kit/ui/HVCollectionViewElementKind.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/SupplementaryRegistration.h"
#include "platform/ui/ViewController.h"

namespace hvkit {
namespace {

namespace ui = platform::ui;
using Mode = ui::TintAdjustmentMode;

TEST(HVCollectionReusableView, DimmingDisablesBothButtonsUntilItEnds) {
  struct Step {
    Mode mode;
    bool enabled;
  };
  // Dimmed disables both buttons; Normal and Automatic enable them again, and a second dimming
  // after re-enabling disables them again.
  const Step steps[] = {
      {Mode::Dimmed, false},
      {Mode::Normal, true},
      {Mode::Dimmed, false},
      {Mode::Automatic, true},
  };
  auto header = HVCollectionReusableView::make(HVCollectionViewSplitActionHeaderView);
  ASSERT_TRUE(header->primaryButton() && header->secondaryButton());
  for (const auto& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.mode));
    header->setTintAdjustmentMode(step.mode);
    EXPECT_EQ(header->primaryButton()->isEnabled(), step.enabled);
    EXPECT_EQ(header->secondaryButton()->isEnabled(), step.enabled);
  }
}

TEST(HVCollectionReusableView, TakesTheMinimumMarginsOfTheScreenItIsPlacedUnder) {
  struct Case {
    const char* name;
    ui::UserInterfaceSizeClass width;
    double margin;
  };
  const Case cases[] = {
      {"compact", ui::UserInterfaceSizeClass::Compact, 16.0},
      {"regular", ui::UserInterfaceSizeClass::Regular, 20.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen's inherited horizontal size class picks the margin: 16 points when compact, 20
    // when regular.
    auto screen = std::make_shared<ui::ViewController>();
    ui::TraitCollection traits;
    traits.horizontalSizeClass = c.width;
    screen->setInheritedTraitCollection(traits);
    auto header = HVCollectionReusableView::make();
    // Until placed it keeps a view's default margins.
    EXPECT_EQ(header->directionalLayoutMargins(), ui::DirectionalEdgeInsets::all(8.0));
    header->didMoveToViewController(screen);
    EXPECT_EQ(header->directionalLayoutMargins(),
              (ui::DirectionalEdgeInsets{0, c.margin, 0, c.margin}));
    // Moving off the screen keeps the last margins rather than going back to 8.
    header->didMoveToViewController(nullptr);
    EXPECT_EQ(header->directionalLayoutMargins().leading, c.margin);
  }
}

TEST(HVCollectionReusableView, ProminentTitlesAreBoldTitle3ThatFollowsTheTextSize) {
  ui::CollectionView collectionView;
  const ui::SupplementaryRegistration<HVCollectionMediaEntityHeader> registration(
      HVCollectionViewEntityHeaderView, nullptr);
  // The entity header is dequeued through a registration and the title view is made directly. Both
  // are then checked through the base class.
  const auto entity = registration.dequeueConfiguredReusableSupplementary(collectionView, {0, 0});
  const auto title =
      HVCollectionProminentTitleReusableView::make(ui::kCollectionElementKindSectionHeader);
  for (const auto& header : {std::static_pointer_cast<HVCollectionReusableView>(entity),
                             std::static_pointer_cast<HVCollectionReusableView>(title)}) {
    const auto& font = header->textFont();
    EXPECT_EQ(font.weight, ui::Font::Weight::Bold);
    // 20 points is the size at the default text size; an accessibility size must make it larger.
    EXPECT_EQ(font.pointSize(), 20.0);
    EXPECT_GT(font.pointSize(ui::ContentSizeCategory::AccessibilityLarge), 20.0);
    EXPECT_TRUE(header->primaryButton() && header->secondaryButton());
  }
  // The entity header also shows its artwork, once.
  entity->awakeFromNib();
  EXPECT_EQ(entity->artwork()->superview(), entity);
  EXPECT_EQ(entity->subviews().size(), 3u);
}

}  // namespace
}  // namespace hvkit
