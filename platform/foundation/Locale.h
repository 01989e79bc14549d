#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::foundation {

// The user's language and time zone, which every calendar, comparison and formatter of
// this module follows. All functions may be called from any thread.
class Locale {
 public:
  // The user's locale as an ICU identifier ("en_US", "de_DE"), taken from the environment
  // (LC_ALL, LC_MESSAGES, LANG) at first use. The C and POSIX locales read as "en_US", so
  // that an unset environment still gets a case-insensitive, human order.
  static std::string identifier();

  // The user's time zone as an IANA identifier ("Europe/Berlin", "UTC"), from TZ or the
  // system's setting at first use.
  static std::string timeZoneIdentifier();

  // Replace the locale or time zone for the rest of the process (tests only); an empty
  // identifier restores the environment's. Work already running on other threads may
  // finish with the old values.
  static void setCurrentForTesting(std::string_view localeIdentifier);
  static void setTimeZoneForTesting(std::string_view timeZoneIdentifier);

  // Increases on every change of locale or time zone, so that per-thread caches of ICU
  // objects know when to rebuild.
  static std::uint64_t generation() noexcept;
};

}  // namespace platform::foundation
