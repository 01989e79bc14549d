/*
 * Tests the layout engine by laying out grids, boundary supplementary items, sideways-scrolling
 * groups and list sections in a given environment, then reading back frames, estimated-height
 * flags and content size. Each test builds a LayoutEnvironment and describes its sections with
 * LayoutSection, LayoutGroup and LayoutDimension. It then calls layout with one item count per
 * section. The expected numbers are derived by hand from the container width, safe-area insets,
 * margins and spacing, so any change in how these are subtracted shows up directly in the frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CollectionLayout.h"

namespace platform::ui {
namespace {

using graphics::Point;
using graphics::Rect;
using graphics::Size;

// The height is fixed at 800, and only the leading and trailing minimum margins are set, since
// those are what the grid widths depend on.
LayoutEnvironment environment(double width, EdgeInsets safeArea = {}, double minimumMargin = 16.0) {
  LayoutEnvironment env;
  env.containerSize = {width, 800.0};
  env.safeAreaInsets = safeArea;
  env.systemMinimumLayoutMargins = {0.0, minimumMargin, 0.0, minimumMargin};
  return env;
}

// A grid as the browse screens build it: n items of width d per full-width row, 8 points
// apart, rows 16 apart, inset by the minimum margins from the safe area.
LayoutSection gridSection(const LayoutEnvironment& env, std::size_t columns) {
  const double spacing = 8.0;
  // For phone portrait with two columns: (390 - 16 - 16 - 8) / 2 = 175.
  const double d =
      (env.safeAreaWidth() - env.systemMinimumLayoutMargins.leading -
       env.systemMinimumLayoutMargins.trailing - spacing * static_cast<double>(columns - 1)) /
      static_cast<double>(columns);
  // Items get a fixed width and an estimated height 48 points taller, so the tests expect rows of
  // d + 48 flagged as estimated.
  const LayoutSize itemSize{LayoutDimension::absolute(d), LayoutDimension::estimated(d + 48.0)};
  auto section = LayoutSection::withGroup(LayoutGroup::horizontal(
      {LayoutDimension::fractionalWidth(1.0), itemSize.height}, itemSize, columns, spacing));
  section.interGroupSpacing = 16.0;
  section.contentInsets = env.systemMinimumLayoutMargins;
  section.contentInsetsReference = ContentInsetsReference::SafeArea;
  section.supplementaryContentInsetsReference = ContentInsetsReference::SafeArea;
  return section;
}

TEST(CollectionLayout, GridItemsShareTheSafeAreaLessMarginsAndSpacing) {
  struct Case {
    const char* name;
    LayoutEnvironment env;
    std::size_t columns;
    double itemWidth;
    double firstX;
  };
  // In landscape, the safe area is 844 - 47 - 47 = 750 wide, each item is (750 - 32 - 24) / 4 =
  // 173.5, and the first starts at 47 + 16 = 63.
  const Case cases[] = {
      {"phone portrait", environment(390.0), 2, 175.0, 16.0},
      {"phone landscape inside the notch insets", environment(844.0, {0, 47, 21, 47}), 4, 173.5,
       63.0},
      {"pad full screen landscape", environment(1194.0, {}, 20.0), 6, (1194.0 - 40 - 40) / 6, 20.0},
      {"pad split view", environment(507.0, {}, 16.0), 3, (507.0 - 32 - 16) / 3, 16.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CollectionLayout layout(gridSection(c.env, c.columns));
    // One item more than the number of columns forces a second row.
    const auto geometry = layout.layout({c.columns + 1}, c.env);
    const double rowHeight = c.itemWidth + 48.0;
    for (std::size_t i = 0; i <= c.columns; ++i) {
      const auto* item = geometry.item({0, i});
      ASSERT_NE(item, nullptr);
      EXPECT_DOUBLE_EQ(item->frame.size.width, c.itemWidth);
      EXPECT_DOUBLE_EQ(item->frame.size.height, rowHeight);
      EXPECT_TRUE(item->estimatedHeight);
      const double column = static_cast<double>(i % c.columns);
      EXPECT_DOUBLE_EQ(item->frame.origin.x, c.firstX + column * (c.itemWidth + 8.0));
      // The extra item wraps onto a second row 16 points below.
      EXPECT_DOUBLE_EQ(item->frame.origin.y, i < c.columns ? 0.0 : rowHeight + 16.0);
    }
    // The last item of the first row ends at the trailing margin.
    const auto* last = geometry.item({0, c.columns - 1});
    // The tolerance absorbs rounding from the division into columns.
    EXPECT_NEAR(last->frame.maxX(),
                c.env.containerSize.width - c.env.safeAreaInsets.right -
                    c.env.systemMinimumLayoutMargins.trailing,
                1e-9);
    EXPECT_DOUBLE_EQ(geometry.contentSize.height, 2 * rowHeight + 16.0);
  }
}

TEST(CollectionLayout, HeadersTakeRoomInTheFlowAndMoveByTheirOffset) {
  const auto env = environment(390.0);
  auto section = gridSection(env, 2);
  section.boundarySupplementaryItems = {
      LayoutBoundarySupplementaryItem::make(
          {LayoutDimension::fractionalWidth(1.0), LayoutDimension::estimated(60.0)}, "Actions",
          LayoutBoundarySupplementaryItem::Alignment::Top, {0.0, -8.0}),
      LayoutBoundarySupplementaryItem::make(
          {LayoutDimension::fractionalWidth(1.0), LayoutDimension::absolute(30.0)}, "Title"),
      LayoutBoundarySupplementaryItem::make(
          {LayoutDimension::fractionalWidth(0.5), LayoutDimension::absolute(20.0)}, "Footer",
          LayoutBoundarySupplementaryItem::Alignment::Bottom),
  };
  section.contentInsets.top = 4.0;
  const CollectionLayout layout([&](std::size_t, const LayoutEnvironment&) { return section; },
                                10.0);
  const auto geometry = layout.layout({2, 1}, env);
  const double row = 175.0 + 48.0;

  struct Case {
    const char* kind;
    std::size_t section;
    Rect frame;
    bool estimated;
  };
  // Actions takes 60 points in the flow though it is drawn 8 higher, and Title takes 30 below it.
  // The top inset of 4 puts the items at 94, the 20-point footer follows the row, and 10 points of
  // section spacing close the section.
  const double second = 60 + 30 + 4 + row + 20 + 10;  // where section 1 begins
  // The boundary items are expected at x 0, spanning their fraction of the full 390 width rather
  // than being inset by the section's 16-point sides; the half-width footer is therefore 195 wide.
  const Case cases[] = {
      {"Actions", 0, {{0, -8}, {390, 60}}, true},
      {"Title", 0, {{0, 60}, {390, 30}}, false},
      {"Footer", 0, {{0, 94 + row}, {195, 20}}, false},
      {"Actions", 1, {{0, second - 8}, {390, 60}}, true},
      {"Title", 1, {{0, second + 60}, {390, 30}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.section));
    const auto* header = geometry.supplementary(c.kind, {c.section, 0});
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame, c.frame);
    EXPECT_EQ(header->estimatedHeight, c.estimated);
  }
  EXPECT_DOUBLE_EQ(geometry.item({0, 0})->frame.origin.y, 94.0);
  EXPECT_DOUBLE_EQ(geometry.item({1, 0})->frame.origin.y, second + 94.0);
  // Only two sections are laid out, so section 2 has no header.
  EXPECT_EQ(geometry.supplementary("Actions", {2, 0}), nullptr);
}

TEST(CollectionLayout, SidewaysRowsStackItemsInColumnsThatScrollAcross) {
  // Three rows of 60 points per column, columns 200 wide and 12 apart.
  const auto env = environment(390.0);
  auto section = LayoutSection::withGroup(LayoutGroup::vertical(
      {LayoutDimension::absolute(200.0), LayoutDimension::absolute(180.0)},
      {LayoutDimension::absolute(200.0), LayoutDimension::absolute(60.0)}, 3));
  // With orthogonal scrolling, each group becomes a column placed beside the previous one instead
  // of below it: x = 16, then 16 + 200 + 12 = 228, then 228 + 212 = 440.
  section.orthogonalScrollingBehavior = OrthogonalScrollingBehavior::ContinuousGroupLeadingBoundary;
  section.interGroupSpacing = 12.0;
  section.contentInsets = {0, 16, 0, 16};
  const auto geometry = CollectionLayout(section).layout({7}, env);
  struct Case {
    std::size_t item;
    Point origin;
  };
  const Case cases[] = {
      {0, {16, 0}}, {2, {16, 120}}, {3, {228, 0}}, {5, {228, 120}}, {6, {440, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(geometry.item({0, c.item})->frame, (Rect{c.origin, {200, 60}}));
  }
  EXPECT_DOUBLE_EQ(geometry.contentSize.height, 180.0);  // one row of columns
}

TEST(CollectionLayout, GroupsWithoutCountRepeatTheItemWhileItFits) {
  const auto env = environment(390.0);
  auto section = LayoutSection::withGroup(LayoutGroup::horizontal(
      {LayoutDimension::fractionalWidth(1.0), LayoutDimension::absolute(100.0)},
      {LayoutDimension::absolute(100.0), LayoutDimension::fractionalHeight(1.0)}, std::nullopt,
      10.0));
  // With no inset reference and no insets set, rows start at x 0.
  section.contentInsetsReference = ContentInsetsReference::None;
  const auto geometry = CollectionLayout(section).layout({4}, env);
  // (390 + 10) / 110 = 3 per row.
  EXPECT_EQ(geometry.item({0, 2})->frame, (Rect{{220, 0}, {100, 100}}));
  EXPECT_EQ(geometry.item({0, 3})->frame, (Rect{{0, 100}, {100, 100}}));
  // Both dimensions resolve to absolute sizes here, so no item is flagged estimated.
  EXPECT_FALSE(geometry.item({0, 0})->estimatedHeight);
}

TEST(CollectionLayout, InsetsAreMeasuredFromTheirReference) {
  // The safe area is 30 on the left and 10 on the right; the directional margins are 20 leading
  // and 40 trailing.
  auto env = environment(400.0, {0, 30, 0, 10});
  env.layoutMargins = {0, 20, 0, 40};
  struct Case {
    ContentInsetsReference reference;
    double x;
    double width;
  };
  // Each case adds the 5-point insets to its reference. None gives x 5 and width 400 - 10 = 390.
  // SafeArea gives 30 + 5 and 400 - 40 - 10 = 350. LayoutMargins gives 20 + 5 and 400 - 60 - 10 =
  // 330. Automatic resolves like SafeArea here.
  const Case cases[] = {
      {ContentInsetsReference::None, 5, 390},
      {ContentInsetsReference::SafeArea, 35, 350},
      {ContentInsetsReference::Automatic, 35, 350},
      {ContentInsetsReference::LayoutMargins, 25, 330},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reference));
    auto section = LayoutSection::withGroup(LayoutGroup::horizontal(
        {LayoutDimension::fractionalWidth(1.0), LayoutDimension::absolute(10.0)},
        {LayoutDimension::fractionalWidth(1.0), LayoutDimension::absolute(10.0)}, 1));
    section.contentInsets = {0, 5, 0, 5};
    section.contentInsetsReference = c.reference;
    const auto frame = CollectionLayout(section).layout({1}, env).item({0, 0})->frame;
    EXPECT_DOUBLE_EQ(frame.origin.x, c.x);
    EXPECT_DOUBLE_EQ(frame.size.width, c.width);
  }
}

TEST(CollectionLayout, ListSectionsHaveFullWidthRowsAndOptionalHeaders) {
  const auto env = environment(390.0, {0, 0, 34, 0});
  ListConfiguration plain;
  plain.headerMode = ListConfiguration::HeaderMode::Supplementary;
  plain.headerTopPadding = 0.0;
  const auto withHeaders = CollectionLayout::list(plain)->layout({2, 1}, env);
  const auto* header = withHeaders.supplementary(kCollectionElementKindSectionHeader, {1, 0});
  ASSERT_NE(header, nullptr);
  // Section 0 is a 44-point header plus two 44-point rows, so section 1's header starts at 44 + 88
  // = 132, with no gap between sections.
  EXPECT_EQ(header->frame, (Rect{{0, 44 + 88}, {390, 44}}));
  EXPECT_EQ(withHeaders.item({0, 1})->frame, (Rect{{0, 88}, {390, 44}}));
  EXPECT_TRUE(withHeaders.item({0, 1})->estimatedHeight);

  plain.headerTopPadding = 22.0;
  const auto padded = CollectionLayout::list(plain)->layout({1}, env);
  // The top padding sits above the header and moves it from 0 to 22.
  EXPECT_DOUBLE_EQ(
      padded.supplementary(kCollectionElementKindSectionHeader, {0, 0})->frame.origin.y, 22.0);

  ListConfiguration none;
  const auto bare = CollectionLayout::list(none)->layout({2, 1}, env);
  EXPECT_EQ(bare.supplementary(kCollectionElementKindSectionHeader, {0, 0}), nullptr);
  // Without headers, section 0's two rows fill 0 to 88, and section 1 starts directly after.
  EXPECT_EQ(bare.item({1, 0})->frame, (Rect{{0, 88}, {390, 44}}));
}

TEST(CollectionLayout, WholeLayoutItemsAndSpacingFrameTheSections) {
  const auto env = environment(390.0);
  ListConfiguration list;
  const CollectionLayout layout(
      [&](std::size_t, const LayoutEnvironment& e) { return LayoutSection::list(list, e); }, 5.0,
      {LayoutBoundarySupplementaryItem::make(
          {LayoutDimension::fractionalWidth(1.0), LayoutDimension::absolute(100.0)}, "Entity")});
  // The layout-wide Entity item precedes section 0, and 5 points of spacing separate each pair of
  // neighbouring sections.
  const auto geometry = layout.layout({1, 0, 1}, env);
  EXPECT_EQ(geometry.supplementary("Entity", {0, 0})->frame, (Rect{{0, 0}, {390, 100}}));
  EXPECT_DOUBLE_EQ(geometry.item({0, 0})->frame.origin.y, 100.0);
  // An empty section still takes the spacing on both sides.
  EXPECT_DOUBLE_EQ(geometry.item({2, 0})->frame.origin.y, 100.0 + 44 + 5 + 5);
  EXPECT_DOUBLE_EQ(geometry.contentSize.height, 100.0 + 44 + 5 + 5 + 44);
  // With no sections, the content is as wide as the container and has no height.
  EXPECT_EQ(CollectionLayout(LayoutSection{}).layout({}, env).contentSize, (Size{390, 0}));
}

}  // namespace
}  // namespace platform::ui
