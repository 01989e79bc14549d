/*
 * Builds display text for durations, dates and percentages. The two duration functions choose
 * units through thresholds of one hour and one hundred hours before calling the platform duration
 * formatter. The date and percentage functions each pass their value to a single platform
 * formatter.
 */
#include "kit/library/DisplayFormatting.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DurationFormatter.h"
#include "platform/foundation/PercentFormatter.h"
#include "platform/foundation/RelativeDateFormatter.h"

namespace hvkit {

using platform::foundation::DurationFormatter;
using platform::foundation::DurationUnits;

namespace {

constexpr double kHour = 3600;
constexpr double kHundredHours = 100 * kHour;

}  // namespace

std::string formattedDuration(double seconds) {
  const DurationUnits units =
      seconds < kHour ? DurationUnits::MinutesSeconds : DurationUnits::HoursMinutes;
  std::string text = DurationFormatter::shortUnits(seconds, units);
  // Removes every comma from the formatter's text, so a text such as "1 hr, 5 min" becomes "1 hr 5
  // min".
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

std::string formattedPlaybackDuration(double seconds) {
  // This check has to come first: NaN fails every comparison below, and both NaN and infinity
  // would otherwise fall through to the hours format.
  if (!std::isfinite(seconds)) return {};
  if (seconds < kHour) return DurationFormatter::positional(seconds, DurationUnits::MinutesSeconds);
  // 100 hours is 360000 s. For example, 3725 s reads "1:02:05".
  if (seconds < kHundredHours) {
    return DurationFormatter::positional(seconds, DurationUnits::HoursMinutesSeconds);
  }
  // From 100 hours on, only whole hours are shown.
  return DurationFormatter::abbreviated(seconds, DurationUnits::Hours);
}

std::string formattedTimeSinceNow(platform::foundation::Date date) {
  return platform::foundation::RelativeDateFormatter::format(date,
                                                             platform::foundation::Date::now());
}

std::string formattedDate(platform::foundation::Date date) {
  return platform::foundation::DateFormatter::mediumDate(date);
}

std::string formattedPercentage(double number) {
  return platform::foundation::PercentFormatter::format(number);
}

}  // namespace hvkit
