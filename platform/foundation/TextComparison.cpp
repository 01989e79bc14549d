/*
 * Compares UTF-8 strings with ICU collators for the current locale at secondary strength. One
 * collator sorts digit runs numerically and one does not, and each is kept per thread. When no
 * collator can be made, or a comparison fails, plain byte order is used instead. A missing
 * collator is logged only once per process.
 */
#include "platform/foundation/TextComparison.h"

#include <mutex>
#include <string>

#include <unicode/coll.h>

#include "platform/foundation/LocaleIcu.h"
#include "platform/foundation/Log.h"

namespace platform::foundation {
namespace {

// Secondary strength ignores case but keeps accents.
std::unique_ptr<icu::Collator> makeCollator(bool numeric) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu_support::currentLocale(), status));
  if (U_FAILURE(status) || !collator) {
    static std::once_flag warned;
    std::call_once(warned, [status] {
      Log::error("text", std::string("no collator for the current locale (") + u_errorName(status) +
                             "); comparing by code point");
    });
    return nullptr;
  }
  collator->setStrength(icu::Collator::SECONDARY);
  // With numeric collation on, a digit run compares by its value, so "Track 2" sorts before "Track
  // 10".
  collator->setAttribute(UCOL_NUMERIC_COLLATION, numeric ? UCOL_ON : UCOL_OFF, status);
  return collator;
}

icu::Collator* standardCollator() {
  thread_local icu_support::PerThread<icu::Collator> collator;
  return collator.get([] { return makeCollator(true); });
}

icu::Collator* caseInsensitiveCollator() {
  thread_local icu_support::PerThread<icu::Collator> collator;
  return collator.get([] { return makeCollator(false); });
}

std::weak_ordering compare(icu::Collator* collator, std::string_view a, std::string_view b) {
  // UTF-8 byte order is code point order: the fallback when ICU has no data.
  if (collator == nullptr) return a <=> b;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  // A failed comparison falls back to byte order, so sorting still gets a consistent answer for
  // that pair.
  if (U_FAILURE(status)) return a <=> b;
  if (result == UCOL_LESS) return std::weak_ordering::less;
  if (result == UCOL_GREATER) return std::weak_ordering::greater;
  // UCOL_EQUAL becomes equivalent rather than equal, because texts that differ in case or
  // accent-free details compare equal here while their bytes differ.
  return std::weak_ordering::equivalent;
}

}  // namespace

std::weak_ordering localizedStandardCompare(std::string_view a, std::string_view b) {
  return compare(standardCollator(), a, b);
}

bool localizedCaseInsensitiveEquals(std::string_view a, std::string_view b) {
  // A weak_ordering equals 0 only when it is equivalent.
  return compare(caseInsensitiveCollator(), a, b) == 0;
}

}  // namespace platform::foundation
