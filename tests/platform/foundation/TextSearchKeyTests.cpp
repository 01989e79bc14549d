#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/TextSearchKey.h"

namespace platform::foundation {
namespace {

TEST(TextSearchKey, ContainmentIgnoresCaseAndDiacritics) {
  struct Case {
    std::string_view text, term;
    bool expected;
  };
  const Case cases[] = {
      {"Beyoncé", "beyonce", true},
      {"BEYONCE", "Beyoncé", true},
      {"Motörhead", "MOTOR", true},
      {"Straße", "STRASSE", true},  // full case folding
      {"Ærøskøbing", "ærø", true},
      {"Сплин", "СПЛ", true},
      {"ΣΟΦΊΑ", "σοφια", true},
      {"東京事変", "京事", true},
      {"Abbey Road", "road", true},
      {"Abbey Road", "Roads", false},
      {"Abbey Road", "", false},
      {"", "a", false},
      {"é", "\u0301", false},  // a term that folds to nothing is never contained
      {"한국", "하", false},   // Hangul syllables are not split into letters
      {"한국", "한", true},
      {"ab\xFF"
       "cd",
       "cd", true},  // ill-formed bytes do not stop the search
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.term));
    EXPECT_EQ(localizedStandardContains(c.text, c.term), c.expected);
  }
}

TEST(TextSearchKey, KeysAreReusableAndDecomposedFormsMatchComposedOnes) {
  const TextSearchKey composed("Café Tacvba");
  const TextSearchKey decomposed("Cafe\u0301 Tacvba");
  EXPECT_EQ(composed.folded(), "cafe tacvba");
  EXPECT_EQ(decomposed.folded(), composed.folded());
  EXPECT_TRUE(composed.contains(TextSearchKey("CAFÉ")));
  EXPECT_TRUE(composed.contains(TextSearchKey("tacvba")));
  EXPECT_FALSE(composed.contains(TextSearchKey()));
  EXPECT_TRUE(TextSearchKey().empty());

  TextSearchKey reused("A much longer text than the one that follows it");
  reused.assign("Ünï");
  EXPECT_EQ(reused.folded(), "uni");
}

// Folding tables are built lazily and shared; threads racing to build the same pages must
// all see complete ones. These scripts are folded nowhere else in this program.
TEST(TextSearchKey, ConcurrentFirstUseFoldsCorrectly) {
  const std::string text = "ⰀⰁ 𐐀 𞤀 𐒰 Ⴀ";
  const std::string expected = "ⰰⰱ 𐐨 𞤢 𐓘 ⴀ";
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::string& result : results) {
    threads.emplace_back([&text, &result] { result = TextSearchKey(text).folded(); });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (const std::string& result : results)
    EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace platform::foundation
