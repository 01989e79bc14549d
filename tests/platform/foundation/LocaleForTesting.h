#pragma once

#include <string_view>

#include "platform/foundation/Locale.h"

namespace platform::foundation {

// Sets the locale and time zone for one test and gives the environment's back afterwards.
class ScopedLocale {
 public:
  explicit ScopedLocale(std::string_view locale, std::string_view timeZone = "UTC") {
    Locale::setCurrentForTesting(locale);
    Locale::setTimeZoneForTesting(timeZone);
  }
  ~ScopedLocale() {
    Locale::setCurrentForTesting({});
    Locale::setTimeZoneForTesting({});
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
};

}  // namespace platform::foundation
