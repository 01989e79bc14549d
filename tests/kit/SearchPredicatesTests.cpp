/*
 * Checks the search helpers: a word-by-word substring test, two predicates built from a key path
 * and a term, and the string form of a value. FakeEntity stands in for a media entity, answering
 * valueForKey from a map and returning an empty Value for any key it lacks. The tests show that
 * matching ignores case and diacritics, and that the predicates own copies of their arguments.
 */
#include <initializer_list>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "kit/library/SearchPredicates.h"
#include "kit/library/StringValue.h"

namespace hvkit {
namespace {

using platform::foundation::Value;

// An entity made of named values; dotted key paths are stored whole.
class FakeEntity final : public platform::foundation::KeyValueReading {
 public:
  FakeEntity(std::initializer_list<std::pair<const std::string, Value>> values) : values_(values) {}
  Value valueForKey(std::string_view key) const override {
    const auto found = values_.find(key);
    return found == values_.end() ? Value() : found->second;
  }

 private:
  // std::less<> lets find take the string_view directly, without building a std::string.
  std::map<std::string, Value, std::less<>> values_;
};

TEST(StringContainsSubstringsOfString, EveryWordAnywhereInAnyOrder) {
  struct Case {
    std::string_view string, term;
    bool expected;
  };
  // The term splits at each whitespace character, and every piece must occur somewhere in the
  // string, ignoring case and diacritics. Any empty piece fails the whole match.
  const Case cases[] = {
      {"Let It Be", "it let", true},
      {"Let It Be", "it  let", false},  // the empty piece between two spaces
      {"Let It Be", " it", false},
      {"Abbey Road (Remastered)", "road abbey", true},
      {"Abbey Road (Remastered)", "road\nabbey", true},
      {"Abbey Road", "road abbeys", false},
      {"Beyoncé", "BEYONCE", true},
      {"", "a", false},
      {"", "", false},
      {"Let It Be", "", false},  // one empty piece
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.string) + " / " + std::string(c.term));
    EXPECT_EQ(stringContainsSubstringsOfString(c.string, c.term), c.expected);
  }
}

// The last term's pieces are kept per thread: a new term, even a prefix or an extension of
// the last one, must be split and folded afresh.
TEST(StringContainsSubstringsOfString, ChangingTermsAreNotConfused) {
  const char* const title = "Abbey Road";
  EXPECT_TRUE(stringContainsSubstringsOfString(title, "road"));
  EXPECT_FALSE(stringContainsSubstringsOfString(title, "roads"));
  // Going back to an earlier term must give its old answer, not reuse the pieces of the last term.
  EXPECT_TRUE(stringContainsSubstringsOfString(title, "road"));
  EXPECT_FALSE(stringContainsSubstringsOfString(title, ""));
  EXPECT_TRUE(stringContainsSubstringsOfString(title, "a"));
  // The trailing space adds an empty piece, so the match fails.
  EXPECT_FALSE(stringContainsSubstringsOfString(title, "a "));
  EXPECT_FALSE(stringContainsSubstringsOfString("Let It Be", "road"));
}

TEST(SearchPredicates, WholeFieldMatchesStringValuesOnly) {
  const FakeEntity song({{"title", "Déjà Vu"},
                         {"artist", ""},
                         {"playCount", Value(std::uint64_t{42})},
                         {"albumArtist.name", "Crosby, Stills & Nash"}});
  struct Case {
    const char* keyPath;
    const char* term;
    bool expected;
  };
  // This predicate looks for the whole term, folded for case and diacritics, inside string values
  // only. An empty term, an empty value, an absent key and a number all fail.
  const Case cases[] = {
      {"title", "deja", true},
      {"title", "vu deja", false},  // the whole term, not its words
      {"title", "", false},
      {"artist", "", false},       // empty values never match
      {"composer", "a", false},    // absent
      {"playCount", "42", false},  // not a string
      {"albumArtist.name", "stills", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyPath) + " / " + c.term);
    EXPECT_EQ(stringPredicateForKeyPath(c.keyPath, c.term)(song), c.expected);
  }
}

TEST(SearchPredicates, WordPredicateReadsTheStringFormSoNumbersWork) {
  const FakeEntity song(
      {{"title", "Let It Be"}, {"artist", ""}, {"year", Value(1970)}, {"rating", Value(0.5)}});
  struct Case {
    const char* keyPath;
    const char* term;
    bool expected;
  };
  // Values go through stringValue first, so 1970 is matched as text and 97 is found inside it.
  const Case cases[] = {
      {"title", "be let", true}, {"title", "be  let", false}, {"year", "1970", true},
      {"year", "97", true},      {"year", "1971", false},     {"rating", "0.5", true},
      {"artist", "a", false},    {"composer", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyPath) + " / " + c.term);
    EXPECT_EQ(substringPredicateForKeyPath(c.keyPath, c.term)(song), c.expected);
  }
}

TEST(SearchPredicates, PredicatesOutliveTheirArguments) {
  EntityPredicate predicate;
  {
    std::string keyPath = "title";
    std::string term = "road";
    // The predicate keeps its own copies, so changing or destroying keyPath and term afterwards
    // does not affect it.
    predicate = substringPredicateForKeyPath(keyPath, term);
    keyPath = "artist";
    term = "nothing";
  }
  EXPECT_TRUE(predicate(FakeEntity({{"title", "Abbey Road"}})));
}

TEST(StringValue, StringsAreThemselvesAndNumbersTheirDecimalForm) {
  EXPECT_EQ(stringValue("Abbey Road"), "Abbey Road");
  EXPECT_EQ(stringValue(std::string("x")), "x");
  EXPECT_EQ(stringValue(Value(std::uint64_t{18446744073709551615ULL})), "18446744073709551615");
  EXPECT_EQ(stringValue(Value(2.5)), "2.5");
  // An empty Value gives an empty string, which the predicates never match.
  EXPECT_EQ(stringValue(Value()), "");
}

}  // namespace
}  // namespace hvkit
