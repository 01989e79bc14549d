/*
 * Puts texts in the library's alphabetical order. Both texts are first trimmed of punctuation.
 * Each is then classed by whether it starts with a letter, and only texts in the same class reach
 * the localized standard comparison.
 */
#include "kit/library/SmartAlphabeticalCompare.h"

#include "platform/foundation/TextCharacters.h"
#include "platform/foundation/TextComparison.h"

namespace hvkit {
namespace {

std::string_view prepared(std::string_view text) noexcept {
  const std::string_view trimmed = platform::foundation::trimmingPunctuation(text);
  // An empty or all-punctuation text becomes "~". That is not a letter, so such texts join the
  // numeral group and sort after every letter-first text.
  return trimmed.empty() ? std::string_view("~") : trimmed;
}

}  // namespace

bool stringBeginsWithNumeral(std::string_view text) noexcept {
  return !text.empty() &&
         !platform::foundation::isLetter(platform::foundation::firstCodePoint(text));
}

std::weak_ordering smartAlphabeticalCompare(std::string_view a, std::string_view b) {
  const std::string_view preparedA = prepared(a);
  const std::string_view preparedB = prepared(b);
  const bool numeralA = stringBeginsWithNumeral(preparedA);
  const bool numeralB = stringBeginsWithNumeral(preparedB);
  if (numeralA == numeralB) {
    return platform::foundation::localizedStandardCompare(preparedA, preparedB);
  }
  // The groups differ here. A letter-first text is always less, so "Abba" comes before "10cc"
  // whatever the locale would say.
  return numeralA ? std::weak_ordering::greater : std::weak_ordering::less;
}

}  // namespace hvkit
