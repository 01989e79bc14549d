#pragma once

#include <string>

namespace platform::foundation {

// Which units a duration is written in. Seconds are cut to whole units of the smallest one
// shown (never rounded up), so a clock never reads a minute early.
enum class DurationUnits { MinutesSeconds, HoursMinutes, HoursMinutesSeconds, Hours };

// Durations in the user's language (Locale). Every function returns "" for a NaN or an
// infinite duration; a negative duration is written with a minus sign. Any thread: ICU
// formatters are kept per thread.
class DurationFormatter {
 public:
  // Short unit names, units that are zero left out ("4 min, 5 sec", "2 hr"); a duration
  // that is zero in every unit shows the smallest unit ("0 sec").
  static std::string shortUnits(double seconds, DurationUnits units);

  // Clock style, every unit shown, the leading one without zero padding ("4:05", "0:00",
  // "1:04:05"). Hours alone read as with shortUnits.
  static std::string positional(double seconds, DurationUnits units);

  // The most abbreviated unit names ("120h", "4m 5s").
  static std::string abbreviated(double seconds, DurationUnits units);
};

}  // namespace platform::foundation
