/*
 * Walks UTF-8 text one code point at a time and sorts code points into Unicode general categories.
 * ASCII bytes are handled inline; other code points go to ICU's decoding macros and category
 * masks. Trimming, splitting, validation and sanitizing all step through the text with the same
 * forward and backward helpers. Ill-formed input therefore reads the same way everywhere, and
 * trimming and splitting return views that need the caller's text to stay alive.
 */
#include "platform/foundation/TextCharacters.h"

#include <algorithm>
#include <array>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace platform::foundation {
namespace {

// The longest UTF-8 sequence; ICU's macros take int32_t lengths, so they only ever see a
// window of this size around the offset.
constexpr std::size_t kMaxSequence = 4;

bool hasCategory(char32_t c, uint32_t mask) noexcept {
  // U_GET_GC_MASK turns the code point's single category into a one-bit mask, so a group mask such
  // as U_GC_P_MASK matches any category in the group.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & mask) != 0;
}

// Titles are mostly ASCII and these run for every comparison of a sort, so ASCII answers
// come from tables (the tests check them against ICU's categories of the fullwidth forms).
constexpr std::array<bool, 128> asciiTable(std::string_view members) {
  std::array<bool, 128> table{};
  for (char c : members)
    table[static_cast<unsigned char>(c)] = true;
  return table;
}
// Only the ASCII characters of category P*; $ + < = > ^ ` | ~ are symbols (S*) and stay false.
constexpr auto kAsciiPunctuation = asciiTable("!\"#%&'()*,-./:;?@[\\]_{}");

char32_t nextSlowly(std::string_view text, std::size_t& offset) noexcept {
  const auto* window = reinterpret_cast<const uint8_t*>(text.data() + offset);
  const auto length = static_cast<int32_t>(std::min(kMaxSequence, text.size() - offset));
  int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(window, i, length, c);
  // U8_NEXT consumes at least one byte even for an ill-formed lead byte, so the offset always
  // moves forward.
  offset += static_cast<std::size_t>(i);
  return c < 0 ? kReplacementCharacter : static_cast<char32_t>(c);
}

char32_t previousSlowly(std::string_view text, std::size_t& offset) noexcept {
  // A sequence ending at `offset` cannot start more than four bytes earlier, so the window reaches
  // back only that far, or to the start of the text.
  const std::size_t base = offset > kMaxSequence ? offset - kMaxSequence : 0;
  const auto* window = reinterpret_cast<const uint8_t*>(text.data() + base);
  auto i = static_cast<int32_t>(offset - base) - 1;
  // What U8_PREV does past its single-byte case, without its C-style cast.
  const UChar32 c = utf8_prevCharSafeBody(window, 0, &i, window[i], -1);
  // `i` now indexes the sequence's first byte within the window. For example, offset 10 before a
  // three-byte character gives base 6; `i` moves from 3 to 1, and offset becomes 7.
  offset = base + static_cast<std::size_t>(i);
  return c < 0 ? kReplacementCharacter : static_cast<char32_t>(c);
}

inline char32_t next(std::string_view text, std::size_t& offset) noexcept {
  const auto byte = static_cast<unsigned char>(text[offset]);
  if (byte < 0x80) {
    ++offset;
    return byte;
  }
  return nextSlowly(text, offset);
}

inline char32_t previous(std::string_view text, std::size_t& offset) noexcept {
  // Lead and continuation bytes are all 0x80 or above, so an ASCII byte just before `offset` is
  // always a whole code point.
  const auto byte = static_cast<unsigned char>(text[offset - 1]);
  if (byte < 0x80) {
    --offset;
    return byte;
  }
  return previousSlowly(text, offset);
}

inline bool punctuation(char32_t c) noexcept {
  return c < 0x80 ? kAsciiPunctuation[c] : hasCategory(c, U_GC_P_MASK);
}

inline bool whitespaceOrNewline(char32_t c) noexcept {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return c == 0x85 || hasCategory(c, U_GC_Z_MASK);
}

template <class Predicate>
std::string_view trimming(std::string_view text, Predicate shouldTrim) noexcept {
  std::size_t start = 0;
  // The back loop stops at `start`, so a text made only of trimmed characters gives an empty view
  // rather than crossed bounds.
  while (start < text.size()) {
    std::size_t after = start;
    if (!shouldTrim(next(text, after))) break;
    start = after;
  }
  std::size_t end = text.size();
  while (end > start) {
    std::size_t before = end;
    if (!shouldTrim(previous(text, before))) break;
    end = before;
  }
  return text.substr(start, end - start);
}

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& offset) noexcept {
  return next(text, offset);
}

char32_t previousCodePoint(std::string_view text, std::size_t& offset) noexcept {
  return previous(text, offset);
}

char32_t firstCodePoint(std::string_view text) noexcept {
  if (text.empty()) return 0;
  std::size_t offset = 0;
  return next(text, offset);
}

bool isLetter(char32_t c) noexcept {
  // Setting bit 0x20 maps A–Z onto a–z, and no other ASCII byte lands in that range, so one range
  // check covers both cases. For example, 'Q' (0x51) becomes 'q' (0x71).
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return hasCategory(c, U_GC_L_MASK);
}

bool isPunctuation(char32_t c) noexcept {
  return punctuation(c);
}

bool isWhitespaceOrNewline(char32_t c) noexcept {
  return whitespaceOrNewline(c);
}

std::string_view trimmingPunctuation(std::string_view text) noexcept {
  return trimming(text, punctuation);
}

std::string_view trimmingWhitespaceAndNewlines(std::string_view text) noexcept {
  return trimming(text, whitespaceOrNewline);
}

std::vector<std::string_view> splitAtWhitespaceAndNewlines(std::string_view text) {
  std::vector<std::string_view> pieces;
  splitAtWhitespaceAndNewlines(text, pieces);
  return pieces;
}

void splitAtWhitespaceAndNewlines(std::string_view text, std::vector<std::string_view>& pieces) {
  pieces.clear();
  std::size_t pieceStart = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::size_t start = offset;
    // The separator belongs to no piece: the current piece ends at its first byte and the next
    // starts after it. For example, "a  b" gives "a", "", "b".
    if (whitespaceOrNewline(next(text, offset))) {
      pieces.push_back(text.substr(pieceStart, start - pieceStart));
      pieceStart = offset;
    }
  }
  pieces.push_back(text.substr(pieceStart));
}

bool isValidUtf8(std::string_view text) noexcept {
  std::size_t offset = 0;
  while (offset < text.size()) {
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      ++offset;
      continue;
    }
    const std::size_t start = offset;
    // U+FFFD itself is valid; only a replacement for fewer bytes than its own 3 is not.
    if (nextCodePoint(text, offset) == kReplacementCharacter &&
        text.substr(start, 3) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

std::string sanitizedUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    appendUtf8(result, nextCodePoint(text, offset));
  }
  return result;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return;
  }
  // These values have no UTF-8 form. Swapping them for U+FFFD first keeps the unchecked append
  // within the four-byte buffer.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
  char buffer[kMaxSequence];
  int32_t length = 0;
  U8_APPEND_UNSAFE(buffer, length, static_cast<UChar32>(c));
  out.append(buffer, static_cast<std::size_t>(length));
}

}  // namespace platform::foundation
