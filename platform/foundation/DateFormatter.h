#pragma once

#include <string>

#include "platform/foundation/Date.h"

namespace platform::foundation {

// Dates in the user's language and time zone (Locale). Each returns "" for a date that is
// not finite. Any thread: ICU formatters are kept per thread.
class DateFormatter {
 public:
  // "Dec 12, 2026"
  static std::string mediumDate(Date date);
  // "December 12, 2026"
  static std::string longDate(Date date);
  // "December 12, 2026 at 3:04 PM"
  static std::string longDateShortTime(Date date);
};

}  // namespace platform::foundation
