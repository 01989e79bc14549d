/*
 * Checks that ScopedLocale overrides are normalized, raise Locale::generation, and are undone when
 * the scope ends. It also checks that per-thread cached formatters, collators and the current
 * calendar follow a change of locale or time zone made in the middle of a test, instead of keeping
 * the old one.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DurationFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TextComparison.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::foundation {
namespace {

TEST(Locale, TestingOverridesAreCanonicalAndRestoreTheEnvironment) {
  const std::string environmentLocale = Locale::identifier();
  const std::string environmentZone = Locale::timeZoneIdentifier();
  // Recorded so the test can check that an override raises the generation counter.
  const auto before = Locale::generation();
  {
    ScopedLocale scoped("de-DE", "Europe/Berlin");
    // The hyphenated "de-DE" comes back with an underscore.
    EXPECT_EQ(Locale::identifier(), "de_DE");
    EXPECT_EQ(Locale::timeZoneIdentifier(), "Europe/Berlin");
    EXPECT_GT(Locale::generation(), before);
  }
  EXPECT_EQ(Locale::identifier(), environmentLocale);
  EXPECT_EQ(Locale::timeZoneIdentifier(), environmentZone);
  EXPECT_FALSE(environmentLocale.empty());
}

// Formatters and collators are cached per thread: a change must reach them, not leave a
// stale cached object behind.
TEST(Locale, ChangesReachCachedFormattersAndCollators) {
  const Date date = Date::fromUnixSeconds(1797087840);  // 2026-12-12 15:04 UTC
  ScopedLocale english("en_US");
  EXPECT_EQ(DateFormatter::mediumDate(date), "Dec 12, 2026");
  EXPECT_EQ(DurationFormatter::shortUnits(245, DurationUnits::MinutesSeconds), "4 min, 5 sec");
  EXPECT_EQ(localizedStandardCompare("ö", "z"), std::weak_ordering::less);
  EXPECT_EQ(Calendar::current().timeZoneIdentifier(), "UTC");

  // The same thread, with no new ScopedLocale: the cached formatters must produce German output
  // now.
  Locale::setCurrentForTesting("de_DE");
  EXPECT_EQ(DateFormatter::mediumDate(date), "12.12.2026");
  EXPECT_EQ(DurationFormatter::shortUnits(245, DurationUnits::MinutesSeconds), "4 Min., 5 Sek.");

  Locale::setCurrentForTesting("sv_SE");
  EXPECT_EQ(localizedStandardCompare("ö", "z"),
            std::weak_ordering::greater);  // Swedish puts ö after z

  Locale::setTimeZoneForTesting("Asia/Tokyo");
  EXPECT_EQ(Calendar::current().timeZoneIdentifier(), "Asia/Tokyo");
  // Tokyo is nine hours ahead of UTC, so this instant falls just after midnight on the next day,
  // the 13th.
  EXPECT_EQ(Calendar::current().components(date).day, 13);
}

}  // namespace
}  // namespace platform::foundation
