#pragma once

#include <compare>
#include <string_view>

// Locale-aware comparison of UTF-8 text in the user's language (Locale). Each thread keeps
// its own ICU collators, so these may be called from any thread. Ill-formed UTF-8 compares
// as U+FFFD.
namespace platform::foundation {

// The order people expect in a file manager: case-insensitive, numbers inside the text
// compared by value ("Track 2" before "Track 10"), letters in the order of the user's
// language. Texts that differ only in case (or in leading zeros) are equivalent.
std::weak_ordering localizedStandardCompare(std::string_view a, std::string_view b);

// True when `a` and `b` are the same text ignoring case, in the user's language. Accents
// count: "resume" and "résumé" differ.
bool localizedCaseInsensitiveEquals(std::string_view a, std::string_view b);

}  // namespace platform::foundation
