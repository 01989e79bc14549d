/*
 * Tests for the grid cell and its artwork view. Highlight changes set the artwork's alpha and
 * scale, and they record one animation only when the state actually changes. Registration dequeues
 * a configured cell that has three subviews in a fixed order and zero content margins. The
 * artwork's scale setter reads 1.0 after values that cannot be drawn. The animation test drains
 * the recorded animations before each check, so each step counts only its own.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/HVCollectionViewGridCell.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CellRegistration.h"
#include "platform/ui/CollectionView.h"

namespace hvkit {
namespace {

namespace ui = platform::ui;

struct Look {
  double alpha;
  double scale;
};

TEST(HVCollectionViewGridCell, HighlightChangesAnimateTheArtwork) {
  // One call to setHighlighted: the state it passes, whether that call should record an animation,
  // and the artwork look that must follow.
  struct Step {
    bool highlighted;
    bool animates;
    Look look;
  };
  // Pressing, holding (no change), releasing, releasing again (no change).
  const Step steps[] = {
      {true, true, {0.5, 0.92}},
      {true, false, {0.5, 0.92}},
      {false, true, {1.0, 1.0}},
      {false, false, {1.0, 1.0}},
  };
  auto cell = HVCollectionViewGridCell::make("GridCell");
  // Discards anything recorded while the cell was made, so the first step sees only the animation
  // its own setHighlighted produced.
  ui::Animation::takeRecorded();
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "highlighted " << step.highlighted);
    cell->setHighlighted(step.highlighted);
    EXPECT_EQ(cell->isHighlighted(), step.highlighted);
    EXPECT_EQ(cell->artwork()->alpha(), step.look.alpha);
    EXPECT_EQ(cell->artwork()->scale(), step.look.scale);
    // takeRecorded also empties the record, so repeated steps with no state change expect an empty
    // list here.
    const auto records = ui::Animation::takeRecorded();
    if (!step.animates) {
      EXPECT_TRUE(records.empty());
      continue;
    }
    // Exactly one animation block per real change; alpha and scale are both changed inside it
    // rather than in two blocks.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().duration, 0.1);
    std::vector<std::string> properties;
    for (const auto& change : records.front().changes) {
      // Each change holds a weak reference to its view; locking it lets the test compare it with
      // the artwork's shared pointer.
      EXPECT_EQ(change.view.lock(), cell->artwork());
      properties.push_back(change.property);
    }
    // The scale is expected to appear as a "transform" change, and alpha must come before it.
    EXPECT_EQ(properties, (std::vector<std::string>{"alpha", "transform"}));
  }
}

TEST(HVCollectionViewGridCell, RegistrationMakesACellWithItsViewsAndNoContentMargins) {
  ui::CollectionView collectionView;
  const ui::CellRegistration<HVCollectionViewGridCell, std::string> registration(
      "GridCell", [](HVCollectionViewGridCell& cell, ui::IndexPath, const std::string& title) {
        cell.textLabel()->setText(ui::StyledString(title));
      });
  // Index path {0, 0} and the item "Blue" reach the registration's handler, which puts the title
  // into the text label.
  const auto cell = registration.dequeueConfiguredReusableCell(collectionView, {0, 0}, "Blue");
  EXPECT_EQ(cell->reuseIdentifier(), "GridCell");
  EXPECT_EQ(cell->contentViewLayoutMargins(), ui::DirectionalEdgeInsets{});
  const std::vector<std::shared_ptr<ui::View>> expected{cell->artwork(), cell->textLabel(),
                                                        cell->secondaryTextLabel()};
  // The subviews must be exactly these three in this order: artwork, title label, secondary label.
  EXPECT_EQ(cell->subviews(), expected);
  EXPECT_EQ(cell->textLabel()->text().plainText(), "Blue");
  EXPECT_EQ(cell->textLabel()->numberOfLines(), 1);
  EXPECT_EQ(cell->secondaryTextLabel()->textColor(), platform::graphics::Color::secondaryLabel());

  // Waking twice adds nothing twice.
  cell->awakeFromNib();
  // A second awakeFromNib must leave the same three subviews, so view setup has to guard against
  // running twice.
  EXPECT_EQ(cell->subviews(), expected);
}

TEST(HVArtworkView, ScaleRefusesValuesThatCannotBeDrawn) {
  HVArtworkView artwork;
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
    artwork.setScale(bad);
    // Zero, negative, infinite and NaN scales each leave the scale reading 1.0.
    EXPECT_EQ(artwork.scale(), 1.0);
  }
  artwork.setScale(0.92);
  EXPECT_EQ(artwork.scale(), 0.92);
}

}  // namespace
}  // namespace hvkit
