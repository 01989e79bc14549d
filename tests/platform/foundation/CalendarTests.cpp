/*
 * Checks Calendar, which converts between Date instants and local calendar fields in a named time
 * zone. Expected values are written as Unix seconds and wrapped by utc, so each case compares
 * instants rather than text. The cases cover lenient normalisation of out-of-range months and
 * days, arithmetic that keeps local wall time across offset changes, field extraction, and
 * differences split into descending units. They also cover non-finite inputs, unknown zones
 * falling back to GMT with a warning, and Calendar::current taking its zone from ScopedLocale.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Log.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::foundation {
namespace {

Date utc(double unixSeconds) {
  return Date::fromUnixSeconds(unixSeconds);
}

TEST(Calendar, DateFromComponentsNormalisesLeniently) {
  struct Case {
    int year, month, day;
    double expectedUnixSeconds;
  };
  // Month 0 and day 0 each step back one unit: 1577836800 - 1575072000 = 2764800 seconds, exactly
  // 32 days of 86400.
  const Case cases[] = {
      {2020, 1, 1, 1577836800},   // 2020-01-01
      {2020, 0, 0, 1575072000},   // month 0 = December 2019, day 0 = 30 November 2019
      {2021, 2, 29, 1614556800},  // 29 February 2021 = 1 March
      {2020, 13, 1, 1609459200},  // month 13 = January 2021
  };
  const Calendar calendar("UTC");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    EXPECT_EQ(calendar.dateFromComponents(c.year, c.month, c.day), utc(c.expectedUnixSeconds));
  }
}

// The same fields give an instant 3600 seconds before the UTC one (1575072000 - 3600 =
// 1575068400), so fields are read as local midnight.
TEST(Calendar, DateFromComponentsIsLocalMidnight) {
  // Paris is one hour ahead of UTC in November.
  EXPECT_EQ(Calendar("Europe/Paris").dateFromComponents(2020, 0, 0), utc(1575068400));
}

TEST(Calendar, YearWithoutMonthOrDayFallsBeforeThatYearAndAfterTheOneBefore) {
  const Calendar calendar("America/New_York");
  // Years 0 and 1 check that the comparisons still hold when year - 1 reaches 0 and -1.
  for (int year : {0, 1, 1969, 1999, 2000, 2024}) {
    SCOPED_TRACE(year);
    const Date fallback = calendar.dateFromComponents(year, 0, 0);
    EXPECT_LT(fallback, calendar.dateFromComponents(year, 1, 1));
    EXPECT_GT(fallback, calendar.dateFromComponents(year - 1, 1, 1));
    // Month 0 and day 0 both step back, so the fallback is the last day of the previous year.
    EXPECT_EQ(calendar.components(fallback).year, year - 1);
  }
}

TEST(Calendar, AddingUnitsFollowsTheCalendar) {
  struct Case {
    const char* zone;
    CalendarUnit unit;
    int amount;
    double from, expected;
  };
  // In the Paris case, the result is 1206000 seconds later, 3600 short of 14 × 86400, because
  // local noon is kept across the offset change; the UTC week is plain subtraction of 604800.
  const Case cases[] = {
      // 31 January + 1 month is the last day of February.
      {"UTC", CalendarUnit::Month, 1, 1612051200, 1614470400},
      {"UTC", CalendarUnit::Month, -1, 1614470400, 1611792000},  // 28 January
      {"UTC", CalendarUnit::Day, 17, 1612051200, 1613520000},
      // Two weeks across the start of summer time in Paris keep 12:00 local time.
      {"Europe/Paris", CalendarUnit::Week, 2, 1616238000, 1617444000},
      {"UTC", CalendarUnit::Week, -1, 1617444000, 1617444000 - 7 * 86400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.amount));
    EXPECT_EQ(Calendar(c.zone).dateByAdding(c.unit, c.amount, utc(c.from)), utc(c.expected));
  }
}

TEST(Calendar, ComponentsAreLocalFields) {
  const Date date = utc(1797087840);  // 2026-12-12 15:04 UTC
  const DateComponents paris = Calendar("Europe/Paris").components(date);
  EXPECT_EQ(paris.year, 2026);
  EXPECT_EQ(paris.month, 12);
  EXPECT_EQ(paris.day, 12);
  EXPECT_EQ(paris.hour, 16);
  EXPECT_EQ(paris.minute, 4);
  const DateComponents tokyo = Calendar("Asia/Tokyo").components(date);
  // Tokyo is far enough ahead that the same instant is already the next local day, at hour 0.
  EXPECT_EQ(tokyo.day, 13);
  EXPECT_EQ(tokyo.hour, 0);
}

TEST(Calendar, DifferenceCountsWhatIsLeftAfterLargerUnits) {
  const Calendar calendar("UTC");
  // 1 January to 17 February 10:30: 1 month, 2 weeks, 2 days, 10 hours, 30 minutes.
  const Date from = utc(1609459200);
  const Date to = utc(1613520000 + 10 * 3600 + 30 * 60);
  // 4060800 seconds is 47 days; after one whole month, 16 days remain, which split into 2 weeks
  // and 2 days before hours and minutes take the rest.
  const DateDifference forward = calendar.difference(from, to);
  EXPECT_EQ(forward.years, 0);
  EXPECT_EQ(forward.months, 1);
  EXPECT_EQ(forward.weeks, 2);
  EXPECT_EQ(forward.days, 2);
  EXPECT_EQ(forward.hours, 10);
  EXPECT_EQ(forward.minutes, 30);
  EXPECT_EQ(forward.seconds, 0);
  // Reversing the arguments negates each field instead of borrowing from larger units.
  const DateDifference backward = calendar.difference(to, from);
  EXPECT_EQ(backward.months, -1);
  EXPECT_EQ(backward.weeks, -2);
  EXPECT_EQ(backward.minutes, -30);
}

TEST(Calendar, NonFiniteDatesAndUnknownZonesHaveSafeResults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const Calendar calendar("UTC");
  // A NaN date stays NaN through arithmetic instead of becoming a real instant.
  EXPECT_TRUE(std::isnan(
      calendar.dateByAdding(CalendarUnit::Day, 1, Date(nan)).timeIntervalSinceReferenceDate()));
  // Infinite inputs give zeroed fields instead of out-of-range conversions.
  EXPECT_EQ(calendar.components(Date(infinity)).year, 0);
  EXPECT_EQ(calendar.difference(Date(0), Date(-infinity)).seconds, 0);

  std::vector<std::string> warnings;
  // The sink is swapped only around the constructor, so just the unknown-zone warning is captured.
  const Log::Sink previous =
      Log::setSink([&](Log::Level, std::string_view, std::string_view message) {
        warnings.emplace_back(message);
      });
  const Calendar unknown("Mars/Olympus_Mons");
  Log::setSink(previous);
  // The unknown identifier falls back to GMT, and the warning names the identifier that was asked
  // for.
  EXPECT_EQ(unknown.timeZoneIdentifier(), "GMT");
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings[0].find("Mars/Olympus_Mons"), std::string::npos);
}

TEST(Calendar, CurrentFollowsTheUsersZoneAndCopiesAreIndependent) {
  ScopedLocale scoped("en_US", "Europe/Paris");
  Calendar current = Calendar::current();
  EXPECT_EQ(current.timeZoneIdentifier(), "Europe/Paris");
  // The copy keeps Europe/Paris after the original is reassigned, and still computes with the
  // Paris offset.
  const Calendar copy = current;
  current = Calendar("UTC");
  EXPECT_EQ(copy.timeZoneIdentifier(), "Europe/Paris");
  EXPECT_EQ(copy.dateFromComponents(2020, 0, 0), utc(1575068400));
}

}  // namespace
}  // namespace platform::foundation
