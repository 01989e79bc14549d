#pragma once

// ICU forms of the current locale and time zone, for this module's own sources only:
// nothing outside platform/ may include ICU.

#include <cstdint>
#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "platform/foundation/Locale.h"

namespace platform::foundation::icu_support {

icu::Locale currentLocale();

// The current time zone; never null (an unknown identifier reads as UTC).
std::unique_ptr<icu::TimeZone> currentTimeZone();

// One ICU object per thread (ICU formatters and collators are not thread-safe), built on
// first use and rebuilt after the locale or time zone changes. Declare it thread_local.
template <class T>
class PerThread {
 public:
  // `make` returns std::unique_ptr<T>; null when ICU could not build the object, in which
  // case get() returns null until the next change of locale.
  template <class Make>
  T* get(Make&& make) {
    const std::uint64_t generation = Locale::generation();
    if (!built_ || generation_ != generation) {
      object_ = make();
      generation_ = generation;
      built_ = true;
    }
    return object_.get();
  }

 private:
  std::unique_ptr<T> object_;
  std::uint64_t generation_ = 0;
  bool built_ = false;
};

}  // namespace platform::foundation::icu_support
