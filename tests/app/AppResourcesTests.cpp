/*
 * Checks that the application's resources live in the main bundle, which is also reachable by name
 * and identifier. It also checks that string lookup gives translations for some keys and the key
 * itself for others and for unknown keys. The named-colour tests read colour lists from JSON and
 * check which entries are kept. Those tests swap the log sink to capture the warning text and
 * restore the previous sink before asserting.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/resources/AppResources.h"
#include "app/resources/NamedColors.h"
#include "kit/resources/HVKitResources.h"
#include "platform/foundation/Log.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace orvane {
namespace {

using platform::foundation::Bundle;
using platform::foundation::Log;
using platform::foundation::ScopedLocale;
using platform::graphics::Appearance;
using platform::graphics::Color;

TEST(AppResources, IsTheMainBundleBesideHVKits) {
  const Bundle& bundle = AppResources::bundle();
  // Addresses are compared, so every lookup must return the same `Bundle` object, not a copy.
  EXPECT_EQ(&Bundle::main(), &bundle);
  EXPECT_EQ(Bundle::named("Orvane"), &bundle);
  EXPECT_EQ(Bundle::withIdentifier("com.tarnfield.Orvane"), &bundle);
  // The application finds HVKit's bundle by name as well.
  EXPECT_EQ(Bundle::named("HVKitXibs"), &hvkit::HVKitResources::bundle());
}

TEST(AppResources, KeysWithMessagesAndKeysThatAreTheirText) {
  // Pins the locale so the translated keys don't depend on the machine running the test.
  ScopedLocale english("en_US");
  for (const char* key : {"DESTRUCTIVE_ACTION", "ONBOARDING_VIEWOPTIONS", "Launch Ov"}) {
    const std::string text = AppResources::localizedString(key);
    EXPECT_NE(text, key);
    EXPECT_FALSE(text.empty()) << key;
  }
  // These keys are their own English text, format specifiers included, so lookup must return them
  // unchanged.
  for (const char* key : {"Show Album", "Reset Pins", "Disc %lu", "All (%lu)", "Pinned"}) {
    EXPECT_EQ(AppResources::localizedString(key), key);
  }
  // An unknown key falls back to itself rather than to an empty string.
  EXPECT_EQ(AppResources::localizedString("Not a key of ours"), "Not a key of ours");
}

TEST(AppResources, NamedColoursHaveLightAndDarkValues) {
  for (const char* name : {"OvColor", "musicColor"}) {
    const auto color = AppResources::color(name);
    ASSERT_TRUE(color.has_value()) << name;
    // Dynamic means separate light and dark values; only the light alpha is checked to be opaque.
    EXPECT_TRUE(color->isDynamic()) << name;
    EXPECT_EQ(color->components(Appearance::Light).alpha, 1.0);
  }
  EXPECT_NE(AppResources::color("OvColor"), AppResources::color("musicColor"));
  EXPECT_EQ(AppResources::color("noSuchColor"), std::nullopt);
  EXPECT_EQ(AppResources::colors().names(), (std::vector<std::string>{"OvColor", "musicColor"}));
}

TEST(NamedColors, ReadsDynamicAndPlainColoursAndLeavesOutTheRest) {
  std::string warning;
  // The sink keeps only the last message. The check at the end therefore needs one warning that
  // names all three skipped entries.
  const auto previous = Log::setSink(
      [&](Log::Level, std::string_view, std::string_view message) { warning = message; });
  const auto colors = NamedColors::fromJSON(R"({
      "accent": {"light": "#102030", "dark": "#A0B0C0"},
      "plain": "#FF000080",
      "halfDynamic": {"light": "#102030"},
      "notHex": {"light": "#102030", "dark": "blue"},
      "number": 7
  })",
                                            "colors.json");
  Log::setSink(previous);
  // Kept: an object with both light and dark hex values, or a plain hex string. Skipped: a missing
  // dark value, a non-hex value, and a number.
  EXPECT_EQ(colors.names(), (std::vector<std::string>{"accent", "plain"}));
  // A six-digit hex value reads as fully opaque, so `hexString` shows FF alpha.
  EXPECT_EQ(colors.color("accent")->hexString(Appearance::Light), "#102030FF");
  EXPECT_EQ(colors.color("accent")->hexString(Appearance::Dark), "#A0B0C0FF");
  EXPECT_EQ(colors.color("plain"), Color::fromHex("#FF000080"));
  for (const char* skipped : {"halfDynamic", "notHex", "number"})
    EXPECT_NE(warning.find(skipped), std::string::npos) << warning;
}

TEST(NamedColors, AMalformedListIsEmpty) {
  std::string warning;
  const auto previous = Log::setSink(
      [&](Log::Level, std::string_view, std::string_view message) { warning = message; });
  // Truncated JSON gives an empty list, and the warning names the file label passed in.
  const auto colors = NamedColors::fromJSON(R"({"accent": )", "colors.json");
  Log::setSink(previous);
  EXPECT_TRUE(colors.names().empty());
  EXPECT_EQ(colors.color("accent"), std::nullopt);
  EXPECT_NE(warning.find("colors.json"), std::string::npos) << warning;
}

}  // namespace
}  // namespace orvane
