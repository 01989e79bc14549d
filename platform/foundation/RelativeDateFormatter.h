#pragma once

#include <string>

#include "platform/foundation/Date.h"

namespace platform::foundation {

// "Yesterday", "3 weeks ago", "In 2 hours", "Now": a date relative to another in the user's
// language and calendar, as it would begin a sentence. Any thread.
class RelativeDateFormatter {
 public:
  // `date` relative to `now`, in the largest calendar unit in which they differ (years,
  // months, weeks, days, hours, minutes, seconds), full unit names, and a named expression
  // where the language has one ("Yesterday" rather than "1 day ago"). "" when either date is
  // not finite.
  static std::string format(Date date, Date now);
};

}  // namespace platform::foundation
