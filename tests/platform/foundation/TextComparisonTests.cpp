#include <compare>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextComparison.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::foundation {
namespace {

TEST(TextComparison, StandardCompareIsCaseInsensitiveAndNumeric) {
  ScopedLocale english("en_US");
  struct Case {
    std::string_view a, b;
    std::weak_ordering expected;
  };
  // In Track 2 against Track 10 the digits compare as the numbers 2 and 10, not as the characters
  // 2 and 1.
  const Case cases[] = {
      {"Track 2", "Track 10", std::weak_ordering::less},
      {"2 Unlimited", "10cc", std::weak_ordering::less},
      {"abc", "ABC", std::weak_ordering::equivalent},
      {"Abba", "And Then", std::weak_ordering::less},
      {"élan", "zebra", std::weak_ordering::less},
      {"resume", "résumé", std::weak_ordering::less},  // accents still count
      {"b", "A", std::weak_ordering::greater},
      {"", "a", std::weak_ordering::less},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(localizedStandardCompare(c.a, c.b), c.expected);
    // The order must be antisymmetric, or sorting breaks.
    EXPECT_EQ(localizedStandardCompare(c.b, c.a), 0 <=> localizedStandardCompare(c.a, c.b));
  }
}

TEST(TextComparison, IllFormedTextComparesAsReplacementCharacters) {
  ScopedLocale english("en_US");
  EXPECT_EQ(localizedStandardCompare("a\xFF", "a\xEF\xBF\xBD"), std::weak_ordering::equivalent);
  // A lone lead byte has no fixed place in the order here; only agreement in both directions is
  // required.
  EXPECT_EQ(localizedStandardCompare("\xC3", "a"), 0 <=> localizedStandardCompare("a", "\xC3"));
}

TEST(TextComparison, CaseInsensitiveEqualityKeepsAccentsAndDigits) {
  ScopedLocale english("en_US");
  EXPECT_TRUE(localizedCaseInsensitiveEquals("Beatles", "BEATLES"));
  EXPECT_TRUE(localizedCaseInsensitiveEquals("ÉLAN", "élan"));
  EXPECT_FALSE(localizedCaseInsensitiveEquals("resume", "résumé"));
  EXPECT_FALSE(localizedCaseInsensitiveEquals("10", "010"));
  EXPECT_FALSE(localizedCaseInsensitiveEquals("a", ""));
}

TEST(TextComparison, EachThreadGetsAWorkingCollator) {
  ScopedLocale english("en_US");
  std::weak_ordering onOtherThread = std::weak_ordering::equivalent;
  // This thread has not compared anything before, yet must still compare numerically and ignore
  // case.
  std::thread worker([&] { onOtherThread = localizedStandardCompare("Track 2", "track 10"); });
  worker.join();
  EXPECT_EQ(onOtherThread, std::weak_ordering::less);
}

TEST(TextCase, LowercasesByTheUsersLanguage) {
  {
    ScopedLocale english("en_US");
    EXPECT_EQ(lowercased("ÀBC Déf ΣΟΦΊΑ"), "àbc déf σοφία");
    EXPECT_EQ(lowercased("ABBA"), "abba");
    EXPECT_EQ(lowercased("I"), "i");
    EXPECT_EQ(lowercased("A\xFF"), "a\xEF\xBF\xBD");
  }
  ScopedLocale turkish("tr_TR");
  EXPECT_EQ(lowercased("I"), "ı");
  EXPECT_EQ(lowercased("İstanbul"), "istanbul");
}

}  // namespace
}  // namespace platform::foundation
