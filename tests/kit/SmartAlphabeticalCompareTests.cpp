/*
 * Checks the title comparison used for alphabetical sorting, and the test for names that do not
 * begin with a letter. Names starting with a letter of any script come before all others. Within
 * each group the locale's order applies, ignoring case and leading punctuation, and numbers
 * compare by value. ScopedLocale fixes en_US so that results do not depend on the machine.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/library/SmartAlphabeticalCompare.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace hvkit {
namespace {

using platform::foundation::ScopedLocale;

TEST(SmartAlphabeticalCompare, LettersFirstThenTheLocalizedOrder) {
  ScopedLocale english("en_US");
  struct Case {
    std::string_view a, b;
    std::weak_ordering expected;
  };
  const Case cases[] = {
      {"Beatles", "10cc", std::weak_ordering::less},
      {"10cc", "2 Unlimited", std::weak_ordering::greater},  // both numerals: 2 before 10
      {"...And Then", "Abba", std::weak_ordering::greater},  // "And Then" after "Abba"
      {"...And Then", "And Then", std::weak_ordering::equivalent},
      {"", "Zz", std::weak_ordering::greater},  // "" is "~", a non-letter
      {"...", "Zz", std::weak_ordering::greater},
      {"", "...", std::weak_ordering::equivalent},
      {"?", "Zz", std::weak_ordering::greater},  // the key of a missing name
      {"the beatles", "The Beatles", std::weak_ordering::equivalent},
      {"Élan", "Zebra", std::weak_ordering::less},
      {"Мумий Тролль", "1000 Homo DJs", std::weak_ordering::less},  // any script's letters
      {"東京事変", "$uicideboy$", std::weak_ordering::less},
      {" Leading Space", "Zz", std::weak_ordering::greater},  // whitespace is not a letter
      {"\xFF\xFE", "Zz", std::weak_ordering::greater},        // ill-formed: U+FFFD, a symbol
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(smartAlphabeticalCompare(c.a, c.b), c.expected);
    // Swapping the arguments must reverse the result: 0 <=> less gives greater, and equivalent
    // stays equivalent.
    EXPECT_EQ(smartAlphabeticalCompare(c.b, c.a), 0 <=> c.expected);
  }
}

TEST(SmartAlphabeticalCompare, SortsAMixedListIntoTheExpectedOrder) {
  ScopedLocale english("en_US");
  std::vector<std::string> titles = {"10cc",  "",  "abba",   "\"Heroes\"", "2 Unlimited",
                                     "Ñandú", "?", "Zz Top", "(Untitled)", "Beatles"};
  std::stable_sort(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
    // Turns the weak ordering into the strict less-than that stable_sort needs.
    return smartAlphabeticalCompare(a, b) < 0;
  });
  // "" and "?" both read as "~": equivalent, so the stable sort keeps their input order.
  const std::vector<std::string> expected = {"abba",        "Beatles", "\"Heroes\"", "Ñandú",
                                             "(Untitled)",  "Zz Top",  "",           "?",
                                             "2 Unlimited", "10cc"};
  // Quotes and brackets are skipped, so the letter group reads Heroes and Untitled, and Ñandú
  // falls among the N words.
  EXPECT_EQ(titles, expected);
}

TEST(StringBeginsWithNumeral, EverythingButALetterCounts) {
  struct Case {
    std::string_view text;
    bool expected;
  };
  // Only an empty string or a leading letter gives false. Digits of any script, symbols,
  // whitespace, emoji and an ill-formed byte all give true.
  const Case cases[] = {
      {"", false},    {"Abba", false}, {"école", false}, {"Ωmega", false}, {"あ", false},
      {"10cc", true}, {"~", true},     {"?", true},      {" a", true},     {"٣", true},
      {"😀 x", true},  {"(a)", true},   {"\xFF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stringBeginsWithNumeral(c.text), c.expected);
  }
}

}  // namespace
}  // namespace hvkit
