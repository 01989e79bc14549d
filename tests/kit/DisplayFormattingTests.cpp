/*
 * Checks how durations, dates, percentages and time since now are turned into text. A fixed en_US
 * locale set by ScopedLocale keeps the expected strings from depending on the machine that runs
 * the tests.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "kit/library/DisplayFormatting.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace hvkit {
namespace {

using platform::foundation::Date;
using platform::foundation::ScopedLocale;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Case {
  double seconds;
  std::string expected;
};

// Below an hour the form is m:ss, from an hour h:mm:ss, and from 100 hours whole hours with an h.
// 3599.5 shows 59:59, so part seconds don't round up. NaN and the infinities give an empty string.
TEST(DisplayFormatting, PlaybackDurationChangesFormAtOneAndAHundredHours) {
  ScopedLocale english("en_US");
  const Case cases[] = {
      {245, "4:05"},     {0, "0:00"},       {3599.5, "59:59"},
      {3600, "1:00:00"}, {3845, "1:04:05"}, {359999.9, "99:59:59"},
      {360000, "100h"},  {432000, "120h"},  {kNaN, ""},
      {kInfinity, ""},   {-kInfinity, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(formattedPlaybackDuration(c.seconds), c.expected);
  }
}

// Zero parts are dropped: 3600 gives "1 hr", not "1 hr 0 min".
TEST(DisplayFormatting, DurationUsesShortUnitsWithoutCommas) {
  ScopedLocale english("en_US");
  // 4,500,000 s is 1,250 hours: the grouping comma goes too.
  const Case cases[] = {
      {59, "59 sec"},       {245, "4 min 5 sec"}, {3599, "59 min 59 sec"}, {3600, "1 hr"},
      {3900, "1 hr 5 min"}, {7200, "2 hr"},       {4500000, "1250 hr"},    {kNaN, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(formattedDuration(c.seconds), c.expected);
  }
}

TEST(DisplayFormatting, DatesAndPercentages) {
  // UTC keeps the date from moving to another day with the local time zone.
  ScopedLocale english("en_US", "UTC");
  EXPECT_EQ(formattedDate(Date::fromUnixSeconds(1797087840)), "Dec 12, 2026");
  EXPECT_EQ(formattedPercentage(0.125), "12.5%");
  EXPECT_EQ(formattedPercentage(1), "100%");
  // Relative to the real present: only whole days or weeks back, far from any boundary.
  EXPECT_EQ(formattedTimeSinceNow(Date::now().addingSeconds(-86400)), "Yesterday");
  EXPECT_EQ(formattedTimeSinceNow(Date::now().addingSeconds(-21 * 86400)), "3 weeks ago");
}

}  // namespace
}  // namespace hvkit
