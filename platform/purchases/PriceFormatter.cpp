/*
 * Formats a price in a currency for a locale with ICU's number formatter. It returns an empty
 * string for a non-finite price, for a code that is not three letters, or for any ICU error.
 */
#include "platform/purchases/PriceFormatter.h"

#include <algorithm>
#include <cmath>

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include "platform/foundation/Locale.h"

namespace platform::purchases {

std::string PriceFormatter::format(double price, std::string_view currencyCode,
                                   std::string_view localeIdentifier) {
  // Letters of either case pass this check, unlike the catalogue's upper-case rule.
  const bool isCode =
      currencyCode.size() == 3 && std::all_of(currencyCode.begin(), currencyCode.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      });
  if (!std::isfinite(price) || !isCode) return {};

  const std::string identifier =
      localeIdentifier.empty() ? foundation::Locale::identifier() : std::string(localeIdentifier);
  UErrorCode status = U_ZERO_ERROR;
  const icu::CurrencyUnit currency(
      icu::StringPiece(currencyCode.data(), static_cast<int32_t>(currencyCode.size())), status);
  if (U_FAILURE(status)) return {};
  const auto formatted = icu::number::NumberFormatter::withLocale(icu::Locale(identifier.c_str()))
                             .unit(currency)
                             .formatDouble(price, status);
  // Following the ICU convention, status carries any failure from formatDouble into this call, so
  // one check afterwards covers both steps.
  icu::UnicodeString text = formatted.toString(status);
  if (U_FAILURE(status)) return {};
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace platform::purchases
