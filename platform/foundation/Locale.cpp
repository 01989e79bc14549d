/*
 * Keeps the process's locale and time zone identifiers in one mutex-guarded state. They are filled
 * from the environment on first read, and the test setters can replace them. Each setter bumps an
 * atomic generation counter; PerThread caches compare it to decide when to rebuild their ICU
 * objects. The icu_support functions turn the current identifiers into ICU objects and fall back
 * to UTC for a time zone ICU does not know.
 */
#include "platform/foundation/Locale.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/LocaleIcu.h"
#include "platform/foundation/Log.h"

namespace platform::foundation {
namespace {

std::string environmentLocale() {
  // ICU reads LC_ALL, LC_MESSAGES and LANG into its default locale.
  const icu::Locale& locale = icu::Locale::getDefault();
  const std::string name = locale.getName();
  if (locale.isBogus() || name.empty() || name == "en_US_POSIX" || name == "c" || name == "posix") {
    // The POSIX collation orders by code point, upper case first: not for people.
    return "en_US";
  }
  return name;
}

std::string environmentTimeZone() {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  if (zone) zone->getID(id);
  std::string result;
  id.toUTF8String(result);
  // ICU reports "Etc/Unknown" when it cannot determine the host zone; that and an empty ID both
  // read as UTC.
  if (result.empty() || result == "Etc/Unknown") return "UTC";
  return result;
}

struct State {
  std::mutex mutex;
  std::optional<std::string> locale;    // guarded by mutex; nullopt until first read
  std::optional<std::string> timeZone;  // guarded by mutex
  // Atomic so that generation() can read it without taking the mutex.
  std::atomic<std::uint64_t> generation{1};
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

std::string Locale::identifier() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Filled under the lock, so concurrent first readers compute the value once and all get the same
  // one.
  if (!s.locale) s.locale = environmentLocale();
  return *s.locale;
}

std::string Locale::timeZoneIdentifier() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.timeZone) s.timeZone = environmentTimeZone();
  return *s.timeZone;
}

void Locale::setCurrentForTesting(std::string_view localeIdentifier) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (localeIdentifier.empty()) {
    s.locale.reset();
  } else {
    // Stored in ICU's canonical form rather than as the caller wrote it.
    s.locale = icu::Locale::createCanonical(std::string(localeIdentifier).c_str()).getName();
  }
  // Bumped while the lock is still held, after the new value is stored, so a reader that sees the
  // new generation finds the new identifier.
  s.generation.fetch_add(1);
}

void Locale::setTimeZoneForTesting(std::string_view timeZoneIdentifier) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (timeZoneIdentifier.empty()) {
    s.timeZone.reset();
  } else {
    // Stored as given; an identifier ICU does not know is caught only later, by currentTimeZone.
    s.timeZone = std::string(timeZoneIdentifier);
  }
  s.generation.fetch_add(1);
}

std::uint64_t Locale::generation() noexcept {
  return state().generation.load(std::memory_order_acquire);
}

namespace icu_support {

icu::Locale currentLocale() {
  return icu::Locale(Locale::identifier().c_str());
}

std::unique_ptr<icu::TimeZone> currentTimeZone() {
  const std::string id = Locale::timeZoneIdentifier();
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  // For an unrecognized ID, createTimeZone yields ICU's unknown zone rather than null, so both
  // cases are checked. The warning is logged once per process, not once per call.
  if (!zone || *zone == icu::TimeZone::getUnknown()) {
    static std::once_flag warned;
    std::call_once(warned, [&] {
      Log::warning("locale", "unknown time zone \"" + id + "\", using UTC instead");
    });
    zone.reset(icu::TimeZone::getGMT()->clone());
  }
  return zone;
}

}  // namespace icu_support
}  // namespace platform::foundation
