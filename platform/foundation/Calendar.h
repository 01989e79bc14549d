#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace platform::foundation {

enum class CalendarUnit { Year, Month, Week, Day, Hour, Minute, Second };

// A date's fields in a calendar's time zone. Months and days count from 1; years run on
// across the era change (0 is 1 BC, -1 is 2 BC).
struct DateComponents {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The whole calendar units between two dates, largest unit first: each field counts what is
// left after the larger ones (1 month, 2 weeks, 3 days...). All fields are negative when the
// end lies before the start.
struct DateDifference {
  long years = 0;
  long months = 0;
  long weeks = 0;
  long days = 0;
  long hours = 0;
  long minutes = 0;
  long seconds = 0;
};

// A Gregorian calendar in a time zone. An instance is used by one thread at a time; copies
// are independent. ICU errors never escape: each operation says what it returns instead.
class Calendar {
 public:
  // The user's calendar: Gregorian, in the time zone and locale of Locale. Cheap to call.
  static Calendar current();

  // A Gregorian calendar in the IANA time zone `timeZone` ("Europe/Paris"); an unknown
  // zone reads as UTC. The locale is the user's (it decides the first day of the week).
  explicit Calendar(std::string_view timeZone);

  Calendar(const Calendar& other);
  Calendar& operator=(const Calendar& other);
  Calendar(Calendar&&) noexcept;
  Calendar& operator=(Calendar&&) noexcept;
  ~Calendar();

  std::string timeZoneIdentifier() const;

  // `date` moved by `amount` units (negative goes back), keeping the local time of day
  // where the calendar can: one month after 31 January is the last day of February.
  // Returns `date` unchanged when it is not finite, and also logs when the result is out of
  // the calendar's range.
  Date dateByAdding(CalendarUnit unit, int amount, Date date) const;

  // Local midnight of year/month/day. Out-of-range months and days are normalised
  // leniently: month 0 is December of the previous year and day 0 the last day of the
  // previous month, so (Y, 0, 0) is 30 November of Y-1. Year 0 is 1 BC. Returns the
  // reference date, and logs, when the calendar cannot represent the result.
  Date dateFromComponents(int year, int month, int day) const;

  // The local fields of `date`; all zero when it is not finite.
  DateComponents components(Date date) const;

  // The calendar units between `from` and `to`; all zero when either is not finite.
  DateDifference difference(Date from, Date to) const;

 private:
  struct Impl;
  explicit Calendar(std::unique_ptr<Impl> impl) noexcept;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::foundation
