#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RelativeDateFormatter.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::foundation {
namespace {

const Date kDecember12 = Date::fromUnixSeconds(1797087840);  // 2026-12-12 15:04 UTC

TEST(DateFormatter, StylesInTheUsersLanguageAndZone) {
  {
    ScopedLocale english("en_US", "UTC");
    EXPECT_EQ(DateFormatter::mediumDate(kDecember12), "Dec 12, 2026");
    EXPECT_EQ(DateFormatter::longDate(kDecember12), "December 12, 2026");
    // ICU puts a narrow no-break space before the day period.
    EXPECT_EQ(DateFormatter::longDateShortTime(kDecember12), "December 12, 2026 at 3:04\u202FPM");
  }
  ScopedLocale tokyo("en_US", "Asia/Tokyo");
  EXPECT_EQ(DateFormatter::mediumDate(kDecember12), "Dec 13, 2026");
  EXPECT_EQ(DateFormatter::longDateShortTime(kDecember12), "December 13, 2026 at 12:04\u202FAM");
  EXPECT_EQ(DateFormatter::mediumDate(Date(std::numeric_limits<double>::quiet_NaN())), "");
}

TEST(RelativeDateFormatter, NamesTheLargestUnitThatDiffers) {
  ScopedLocale english("en_US", "UTC");
  const Date now = kDecember12;
  constexpr double kDay = 86400;
  struct Case {
    double offset;
    std::string expected;
  };
  const Case cases[] = {
      {-kDay, "Yesterday"},
      {-1.5 * kDay, "Yesterday"},  // 1 day and 12 hours: days decide
      {kDay, "Tomorrow"},
      {-3 * kDay, "3 days ago"},
      {-21 * kDay, "3 weeks ago"},
      {-7 * kDay, "Last week"},
      {-40 * kDay, "Last month"},
      {-400 * kDay, "Last year"},
      {-3 * 366 * kDay, "3 years ago"},
      {2 * 3600, "In 2 hours"},
      {-5, "5 seconds ago"},
      {0, "Now"},
      {-0.4, "Now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(RelativeDateFormatter::format(now.addingSeconds(c.offset), now), c.expected);
  }
  EXPECT_EQ(RelativeDateFormatter::format(Date(std::numeric_limits<double>::infinity()), now), "");
}

TEST(RelativeDateFormatter, CountsCalendarUnitsInTheUsersZone) {
  // Summer time began in New York on 8 March 2026, so noon on 7 March is one calendar day
  // but only 23 hours before noon on 8 March.
  const Date noon = Date::fromUnixSeconds(1772985600);  // 2026-03-08 12:00 EDT
  const Date dayBefore = noon.addingSeconds(-23 * 3600);
  {
    ScopedLocale newYork("en_US", "America/New_York");
    EXPECT_EQ(RelativeDateFormatter::format(dayBefore, noon), "Yesterday");
    // 23:30 the night before is not a whole calendar day back.
    EXPECT_EQ(RelativeDateFormatter::format(noon.addingSeconds(-12.5 * 3600), noon),
              "12 hours ago");
  }
  ScopedLocale utc("en_US", "UTC");
  EXPECT_EQ(RelativeDateFormatter::format(dayBefore, noon), "23 hours ago");
}

}  // namespace
}  // namespace platform::foundation
