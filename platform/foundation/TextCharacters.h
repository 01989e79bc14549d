#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Code-point level helpers for UTF-8 text. Ill-formed UTF-8 never stops them: each
// ill-formed sequence reads as one U+FFFD and the text goes on after it. All functions are
// free of shared state and may be called from any thread.
namespace platform::foundation {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code point starting at `offset`, moving `offset` past it. Requires
// offset < text.size().
char32_t nextCodePoint(std::string_view text, std::size_t& offset) noexcept;

// The code point ending at `offset`, moving `offset` back to its start. Requires offset > 0.
char32_t previousCodePoint(std::string_view text, std::size_t& offset) noexcept;

// The first code point of `text`, or U+0000 when it is empty.
char32_t firstCodePoint(std::string_view text) noexcept;

// Unicode general categories: letters (L*), punctuation (P*).
bool isLetter(char32_t c) noexcept;
bool isPunctuation(char32_t c) noexcept;
// Separators (Z*), tab, the line and form feeds U+000A to U+000D, and NEL U+0085.
bool isWhitespaceOrNewline(char32_t c) noexcept;

// `text` without the punctuation at its start and end; a view into `text`.
std::string_view trimmingPunctuation(std::string_view text) noexcept;
// `text` without the whitespace and newlines at its start and end; a view into `text`.
std::string_view trimmingWhitespaceAndNewlines(std::string_view text) noexcept;

// The pieces of `text` between whitespace and newline characters: n separators give n + 1
// pieces, so doubled, leading or trailing separators give empty pieces and an empty text
// gives one empty piece. Views into `text`.
std::vector<std::string_view> splitAtWhitespaceAndNewlines(std::string_view text);
// The same into `pieces` (cleared first), so that a caller in a loop can reuse its storage.
void splitAtWhitespaceAndNewlines(std::string_view text, std::vector<std::string_view>& pieces);

bool isValidUtf8(std::string_view text) noexcept;
// `text` with each ill-formed sequence replaced by U+FFFD.
std::string sanitizedUtf8(std::string_view text);
// Appends the UTF-8 form of `c` (U+FFFD for surrogates and values past U+10FFFF).
void appendUtf8(std::string& out, char32_t c);

}  // namespace platform::foundation
