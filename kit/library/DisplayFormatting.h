#pragma once

#include <string>

#include "platform/foundation/Date.h"

// Display texts for durations, dates and percentages, in the user's language (the unit
// words and separators are the platform formatters'). All functions may be called from any
// thread.
namespace hvkit {

// Short unit names without commas: minutes and seconds under an hour ("4 min 5 sec",
// "59 sec"), hours and minutes from an hour on ("1 hr 5 min", "2 hr"). Partial units are
// cut, not rounded. "" for NaN or infinity.
std::string formattedDuration(double seconds);

// A playback clock: "4:05" under an hour, "1:04:05" under 100 hours, "120h" from there on;
// "" for NaN or infinity. Partial seconds are cut, so 3599.5 s reads "59:59".
std::string formattedPlaybackDuration(double seconds);

// `date` relative to the present moment, as it would begin a sentence: "Yesterday",
// "3 weeks ago", "In 2 hours". "" for a date that is not finite.
std::string formattedTimeSinceNow(platform::foundation::Date date);

// The medium date style without time: "Dec 12, 2026".
std::string formattedDate(platform::foundation::Date date);

// A fraction as a percentage with at most one fraction digit: 0.125 reads "12.5%".
// "" for NaN or infinity.
std::string formattedPercentage(double number);

}  // namespace hvkit
