/*
 * Checks the three DurationFormatter styles under an en_US ScopedLocale; each case gives the
 * seconds, the units to show and the expected text. Short units drop units that are zero and cut
 * off fractions. Positional shows every requested unit and pads all but the leading one.
 * Abbreviated uses single-letter unit names. NaN and infinities give an empty string in every
 * style.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/DurationFormatter.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::foundation {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Case {
  double seconds;
  DurationUnits units;
  std::string expected;
};

TEST(DurationFormatter, ShortUnitsLeaveOutZeroUnitsAndCutFractions) {
  ScopedLocale english("en_US");
  // Fractions are cut, not rounded: 59.99 stays 59 sec, and 3959.9 s (1 h, 5 min, 59.9 s) shows as
  // 1 hr, 5 min. A negative duration puts the sign before the first unit only.
  const Case cases[] = {
      {245, DurationUnits::MinutesSeconds, "4 min, 5 sec"},
      {59, DurationUnits::MinutesSeconds, "59 sec"},
      {59.99, DurationUnits::MinutesSeconds, "59 sec"},
      {0, DurationUnits::MinutesSeconds, "0 sec"},
      {120, DurationUnits::MinutesSeconds, "2 min"},
      {7200, DurationUnits::HoursMinutes, "2 hr"},
      {3959.9, DurationUnits::HoursMinutes, "1 hr, 5 min"},
      {-245, DurationUnits::MinutesSeconds, "-4 min, 5 sec"},
      {kNaN, DurationUnits::MinutesSeconds, ""},
      {kInfinity, DurationUnits::HoursMinutes, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DurationFormatter::shortUnits(c.seconds, c.units), c.expected);
  }
  // Far past any integer type: must still come out as a number of hours.
  EXPECT_NE(DurationFormatter::shortUnits(1e300, DurationUnits::HoursMinutes).find("hr"),
            std::string::npos);
}

TEST(DurationFormatter, PositionalShowsEveryUnitWithoutPaddingTheFirst) {
  ScopedLocale english("en_US");
  // 3599.5 is cut to 59:59 instead of rounding up to 60:00. -0.4 is cut to zero and loses its
  // sign, while -5 keeps it. Hours are not carried into days, so 359999 s shows as 99 hours.
  const Case cases[] = {
      {245, DurationUnits::MinutesSeconds, "4:05"},
      {0, DurationUnits::MinutesSeconds, "0:00"},
      {3599.5, DurationUnits::MinutesSeconds, "59:59"},
      {3600, DurationUnits::HoursMinutesSeconds, "1:00:00"},
      {3845, DurationUnits::HoursMinutesSeconds, "1:04:05"},
      {359999, DurationUnits::HoursMinutesSeconds, "99:59:59"},
      {-5, DurationUnits::MinutesSeconds, "-0:05"},
      {-0.4, DurationUnits::MinutesSeconds, "0:00"},
      {kNaN, DurationUnits::MinutesSeconds, ""},
      {-kInfinity, DurationUnits::HoursMinutesSeconds, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DurationFormatter::positional(c.seconds, c.units), c.expected);
  }
}

TEST(DurationFormatter, AbbreviatedUsesTheShortestUnitNames) {
  ScopedLocale english("en_US");
  // 432000 s is 120 hours; with Hours as the only unit, nothing is carried into days.
  EXPECT_EQ(DurationFormatter::abbreviated(432000, DurationUnits::Hours), "120h");
  EXPECT_EQ(DurationFormatter::abbreviated(360000, DurationUnits::Hours), "100h");
  EXPECT_EQ(DurationFormatter::abbreviated(245, DurationUnits::MinutesSeconds), "4m 5s");
  EXPECT_EQ(DurationFormatter::abbreviated(kNaN, DurationUnits::Hours), "");
}

}  // namespace
}  // namespace platform::foundation
