/*
 * Formats dates through ICU. Each public method keeps a thread_local cache and gives it a factory
 * for one date and time style pair. The formatter that factory builds uses the current locale and
 * adopts the current time zone. A shared helper converts the date to Unix milliseconds and the
 * UTF-16 result to UTF-8.
 */
#include "platform/foundation/DateFormatter.h"

#include <cmath>

#include <unicode/datefmt.h>

#include "platform/foundation/LocaleIcu.h"

namespace platform::foundation {
namespace {

std::unique_ptr<icu::DateFormat> makeFormat(icu::DateFormat::EStyle dateStyle,
                                            icu::DateFormat::EStyle timeStyle) {
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, icu_support::currentLocale()));
  // A null formatter from ICU is returned as it is; format() then yields an empty string.
  if (format) format->adoptTimeZone(icu_support::currentTimeZone().release());
  return format;
}

std::string format(icu::DateFormat* dateFormat, Date date) {
  if (dateFormat == nullptr || !std::isfinite(date.timeIntervalSinceReferenceDate())) return {};
  icu::UnicodeString text;
  // ICU counts milliseconds since 1970, so the reference-date seconds are shifted by 978307200 and
  // scaled: 0 s becomes 978307200000 ms.
  dateFormat->format(date.timeIntervalSince1970() * 1000.0, text);
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace

std::string DateFormatter::mediumDate(Date date) {
  thread_local icu_support::PerThread<icu::DateFormat> cache;
  return format(
      cache.get([] { return makeFormat(icu::DateFormat::kMedium, icu::DateFormat::kNone); }), date);
}

std::string DateFormatter::longDate(Date date) {
  thread_local icu_support::PerThread<icu::DateFormat> cache;
  return format(
      cache.get([] { return makeFormat(icu::DateFormat::kLong, icu::DateFormat::kNone); }), date);
}

std::string DateFormatter::longDateShortTime(Date date) {
  thread_local icu_support::PerThread<icu::DateFormat> cache;
  return format(
      cache.get([] { return makeFormat(icu::DateFormat::kLong, icu::DateFormat::kShort); }), date);
}

}  // namespace platform::foundation
