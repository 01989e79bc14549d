/*
 * Phrases one date relative to another in the user's language. The calendar difference from now to
 * date is cut down to its largest nonzero unit, and an ICU RelativeDateTimeFormatter, cached per
 * thread, turns that into long-style text capitalized for the start of a sentence.
 */
#include "platform/foundation/RelativeDateFormatter.h"

#include <cmath>
#include <utility>

#include <unicode/reldatefmt.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/LocaleIcu.h"

namespace platform::foundation {
namespace {

icu::RelativeDateTimeFormatter* formatter() {
  thread_local icu_support::PerThread<icu::RelativeDateTimeFormatter> cache;
  // A formatter whose construction fails comes back as nullptr, which format() turns into "".
  return cache.get([]() -> std::unique_ptr<icu::RelativeDateTimeFormatter> {
    UErrorCode status = U_ZERO_ERROR;
    auto result = std::make_unique<icu::RelativeDateTimeFormatter>(
        icu_support::currentLocale(), nullptr, UDAT_STYLE_LONG,
        UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    if (U_FAILURE(status)) return nullptr;
    return result;
  });
}

// Checks the units from years down and keeps only the first nonzero one. A difference of 2 weeks
// and 3 days gives {2, week} and drops the days. When every field is zero, it falls through to {0,
// second}.
std::pair<long, URelativeDateTimeUnit> largestUnit(const DateDifference& d) noexcept {
  if (d.years != 0) return {d.years, UDAT_REL_UNIT_YEAR};
  if (d.months != 0) return {d.months, UDAT_REL_UNIT_MONTH};
  if (d.weeks != 0) return {d.weeks, UDAT_REL_UNIT_WEEK};
  if (d.days != 0) return {d.days, UDAT_REL_UNIT_DAY};
  if (d.hours != 0) return {d.hours, UDAT_REL_UNIT_HOUR};
  if (d.minutes != 0) return {d.minutes, UDAT_REL_UNIT_MINUTE};
  return {d.seconds, UDAT_REL_UNIT_SECOND};
}

}  // namespace

std::string RelativeDateFormatter::format(Date date, Date now) {
  if (!std::isfinite(date.timeIntervalSinceReferenceDate()) ||
      !std::isfinite(now.timeIntervalSinceReferenceDate())) {
    return {};
  }
  icu::RelativeDateTimeFormatter* relative = formatter();
  if (relative == nullptr) return {};
  const auto [offset, unit] = largestUnit(Calendar::current().difference(now, date));
  icu::UnicodeString text;
  UErrorCode status = U_ZERO_ERROR;
  // The formatter takes the offset as a double and picks the wording, including any named
  // expression, from the unit and the offset.
  relative->format(static_cast<double>(offset), unit, text, status);
  if (U_FAILURE(status)) return {};
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace platform::foundation
