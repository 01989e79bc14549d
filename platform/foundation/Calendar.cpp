/*
 * Wraps an ICU Gregorian calendar behind a small Date-based API. Each Calendar owns its own
 * icu::Calendar through Impl. The operations set the calendar's time, read or move its fields, and
 * convert between Date's seconds and ICU's milliseconds since 1970. Because every operation
 * changes that calendar's state, even in const methods, one instance must not be used by two
 * threads at once. The ICU calls here share one status, which is checked after the last call; this
 * relies on ICU calls doing nothing once the status reports a failure.
 */
#include "platform/foundation/Calendar.h"

#include <cmath>

#include <unicode/gregocal.h>

#include "platform/foundation/LocaleIcu.h"
#include "platform/foundation/Log.h"

namespace platform::foundation {
namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

UDate toUDate(Date date) noexcept {
  // Example: 1.5 seconds after 1970 becomes 1500.0 milliseconds, the unit UDate counts in.
  return date.timeIntervalSince1970() * kMillisecondsPerSecond;
}

Date fromUDate(UDate date) noexcept {
  return Date::fromUnixSeconds(date / kMillisecondsPerSecond);
}

// ICU turns NaN and infinities into garbage fields.
bool representable(Date date) noexcept {
  return std::isfinite(date.timeIntervalSinceReferenceDate());
}

UCalendarDateFields icuField(CalendarUnit unit) noexcept {
  switch (unit) {
    case CalendarUnit::Year:
      return UCAL_YEAR;
    case CalendarUnit::Month:
      return UCAL_MONTH;
    case CalendarUnit::Week:
      return UCAL_WEEK_OF_YEAR;
    case CalendarUnit::Day:
      // UCAL_DATE is the day of the month.
      return UCAL_DATE;
    case CalendarUnit::Hour:
      return UCAL_HOUR_OF_DAY;
    case CalendarUnit::Minute:
      return UCAL_MINUTE;
    case CalendarUnit::Second:
      return UCAL_SECOND;
  }
  // Reached only for a value outside the enum's listed units.
  return UCAL_SECOND;
}

std::unique_ptr<icu::Calendar> makeCalendar(std::unique_ptr<icu::TimeZone> zone) {
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes ownership of the released zone.
  auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(),
                                                           icu_support::currentLocale(), status);
  if (U_FAILURE(status)) {
    // Without calendar data ICU still knows the Gregorian rules in the root locale.
    status = U_ZERO_ERROR;
    calendar = std::make_unique<icu::GregorianCalendar>(status);
  }
  // Lenient mode lets dateFromComponents pass month 0 or day 0 and have them rolled into the
  // previous month or year.
  calendar->setLenient(true);
  return calendar;
}

}  // namespace

struct Calendar::Impl {
  std::unique_ptr<icu::Calendar> calendar;
};

Calendar::Calendar(std::unique_ptr<Impl> impl) noexcept : impl_(std::move(impl)) {}

Calendar Calendar::current() {
  thread_local icu_support::PerThread<icu::Calendar> prototype;
  icu::Calendar* calendar =
      prototype.get([] { return makeCalendar(icu_support::currentTimeZone()); });
  // Each thread builds its prototype once; each call returns a clone of it, so callers never share
  // the prototype's state.
  return Calendar(std::make_unique<Impl>(Impl{std::unique_ptr<icu::Calendar>(calendar->clone())}));
}

Calendar::Calendar(std::string_view timeZone) : impl_(std::make_unique<Impl>()) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
      icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size())))));
  // An unrecognised ID yields ICU's unknown zone rather than null, hence the comparison.
  if (!zone || *zone == icu::TimeZone::getUnknown()) {
    Log::warning("calendar", "unknown time zone \"" + std::string(timeZone) + "\", using UTC");
    zone.reset(icu::TimeZone::getGMT()->clone());
  }
  impl_->calendar = makeCalendar(std::move(zone));
}

Calendar::Calendar(const Calendar& other)
    : impl_(std::make_unique<Impl>(
          Impl{std::unique_ptr<icu::Calendar>(other.impl_->calendar->clone())})) {}

Calendar& Calendar::operator=(const Calendar& other) {
  // Copies into a temporary and then move-assigns, so the old Impl is released only after the
  // clone has succeeded.
  if (this != &other) *this = Calendar(other);
  return *this;
}

Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

std::string Calendar::timeZoneIdentifier() const {
  icu::UnicodeString id;
  impl_->calendar->getTimeZone().getID(id);
  std::string result;
  id.toUTF8String(result);
  return result;
}

Date Calendar::dateByAdding(CalendarUnit unit, int amount, Date date) const {
  if (!representable(date)) return date;
  icu::Calendar& calendar = *impl_->calendar;
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(toUDate(date), status);
  calendar.add(icuField(unit), amount, status);
  const UDate result = calendar.getTime(status);
  // A failure from setTime, add or getTime shows up here, and the original date is returned.
  if (U_FAILURE(status)) {
    Log::warning("calendar", std::string("cannot move a date: ") + u_errorName(status));
    return date;
  }
  return fromUDate(result);
}

Date Calendar::dateFromComponents(int year, int month, int day) const {
  icu::Calendar& calendar = *impl_->calendar;
  // clear() resets every field, so hour, minute and second are zero and the result is local
  // midnight.
  calendar.clear();
  // ICU months count from 0; for example, month 0 becomes -1, which lenient mode reads as December
  // of the previous year.
  calendar.set(year, month - 1, day);
  UErrorCode status = U_ZERO_ERROR;
  const UDate result = calendar.getTime(status);
  if (U_FAILURE(status)) {
    Log::warning("calendar", "cannot build the date " + std::to_string(year) + "-" +
                                 std::to_string(month) + "-" + std::to_string(day) + ": " +
                                 u_errorName(status));
    return Date::referenceDate();
  }
  return fromUDate(result);
}

DateComponents Calendar::components(Date date) const {
  if (!representable(date)) return {};
  icu::Calendar& calendar = *impl_->calendar;
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(toUDate(date), status);
  DateComponents components;
  // The extended year counts 1 BC as 0, so years stay ordered across the era change.
  components.year = calendar.get(UCAL_EXTENDED_YEAR, status);
  // ICU months count from 0, DateComponents months from 1.
  components.month = calendar.get(UCAL_MONTH, status) + 1;
  components.day = calendar.get(UCAL_DATE, status);
  components.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
  components.minute = calendar.get(UCAL_MINUTE, status);
  components.second = calendar.get(UCAL_SECOND, status);
  // A failure in any get() above empties the whole result rather than returning only some of the
  // fields.
  if (U_FAILURE(status)) return {};
  return components;
}

DateDifference Calendar::difference(Date from, Date to) const {
  if (!representable(from) || !representable(to)) return {};
  icu::Calendar& calendar = *impl_->calendar;
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(toUDate(from), status);
  // target is computed once; only the calendar's own time moves between the calls.
  const UDate target = toUDate(to);
  // Each fieldDifference moves the calendar on by the units it counted, so the smaller
  // units count only the remainder.
  DateDifference difference;
  difference.years = calendar.fieldDifference(target, UCAL_YEAR, status);
  difference.months = calendar.fieldDifference(target, UCAL_MONTH, status);
  difference.weeks = calendar.fieldDifference(target, UCAL_WEEK_OF_YEAR, status);
  difference.days = calendar.fieldDifference(target, UCAL_DATE, status);
  difference.hours = calendar.fieldDifference(target, UCAL_HOUR_OF_DAY, status);
  difference.minutes = calendar.fieldDifference(target, UCAL_MINUTE, status);
  difference.seconds = calendar.fieldDifference(target, UCAL_SECOND, status);
  if (U_FAILURE(status)) return {};
  return difference;
}

}  // namespace platform::foundation
