#pragma once

#include <compare>
#include <string_view>

namespace hvkit {

// The one alphabetical order of the library, used by every alphabetical sort and by search
// ranking. Punctuation at both ends is ignored ("...And Then" sorts as "And Then") and an
// empty or all-punctuation text sorts as "~". Texts that begin with a letter of any script
// come before texts that begin with anything else (digits, symbols, whitespace, "~"); within
// each group the user's language decides, case-insensitively and with numbers compared by
// value ("2 Unlimited" before "10cc"). Texts differing only in case are equivalent.
// Any thread.
std::weak_ordering smartAlphabeticalCompare(std::string_view a, std::string_view b);

// False for an empty text; otherwise true exactly when the first character is not a letter
// (Unicode L*): digits, symbols, punctuation and whitespace all count as numerals here.
bool stringBeginsWithNumeral(std::string_view text) noexcept;

}  // namespace hvkit
