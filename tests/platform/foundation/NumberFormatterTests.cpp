/*
 * Checks locale-aware PercentFormatter and ByteCountFormatter output under en_US, with one percent
 * case in German. Percent takes a fraction of one and shows at most one fraction digit. File sizes
 * use decimal units of 1000 and step up to the next unit instead of showing a rounded 1000.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/PercentFormatter.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::foundation {
namespace {

TEST(PercentFormatter, AtMostOneFractionDigit) {
  ScopedLocale english("en_US");
  struct Case {
    double fraction;
    std::string expected;
  };
  // 0.12345 is 12.345% and shows as 12.3%; 0.00049 is 0.049% and rounds to 0%; 12.5 becomes 1,250%
  // with a grouping separator.
  const Case cases[] = {
      {0.125, "12.5%"}, {0.5, "50%"},    {1, "100%"},      {0.12345, "12.3%"},
      {0.00049, "0%"},  {-0.25, "-25%"}, {12.5, "1,250%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    EXPECT_EQ(PercentFormatter::format(c.fraction), c.expected);
  }
  EXPECT_EQ(PercentFormatter::format(std::numeric_limits<double>::quiet_NaN()), "");
  ScopedLocale german("de_DE");
  // German uses a decimal comma and puts a no-break space before the percent sign.
  EXPECT_EQ(PercentFormatter::format(0.125), "12,5\u00A0%");
}

TEST(ByteCountFormatter, DecimalUnitsWithoutRoundingUpToAThousand) {
  ScopedLocale english("en_US");
  struct Case {
    std::uint64_t bytes;
    std::string expected;
  };
  // 1499 rounds down to 1 kB and 1500 rounds up to 2 kB; 3,250,000 shows as 3.3 MB.
  const Case cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {999, "999 bytes"},
      {1000, "1 kB"},
      {1499, "1 kB"},
      {1500, "2 kB"},
      {999'499, "999 kB"},
      {999'500, "1 MB"},  // not "1000 kB"
      {3'200'000, "3.2 MB"},
      {3'250'000, "3.3 MB"},
      {999'950'000, "1 GB"},
      {1'234'567'890, "1.23 GB"},
      {std::numeric_limits<std::uint64_t>::max(), "18,446.74 PB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ByteCountFormatter::fileSize(c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace platform::foundation
