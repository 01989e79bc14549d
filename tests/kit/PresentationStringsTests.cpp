#include <gtest/gtest.h>

#include "kit/library/PresentationStrings.h"

namespace hvkit {
namespace {

using platform::ui::StyledString;
using platform::ui::SymbolImage;
using platform::ui::SymbolScale;
using platform::ui::SymbolWeight;
using platform::ui::TextStyle;

TEST(PresentationStrings, UIKitStringsComeFromThePlatformTable) {
  // The tests run in English.
  for (const char* key : {"Search", "Delete", "Clear", "OK", "Cancel", "Done"}) {
    EXPECT_EQ(localizedUIKitStringForKey(key), key);
  }
  EXPECT_EQ(localizedUIKitStringForKey("Not A Button Title"), "Not A Button Title");
}

TEST(PresentationStrings, IconAtSmallScaleThenASpaceAndTheText) {
  const SymbolImage icon{.name = "stopwatch",
                         .scale = SymbolScale::Large,
                         .weight = SymbolWeight::Bold,
                         .textStyle = TextStyle::Caption2};
  struct Case {
    const char* text;
    const char* plain;
  };
  const Case cases[] = {
      {"4 min 5 sec", "[stopwatch] 4 min 5 sec"},
      {"", "[stopwatch] "},
      {"100% %@ %d", "[stopwatch] 100% %@ %d"},  // taken literally, not as a format
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StyledString line = attributedString(c.text, icon);
    EXPECT_EQ(line.plainText(), c.plain);
    ASSERT_EQ(line.runs().size(), 2u);
    EXPECT_EQ(*line.runs()[0].symbol(), icon.withScale(SymbolScale::Small));
    EXPECT_EQ(line.runs()[1].attributes, platform::ui::TextAttributes{});
  }
}

}  // namespace
}  // namespace hvkit
