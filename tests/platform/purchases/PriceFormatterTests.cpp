/*
 * Checks that PriceFormatter writes an amount with the currency's symbol, separators and decimals
 * as the given locale does. It must return an empty string for a value or a currency code it
 * cannot use.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/purchases/PriceFormatter.h"

namespace platform::purchases {
namespace {

TEST(PriceFormatterTest, WritesTheCurrencyTheLocaleWay) {
  struct Case {
    double price;
    const char* currency;
    const char* locale;
    const char* expected;
  };
  for (const auto& c : {
           // The cases cover a symbol before or after the amount, comma decimals with a
           // non-breaking space in de_DE, grouping at 1,000, and yen with no decimal places.
           Case{0.99, "USD", "en_US", "$0.99"},
           Case{0.99, "EUR", "en_US", "€0.99"},
           Case{2.99, "EUR", "de_DE", "2,99\u00a0€"},
           Case{1000, "USD", "en_US", "$1,000.00"},
           Case{120, "JPY", "ja_JP", "￥120"},
           Case{0, "GBP", "en_GB", "£0.00"},
       }) {
    EXPECT_EQ(PriceFormatter::format(c.price, c.currency, c.locale), c.expected)
        << c.price << " " << c.currency << " " << c.locale;
  }
}

TEST(PriceFormatterTest, RefusesWhatIsNoPrice) {
  // Not-a-number and infinity give empty text, as do currency codes that are empty, not three
  // characters long, or contain a digit.
  EXPECT_EQ(PriceFormatter::format(std::nan(""), "EUR", "en_US"), "");
  EXPECT_EQ(PriceFormatter::format(std::numeric_limits<double>::infinity(), "EUR", "en_US"), "");
  EXPECT_EQ(PriceFormatter::format(1, "", "en_US"), "");
  EXPECT_EQ(PriceFormatter::format(1, "EURO", "en_US"), "");
  EXPECT_EQ(PriceFormatter::format(1, "E1R", "en_US"), "");
}

}  // namespace
}  // namespace platform::purchases
