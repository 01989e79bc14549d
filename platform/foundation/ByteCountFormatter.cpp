/*
 * Formats a byte count by picking the smallest decimal unit whose rounded value stays under 1000,
 * then passing that value to an ICU number formatter for the user's locale. Rounding is done in
 * integer steps first, so the chosen unit matches what is printed. Counts under 1000 bytes use
 * ICU's full unit name instead. Formatters are thread_local, one per unit.
 */
#include "platform/foundation/ByteCountFormatter.h"

#include <array>

#include <unicode/numberformatter.h>

#include "platform/foundation/LocaleIcu.h"

namespace platform::foundation {
namespace {

struct Scale {
  const char* unit;  // ICU unit identifier
  std::uint64_t divisor;
  int fractionDigits;
};

constexpr std::array<Scale, 5> kScales{{
    {"kilobyte", 1'000ULL, 0},
    {"megabyte", 1'000'000ULL, 1},
    {"gigabyte", 1'000'000'000ULL, 2},
    {"terabyte", 1'000'000'000'000ULL, 2},
    {"petabyte", 1'000'000'000'000'000ULL, 2},
}};

std::uint64_t powerOfTen(int exponent) noexcept {
  std::uint64_t result = 1;
  for (int i = 0; i < exponent; ++i)
    result *= 10;
  return result;
}

// `bytes` in steps of divisor / 10^digits, rounded half up, in integers so that the choice
// of unit and the printed digits always agree.
std::uint64_t roundedSteps(std::uint64_t bytes, const Scale& scale) noexcept {
  const std::uint64_t step = scale.divisor / powerOfTen(scale.fractionDigits);
  // Example: 999,500 bytes in kilobytes has a step of 1000; that gives 999 steps with remainder
  // 500, which reaches (1000+1)/2 = 500, so it rounds up to 1000 steps.
  return bytes / step + (bytes % step >= (step + 1) / 2 ? 1 : 0);
}

std::string toUtf8(const icu::number::LocalizedNumberFormatter& formatter, double value) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
  // An ICU failure gives an empty string.
  if (U_FAILURE(status)) return {};
  std::string result;
  text.toUTF8String(result);
  return result;
}

icu::MeasureUnit unitNamed(const char* identifier) {
  UErrorCode status = U_ZERO_ERROR;
  return icu::MeasureUnit::forIdentifier(identifier, status);
}

}  // namespace

std::string ByteCountFormatter::fileSize(std::uint64_t bytes) {
  if (bytes < kScales.front().divisor) {
    thread_local icu_support::PerThread<icu::number::LocalizedNumberFormatter> cache;
    const auto* formatter = cache.get([] {
      return std::make_unique<icu::number::LocalizedNumberFormatter>(
          icu::number::NumberFormatter::withLocale(icu_support::currentLocale())
              .unit(unitNamed("byte"))
              .unitWidth(UNUM_UNIT_WIDTH_FULL_NAME));
    });
    return toUtf8(*formatter, static_cast<double>(bytes));
  }
  std::size_t index = 0;
  // With 999,500 bytes, 1000 kilobyte steps reach the limit of 1000 × 10^0, so megabytes are
  // tried: a step of 100,000 gives 10 steps, that is 1.0, printed "1 MB". The last scale,
  // petabytes, takes any larger count.
  while (index + 1 < kScales.size() &&
         roundedSteps(bytes, kScales[index]) >= 1000 * powerOfTen(kScales[index].fractionDigits)) {
    ++index;
  }
  const Scale& scale = kScales[index];
  thread_local std::array<icu_support::PerThread<icu::number::LocalizedNumberFormatter>,
                          kScales.size()>
      caches;
  const auto* formatter = caches[index].get([&scale] {
    return std::make_unique<icu::number::LocalizedNumberFormatter>(
        icu::number::NumberFormatter::withLocale(icu_support::currentLocale())
            .unit(unitNamed(scale.unit))
            .unitWidth(UNUM_UNIT_WIDTH_SHORT)
            .precision(icu::number::Precision::maxFraction(scale.fractionDigits)));
  });
  // Dividing the integer steps back by 10^digits gives the printed value; for example,
  // 1,250,000,000 bytes is 125 gigabyte steps of 10,000,000, so 1.25.
  const double value = static_cast<double>(roundedSteps(bytes, scale)) /
                       static_cast<double>(powerOfTen(scale.fractionDigits));
  return toUtf8(*formatter, value);
}

}  // namespace platform::foundation
