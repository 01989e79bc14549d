/*
 * Turns a signed number of seconds into localized duration text through ICU's MeasureFormat. split
 * cuts the magnitude to whole hours, minutes and seconds for the chosen unit set, largest first.
 * format may drop zero parts, puts the sign on the first remaining part, builds one ICU Measure
 * per part and formats them all in one call. Formatters are cached per thread and per width
 * through PerThread, so they are rebuilt after the locale changes. The three public functions
 * differ only in width and in whether zero parts are kept.
 */
#include "platform/foundation/DurationFormatter.h"

#include <cmath>
#include <vector>

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include "platform/foundation/LocaleIcu.h"

namespace platform::foundation {
namespace {

// One part of a duration: its unit and a whole count, which format may negate to carry the sign.
struct Amount {
  enum class Unit { Hour, Minute, Second } unit;
  double value;
};

// Whole units of `units`, largest first. Values stay doubles: huge durations must not
// overflow an integer.
std::vector<Amount> split(double seconds, DurationUnits units) {
  // Drops the fraction and the sign here; format puts the sign back. For example, -245.7 gives
  // total 245.
  const double total = std::trunc(std::fabs(seconds));
  switch (units) {
    case DurationUnits::MinutesSeconds:
      // Minutes are not capped at 60 here: 245 gives 4 min, 5 sec, and 3725 gives 62 min, 5 sec.
      return {{Amount::Unit::Minute, std::floor(total / 60)},
              {Amount::Unit::Second, std::fmod(total, 60)}};
    case DurationUnits::HoursMinutes:
      // 3725 gives 1 hour, then fmod leaves 125, and 125 / 60 floors to 2 minutes.
      return {{Amount::Unit::Hour, std::floor(total / 3600)},
              {Amount::Unit::Minute, std::floor(std::fmod(total, 3600) / 60)}};
    case DurationUnits::HoursMinutesSeconds:
      // With seconds as well, 3725 gives 1 hour, 2 minutes and 3725 mod 60 = 5 seconds.
      return {{Amount::Unit::Hour, std::floor(total / 3600)},
              {Amount::Unit::Minute, std::floor(std::fmod(total, 3600) / 60)},
              {Amount::Unit::Second, std::fmod(total, 60)}};
    case DurationUnits::Hours:
      // Floors, so 7199 seconds reads as 1 hour.
      return {{Amount::Unit::Hour, std::floor(total / 3600)}};
  }
  return {};
}

// Returns a newly created unit that the icu::Measure built in format adopts.
icu::MeasureUnit* createUnit(Amount::Unit unit, UErrorCode& status) {
  switch (unit) {
    case Amount::Unit::Hour:
      return icu::MeasureUnit::createHour(status);
    case Amount::Unit::Minute:
      return icu::MeasureUnit::createMinute(status);
    case Amount::Unit::Second:
      return icu::MeasureUnit::createSecond(status);
  }
  return nullptr;
}

icu::MeasureFormat* formatter(UMeasureFormatWidth width) {
  // One cache per width; any width other than short or numeric shares the narrow cache.
  thread_local icu_support::PerThread<icu::MeasureFormat> shortFormat, numericFormat, narrowFormat;
  icu_support::PerThread<icu::MeasureFormat>& cache = width == UMEASFMT_WIDTH_SHORT ? shortFormat
                                                      : width == UMEASFMT_WIDTH_NUMERIC
                                                          ? numericFormat
                                                          : narrowFormat;
  // When the factory returns null, get keeps returning null until the locale generation changes,
  // and format then returns "".
  return cache.get([width]() -> std::unique_ptr<icu::MeasureFormat> {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::MeasureFormat>(icu_support::currentLocale(), width, status);
    if (U_FAILURE(status)) return nullptr;
    return format;
  });
}

std::string format(double seconds, DurationUnits units, UMeasureFormatWidth width, bool keepZeros) {
  // NaN and infinities return "" before any arithmetic is done on them.
  if (!std::isfinite(seconds)) return {};
  icu::MeasureFormat* measureFormat = formatter(width);
  if (measureFormat == nullptr) return {};
  std::vector<Amount> amounts = split(seconds, units);
  if (!keepZeros) {
    std::vector<Amount> nonZero;
    for (const Amount& amount : amounts) {
      if (amount.value != 0) nonZero.push_back(amount);
    }
    // When every part is zero, the smallest shown unit is kept (split lists it last), so zero
    // reads as "0 sec" rather than as nothing.
    if (nonZero.empty()) nonZero.push_back(amounts.back());
    amounts = std::move(nonZero);
  }
  // The sign depends on the truncated magnitude, so -0.4 formats like 0, without a minus sign.
  const bool negative = seconds < 0 && std::trunc(std::fabs(seconds)) != 0;
  // The sign goes on the leading unit, "-0:05" included.
  if (negative) amounts.front().value = -amounts.front().value;

  UErrorCode status = U_ZERO_ERROR;
  std::vector<icu::Measure> measures;
  measures.reserve(amounts.size());
  for (const Amount& amount : amounts) {
    // The same status is used for unit creation and Measure construction, so a failure in either
    // stops formatting and returns "".
    measures.emplace_back(icu::Formattable(amount.value), createUnit(amount.unit, status), status);
    if (U_FAILURE(status)) return {};
  }
  icu::UnicodeString text;
  icu::FieldPosition position;
  // All parts are formatted together in one call, so the width decides how they are joined (clock
  // style for numeric, unit names otherwise). The FieldPosition is required by the call but is not
  // read afterwards.
  measureFormat->formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text,
                                position, status);
  if (U_FAILURE(status)) return {};
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace

std::string DurationFormatter::shortUnits(double seconds, DurationUnits units) {
  return format(seconds, units, UMEASFMT_WIDTH_SHORT, false);
}

std::string DurationFormatter::positional(double seconds, DurationUnits units) {
  if (units == DurationUnits::Hours) return shortUnits(seconds, units);
  return format(seconds, units, UMEASFMT_WIDTH_NUMERIC, true);
}

std::string DurationFormatter::abbreviated(double seconds, DurationUnits units) {
  return format(seconds, units, UMEASFMT_WIDTH_NARROW, false);
}

}  // namespace platform::foundation
