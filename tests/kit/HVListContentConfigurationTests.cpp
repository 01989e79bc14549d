/*
 * Tests for the kit's list styling. The separator rule shows a top line only on rows after the
 * first of each section and never a bottom line, and it is checked both through the layout
 * configuration and through the item separator handler. The list layout is plain, with one
 * supplementary header per section. The three row content configurations share fonts, colours and
 * padding but differ in line count and image. Fitted heights reserve the 48-point image height,
 * and sideways rows stay on one line.
 */
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/HVListContentConfiguration.h"
#include "platform/ui/CollectionLayout.h"
#include "platform/ui/LayoutSection.h"
#include "platform/ui/TextMeasureEstimator.h"

namespace hvkit {
namespace {

namespace ui = platform::ui;
using platform::graphics::Color;
using Separators = ui::ListConfiguration::Separators;

TEST(HVListContentConfiguration, OnlyRowsAfterTheFirstOfASectionHaveALineAbove) {
  struct Case {
    const char* name;
    std::vector<std::size_t> sectionSizes;
  };
  // The cases cover a one-row section, a multi-row section and several sections of different
  // sizes, so the rule must restart at each section's first row.
  const Case cases[] = {
      {"one section of one row", {1}},
      {"one section of several rows", {4}},
      {"several sections", {3, 1, 2}},
  };
  const auto configuration = HVListContentConfiguration::layoutListConfiguration();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t section = 0; section < c.sectionSizes.size(); ++section) {
      for (std::size_t item = 0; item < c.sectionSizes[section]; ++item) {
        SCOPED_TRACE(testing::Message() << "row " << section << "." << item);
        // The first flag is set only for rows whose item index is not 0, and the second is always
        // false; for sizes {3, 1, 2}, rows 0.0, 1.0 and 2.0 get no line while 0.1, 0.2 and 2.1 get
        // one.
        const Separators expected{item != 0, false};
        // The section's row count is passed as well, yet the expected result depends only on the
        // item index.
        EXPECT_EQ(configuration.separatorsForItem({section, item}, c.sectionSizes[section]),
                  expected);
      }
    }
  }
}

TEST(HVListContentConfiguration, SeparatorRuleOverridesWhateverDefaultItIsGiven) {
  using Visibility = ui::ListSeparatorConfiguration::Visibility;
  const auto handler = HVListContentConfiguration::itemSeparatorHandler();
  // Feeding in each of the three incoming visibilities and getting the same answer shows the
  // handler overrides the defaults instead of merging with them.
  for (const auto given : {Visibility::Automatic, Visibility::Visible, Visibility::Hidden}) {
    ui::ListSeparatorConfiguration defaults;
    defaults.topSeparatorVisibility = given;
    defaults.bottomSeparatorVisibility = given;
    defaults.color = Color::secondaryLabel();
    // Both rows are in section 2, so the difference between item 0 and item 5 comes from the item
    // index alone.
    const auto first = handler({2, 0}, defaults);
    const auto later = handler({2, 5}, defaults);
    EXPECT_EQ(first.topSeparatorVisibility, Visibility::Hidden);
    EXPECT_EQ(later.topSeparatorVisibility, Visibility::Visible);
    EXPECT_EQ(first.bottomSeparatorVisibility, Visibility::Hidden);
    EXPECT_EQ(later.bottomSeparatorVisibility, Visibility::Hidden);
    // The colour is left to the caller.
    EXPECT_EQ(later.color, defaults.color);
  }
}

TEST(HVListContentConfiguration, ListLayoutIsPlainWithHeadersFromTheSection) {
  const auto configuration = HVListContentConfiguration::layoutListConfiguration();
  EXPECT_EQ(configuration.appearance, ui::ListConfiguration::Appearance::Plain);
  EXPECT_EQ(configuration.headerMode, ui::ListConfiguration::HeaderMode::Supplementary);
  // Building a real list section from the configuration shows that Supplementary header mode
  // yields exactly one boundary item, and that it is a section header.
  const auto section = ui::LayoutSection::list(configuration, {});
  ASSERT_EQ(section.boundarySupplementaryItems.size(), 1u);
  EXPECT_EQ(section.boundarySupplementaryItems.front().elementKind,
            ui::kCollectionElementKindSectionHeader);
}

TEST(HVListContentConfiguration, RowContentFontsColoursAndImage) {
  // The expected title text style, the line count shared by both labels, and whether image
  // properties are set.
  struct Case {
    const char* name;
    ui::ListContentConfiguration configuration;
    ui::TextStyle textStyle;
    int lines;
    bool image;
  };
  // List rows expect 0 lines and both other rows expect 1; only the grid item footer uses
  // Subheadline for its title and reserves no image space.
  const Case cases[] = {
      {"list row", HVListContentConfiguration::listContentConfiguration(), ui::TextStyle::Callout,
       0, true},
      {"sideways row", HVListContentConfiguration::orthogonalListContentConfiguration(),
       ui::TextStyle::Callout, 1, true},
      {"grid item footer", HVListContentConfiguration::gridItemFooterContentConfiguration(),
       ui::TextStyle::Subheadline, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& row = c.configuration;
    EXPECT_EQ(row.textProperties.font, ui::Font::preferredFont(c.textStyle));
    EXPECT_EQ(row.textProperties.color, Color::label());
    EXPECT_EQ(row.textProperties.numberOfLines, c.lines);
    // The secondary text uses Subheadline and the secondary label colour in all three
    // configurations.
    EXPECT_EQ(row.secondaryTextProperties.font,
              ui::Font::preferredFont(ui::TextStyle::Subheadline));
    EXPECT_EQ(row.secondaryTextProperties.color, Color::secondaryLabel());
    EXPECT_EQ(row.secondaryTextProperties.numberOfLines, c.lines);
    EXPECT_EQ(row.textToSecondaryTextVerticalPadding, 4.0);
    if (c.image) {
      EXPECT_EQ(row.imageProperties.reservedLayoutSize, (platform::graphics::Size{48, 48}));
      EXPECT_EQ(row.imageProperties.maximumSize, (platform::graphics::Size{48, 48}));
      EXPECT_EQ(row.imageProperties.cornerRadius, 4.0);
      EXPECT_EQ(row.imageProperties.tintColor, Color::tertiaryLabel());
      EXPECT_EQ(row.imageToTextPadding, 12.0);
    } else {
      // With no image, the reserved layout size must be the default empty Size.
      EXPECT_EQ(row.imageProperties.reservedLayoutSize, (platform::graphics::Size{}));
    }
  }
}

TEST(HVListContentConfiguration, RowsKeepRoomForTheArtworkAndSidewaysRowsStayOnOneLine) {
  const ui::TextMeasureEstimator measurer;
  const std::string longTitle =
      "A rather long song title that wraps over more than one line in a narrow list";

  // Short texts: the 48-point image sets the height even without an image.
  auto row = HVListContentConfiguration::listContentConfiguration();
  row.text = ui::StyledString("Song");
  row.secondaryText = ui::StyledString("Artist");
  // Only the vertical layout margins are added to the content height.
  const double margins = row.directionalLayoutMargins.top + row.directionalLayoutMargins.bottom;
  // "Song" over "Artist" is shorter than the image, so a width of 320 gives the 48-point reserved
  // image height plus the margins, even though no image is set.
  EXPECT_DOUBLE_EQ(row.fittedHeight(320.0, measurer), 48.0 + margins);

  // A long title wraps in a list row but not in a sideways row.
  row.text = ui::StyledString(longTitle);
  auto sideways = HVListContentConfiguration::orthogonalListContentConfiguration();
  sideways.text = row.text;
  sideways.secondaryText = row.secondaryText;
  // At the same width of 320, the long title wraps in the list row but is held to one line in the
  // sideways row, so the list row must be strictly taller.
  EXPECT_GT(row.fittedHeight(320.0, measurer), sideways.fittedHeight(320.0, measurer));
}

}  // namespace
}  // namespace hvkit
