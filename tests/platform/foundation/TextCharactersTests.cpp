/*
 * Tests the UTF-8 and character-class helpers: forward and backward decoding with U+FFFD standing
 * in for ill-formed bytes, letter, punctuation and whitespace classes, trimming at the ends,
 * splitting at whitespace, and validating and sanitising UTF-8. forward and backward walk a whole
 * string through nextCodePoint and previousCodePoint, which move the offset they are given.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/TextCharacters.h"

namespace platform::foundation {
namespace {

std::vector<char32_t> forward(std::string_view text) {
  std::vector<char32_t> points;
  // nextCodePoint must move offset on by at least one byte per call, even on ill-formed input, or
  // this loop never ends.
  for (std::size_t offset = 0; offset < text.size();)
    points.push_back(nextCodePoint(text, offset));
  return points;
}

std::vector<char32_t> backward(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t offset = text.size(); offset > 0;) {
    // Inserting at the front restores forward order from the backward walk, so both results can be
    // compared.
    points.insert(points.begin(), previousCodePoint(text, offset));
  }
  return points;
}

TEST(TextCharacters, DecodesCodePointsBothWaysAndReplacesIllFormedSequences) {
  constexpr char32_t R = kReplacementCharacter;
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  const Case cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'a', U'é', U'€', U'😀'}},
      {"\xFF", {R}},
      {"a\xE2\x82"
       "b",
       {U'a', R, U'b'}},            // truncated sequence
      {"\x80z", {R, U'z'}},         // lone continuation byte
      {"\xC0\xAF", {R, R}},         // overlong '/'
      {"\xED\xA0\x80", {R, R, R}},  // UTF-16 surrogate
      {"\xF0\x9F\x98", {R}},        // cut at the end
      {"\xEF\xBF\xBD", {R}},        // a real U+FFFD
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Forward decoding must match exactly, including how many replacement characters an ill-formed
    // run gives; in the surrogate case each of the three bytes gives its own.
    EXPECT_EQ(forward(c.text), c.expected);
    // Backwards may group ill-formed bytes differently, but it never loses the
    // well-formed ones around them.
    std::vector<char32_t> wellFormed;
    for (char32_t point : backward(c.text)) {
      if (point != R) wellFormed.push_back(point);
    }
    std::vector<char32_t> expected;
    for (char32_t point : c.expected) {
      if (point != R) expected.push_back(point);
    }
    EXPECT_EQ(wellFormed, expected);
  }
  // An empty string yields U+0000, not a replacement character.
  EXPECT_EQ(firstCodePoint(""), U'\0');
  EXPECT_EQ(firstCodePoint("Ωmega"), U'Ω');
}

TEST(TextCharacters, CharacterClassesFollowGeneralCategories) {
  for (char32_t c : {U'A', U'z', U'é', U'Ж', U'Ω', U'あ', U'漢', U'ا', U'ß'}) {
    EXPECT_TRUE(isLetter(c)) << static_cast<unsigned>(c);
  }
  // The combining accent U+0301, digits of any script, symbols such as $ and ~, the underscore and
  // the emoji are not letters.
  for (char32_t c : {U'1', U'٣', U'~', U'?', U' ', U'\u0301', U'$', U'😀', U'_'}) {
    EXPECT_FALSE(isLetter(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'.', U'…', U'¿', U'「', U'-', U'_', U'"', U'(', U'«'}) {
    EXPECT_TRUE(isPunctuation(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'~', U'$', U'+', U'a', U'1', U' '}) {
    EXPECT_FALSE(isPunctuation(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c :
       {U' ', U'\t', U'\n', U'\r', U'\v', U'\f', U'\u0085', U'\u00A0', U'\u2028', U'\u3000'}) {
    EXPECT_TRUE(isWhitespaceOrNewline(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'a', U'\u200B', U'\0', U'-'}) {
    EXPECT_FALSE(isWhitespaceOrNewline(c)) << static_cast<unsigned>(c);
  }
}

// ASCII answers come from tables; the fullwidth forms U+FF01 to U+FF5E carry the same
// categories as their ASCII originals and go through ICU, so the two must agree.
TEST(TextCharacters, AsciiClassesAgreeWithTheirFullwidthForms) {
  for (char32_t c = 0x21; c <= 0x7E; ++c) {
    // 0xFEE0 is the distance from each printable ASCII character to its fullwidth form, e.g. 0x21
    // '!' goes to 0xFF01.
    const char32_t fullwidth = c + 0xFEE0;
    EXPECT_EQ(isPunctuation(c), isPunctuation(fullwidth)) << static_cast<char>(c);
    EXPECT_EQ(isLetter(c), isLetter(fullwidth)) << static_cast<char>(c);
  }
}

TEST(TextCharacters, TrimmingRemovesOnlyTheEnds) {
  struct Case {
    std::string_view text, punctuation, whitespace;
  };
  // Each case gives the input, then the expected trimmingPunctuation result, then the
  // trimmingWhitespaceAndNewlines result. Inner punctuation stays, ~ is kept as not punctuation,
  // each trim removes only its own class, and a leading ill-formed byte stops punctuation trimming
  // at that end only.
  const Case cases[] = {
      {"...And Then", "And Then", "...And Then"},
      {"«Hello»", "Hello", "«Hello»"},
      {"(What's) Up?", "What's) Up", "(What's) Up?"},
      {"...", "", "..."},
      {"", "", ""},
      {"~Tilde~", "~Tilde~", "~Tilde~"},
      {" \t.x. \n", " \t.x. \n", ".x."},
      {"\xFF"
       "abc.",
       "\xFF"
       "abc",
       "\xFF"
       "abc."},
      {"\u3000日本\u3000", "\u3000日本\u3000", "日本"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trimmingPunctuation(c.text), c.punctuation);
    EXPECT_EQ(trimmingWhitespaceAndNewlines(c.text), c.whitespace);
  }
}

TEST(TextCharacters, SplittingKeepsEmptyPiecesBetweenSeparators) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(splitAtWhitespaceAndNewlines("it let"), (Pieces{"it", "let"}));
  EXPECT_EQ(splitAtWhitespaceAndNewlines("it  let"), (Pieces{"it", "", "let"}));
  // An empty input gives one empty piece, and leading or trailing separators give empty pieces at
  // the ends.
  EXPECT_EQ(splitAtWhitespaceAndNewlines(""), (Pieces{""}));
  EXPECT_EQ(splitAtWhitespaceAndNewlines(" a\n"), (Pieces{"", "a", ""}));
  EXPECT_EQ(splitAtWhitespaceAndNewlines("a\u3000b\u00A0c"), (Pieces{"a", "b", "c"}));
  Pieces reused = {"left", "over"};
  // The overload taking an output vector replaces its old contents rather than appending to them.
  splitAtWhitespaceAndNewlines("x y", reused);
  EXPECT_EQ(reused, (Pieces{"x", "y"}));
}

TEST(TextCharacters, SanitizingReplacesIllFormedSequences) {
  struct Case {
    std::string text;
    bool valid;
    std::string sanitized;
  };
  // An embedded NUL counts as valid and is kept; sanitizing writes the three-byte U+FFFD once per
  // replacement the decoder produces, so the surrogate case becomes three.
  const Case cases[] = {
      {"Beyoncé", true, "Beyoncé"},
      {"\xEF\xBF\xBD", true, "\xEF\xBF\xBD"},
      {"a\xFF"
       "b",
       false,
       "a\xEF\xBF\xBD"
       "b"},
      {"\xE2\x82", false, "\xEF\xBF\xBD"},
      {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("a\0b", 3), true, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isValidUtf8(c.text), c.valid);
    EXPECT_EQ(sanitizedUtf8(c.text), c.sanitized);
  }
  std::string out;
  // appendUtf8 writes U+FFFD for a surrogate or for anything above U+10FFFF instead of encoding
  // it.
  appendUtf8(out, U'\xD800');
  appendUtf8(out, static_cast<char32_t>(0x110000));
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform::foundation
