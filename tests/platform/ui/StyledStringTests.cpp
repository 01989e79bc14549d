/*
 * Checks how StyledString splits content into runs of text or symbol images with their attributes.
 * It covers when neighbouring runs merge, what plainText renders and what equality compares, along
 * with the setters of SymbolImage that return copies.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Color.h"
#include "platform/ui/StyledString.h"

namespace platform::ui {
namespace {

using graphics::Color;

const SymbolImage kPlay{.name = "play.fill"};

TEST(StyledString, RunsHoldTextAndSymbolsWithTheirAttributes) {
  const TextAttributes grey{.color = Color::systemGray2(), .textStyle = TextStyle::Footnote};
  StyledString title("Song");
  title.append(" ");
  // The space joins "Song" in one run with default attributes; the symbol then starts a second run
  // of its own.
  title.append(SymbolImage{.name = "e.square.fill", .weight = SymbolWeight::Medium}, grey);

  ASSERT_EQ(title.runs().size(), 2u);
  ASSERT_NE(title.runs()[0].text(), nullptr);
  EXPECT_EQ(*title.runs()[0].text(), "Song ");
  EXPECT_EQ(title.runs()[0].attributes, TextAttributes{});
  EXPECT_EQ(title.runs()[0].symbol(), nullptr);

  const StyledRun& marker = title.runs()[1];
  ASSERT_TRUE(marker.isSymbol());
  EXPECT_EQ(marker.text(), nullptr);
  EXPECT_EQ(marker.symbol()->name, "e.square.fill");
  EXPECT_EQ(marker.symbol()->weight, SymbolWeight::Medium);
  EXPECT_EQ(marker.symbol()->scale, SymbolScale::Default);
  EXPECT_EQ(marker.attributes, grey);
  // plainText renders a symbol as its name in square brackets.
  EXPECT_EQ(title.plainText(), "Song [e.square.fill]");
}

TEST(StyledString, TextRunsMergeOnlyWhenTheyLookAlike) {
  const TextAttributes green{.color = Color::systemGreen()};
  struct Case {
    const char* name;
    StyledString built;
    std::size_t runs;
    const char* plain;
  };
  // Text merges only with an adjacent text run of equal attributes. Empty text adds no run, and
  // symbol runs never merge, so a, symbol, b stays three runs.
  const Case cases[] = {
      {"same attributes merge", StyledString("a").append("b").append("c"), 1, "abc"},
      {"different colour splits", StyledString("a").append("b", green), 2, "ab"},
      {"empty text adds nothing", StyledString("").append("").append("x").append(""), 1, "x"},
      {"a symbol separates text", StyledString("a").append(kPlay).append("b"), 3, "a[play.fill]b"},
      {"symbols never merge", StyledString(kPlay).append(kPlay), 2, "[play.fill][play.fill]"},
      {"appended strings merge at the seam",
       StyledString("4:05", green).append(StyledString(" left", green)), 1, "4:05 left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.built.runs().size(), c.runs);
    EXPECT_EQ(c.built.plainText(), c.plain);
  }
}

TEST(StyledString, EqualityFollowsWhatIsDrawn) {
  EXPECT_EQ(StyledString("ab"), StyledString("a").append("b"));
  EXPECT_NE(StyledString("ab"), StyledString("a").append("b", {.textStyle = TextStyle::Body}));
  EXPECT_NE(StyledString(kPlay), StyledString(kPlay.withScale(SymbolScale::Small)));
  // Equal plain text is not enough: a symbol differs from text spelling its bracketed name, and
  // two symbols differing only in scale are not equal.
  EXPECT_NE(StyledString(kPlay), StyledString("[play.fill]"));

  EXPECT_TRUE(StyledString().empty());
  EXPECT_TRUE(StyledString("").empty());
  EXPECT_EQ(StyledString(""), StyledString());
  EXPECT_FALSE(StyledString(kPlay).empty());
}

TEST(StyledString, AppendingItselfDoublesIt) {
  StyledString line(kPlay);
  line.append(" 12x");
  // Appending a string to itself must use its runs as they were before the call. Two runs become
  // four, because the seam puts the text " 12x" next to a symbol and nothing merges.
  line.append(line);
  EXPECT_EQ(line.plainText(), "[play.fill] 12x[play.fill] 12x");
  EXPECT_EQ(line.runs().size(), 4u);
}

TEST(SymbolImage, ConfigurationCopiesLeaveTheOriginal) {
  const SymbolImage star{.name = "star.fill", .textStyle = TextStyle::Caption2};
  const SymbolImage small = star.withScale(SymbolScale::Small).withWeight(SymbolWeight::Bold);
  EXPECT_EQ(small.name, "star.fill");
  EXPECT_EQ(small.scale, SymbolScale::Small);
  EXPECT_EQ(small.weight, SymbolWeight::Bold);
  EXPECT_EQ(small.textStyle, TextStyle::Caption2);
  EXPECT_EQ(star.scale, SymbolScale::Default);
  // withTextStyle can also clear the text style.
  EXPECT_EQ(star.withTextStyle(std::nullopt).textStyle, std::nullopt);
}

}  // namespace
}  // namespace platform::ui
