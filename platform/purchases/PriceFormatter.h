#pragma once

#include <string>
#include <string_view>

namespace platform::purchases {

// Prices as the user reads them. Any thread.
class PriceFormatter {
 public:
  PriceFormatter() = delete;

  // `price` in the currency `currencyCode` (ISO 4217), written the way `localeIdentifier`
  // ("de_DE"; empty for the user's locale) writes that currency: 0.99 EUR reads "€0.99" in
  // en_US and "0,99 €" in de_DE. "" for NaN, infinity or a code that is not three letters.
  static std::string format(double price, std::string_view currencyCode,
                            std::string_view localeIdentifier = {});
};

}  // namespace platform::purchases
