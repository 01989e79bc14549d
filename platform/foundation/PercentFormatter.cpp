/*
 * Formats a fraction as a localized percentage with an ICU number formatter that is built once per
 * thread through the cache and then reused.
 */
#include "platform/foundation/PercentFormatter.h"

#include <cmath>

#include <unicode/numberformatter.h>

#include "platform/foundation/LocaleIcu.h"

namespace platform::foundation {

std::string PercentFormatter::format(double fraction) {
  if (!std::isfinite(fraction)) return {};
  // Scale powerOfTen(2) multiplies by 100 before rounding, so 0.125 becomes 12.5, and
  // maxFraction(1) keeps at most one digit.
  thread_local icu_support::PerThread<icu::number::LocalizedNumberFormatter> cache;
  const icu::number::LocalizedNumberFormatter* formatter = cache.get([] {
    return std::make_unique<icu::number::LocalizedNumberFormatter>(
        icu::number::NumberFormatter::withLocale(icu_support::currentLocale())
            .unit(icu::NoUnit::percent())
            .scale(icu::number::Scale::powerOfTen(2))
            .precision(icu::number::Precision::maxFraction(1)));
  });
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = formatter->formatDouble(fraction, status).toString(status);
  // A failure in formatting or in toString gives "", the same as non-finite input.
  if (U_FAILURE(status)) return {};
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace platform::foundation
