/*
 * Checks two presentation helpers: localized UIKit button titles, which follow the locale set by
 * ScopedLocale, and a styled line built from a symbol run followed by a text run.
 */
#include <gtest/gtest.h>

#include "kit/library/PresentationStrings.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace hvkit {
namespace {

using platform::ui::StyledString;
using platform::ui::SymbolImage;
using platform::ui::SymbolScale;
using platform::ui::SymbolWeight;
using platform::ui::TextStyle;

TEST(PresentationStrings, UIKitStringsFollowTheUserLanguage) {
  struct Case {
    const char* key;
    const char* english;
    const char* german;
  };
  // An unknown key comes back as itself in both languages.
  const Case cases[] = {
      {"Search", "Search", "Suchen"},
      {"Delete", "Delete", "Löschen"},
      {"Clear", "Clear", "Löschen"},
      {"OK", "OK", "OK"},
      {"Cancel", "Cancel", "Abbrechen"},
      {"Done", "Done", "Fertig"},
      {"Not A Title", "Not A Title", "Not A Title"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    {
      const platform::foundation::ScopedLocale locale("en_GB");
      EXPECT_EQ(localizedUIKitStringForKey(c.key), c.english);
    }
    const platform::foundation::ScopedLocale locale("de_DE");
    EXPECT_EQ(localizedUIKitStringForKey(c.key), c.german);
  }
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
    // The symbol appears in plain text as its bracketed name, followed by one space and the text
    // as given.
    EXPECT_EQ(line.plainText(), c.plain);
    ASSERT_EQ(line.runs().size(), 2u);
    // The symbol keeps its name, weight and text style, and only its scale is forced to Small.
    EXPECT_EQ(*line.runs()[0].symbol(), icon.withScale(SymbolScale::Small));
    // The text run carries default attributes.
    EXPECT_EQ(line.runs()[1].attributes, platform::ui::TextAttributes{});
  }
}

}  // namespace
}  // namespace hvkit
