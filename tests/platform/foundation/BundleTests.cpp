/*
 * Checks Bundle, a process-wide registry of embedded resource sets. The tests cover lookup by name
 * or identifier, refusal of duplicates, localized string lookup with language fallback, raw file
 * bytes and the main bundle. Registrations persist across tests, so the shared bundle is
 * registered once through a function-local static, and every test reaches it through
 * translatedBundle. String tables are JSON files under strings/ named by locale. A key is looked
 * up in the region's table, then the language's, then English, then comes back as itself. Warnings
 * are counted by swapping the Log sink and restoring the previous one before any expectation.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::foundation {
namespace {

// Resources as the build would compile them in: bytes followed by a NUL.
template <std::size_t N>
EmbeddedResource resource(const char* path, const char (&text)[N]) {
  // N counts the literal's NUL terminator, so N - 1 is the byte length; the image literal has N of
  // 5 and gives the 4 bytes the data test expects.
  return {path, reinterpret_cast<const unsigned char*>(text), N - 1};
}

// The count entry holds a number, not a string, so lookups skip it and give the key back.
const char kEnglish[] = R"({"Unknown": "Unknown", "Untitled": "No Title", "Play": "Play",
                            "count": 3})";
const char kGerman[] = R"({"Unknown": "Unbekannt", "Play": "Wiedergabe"})";
const char kAustrian[] = R"({"Play": "Abspielen"})";
// Invalid JSON, cut off inside a string; only the broken-table test registers it.
const char kBroken[] = R"({"Unknown": "Unbek)";
const char kImage[] = "\x89PNG";

const std::vector<EmbeddedResource>& translatedResources() {
  // Static, so the vector and its entries exist for the rest of the process along with the bundle
  // registered from it.
  static const std::vector<EmbeddedResource> resources = {
      resource("strings/en.json", kEnglish),     resource("strings/de.json", kGerman),
      resource("strings/de_AT.json", kAustrian), resource("images/item.png", kImage),
      resource("notes/strings.json", kGerman),  // not a string table: outside strings/
  };
  return resources;
}

const Bundle& translatedBundle() {
  // A second registration under the same name would return this bundle with a warning, so the
  // static keeps registration to the first call.
  static const Bundle& bundle =
      Bundle::registerBundle("Translated", "org.example.Translated", translatedResources());
  return bundle;
}

TEST(Bundle, IsFoundByNameAndByIdentifier) {
  const Bundle& bundle = translatedBundle();
  EXPECT_EQ(Bundle::named("Translated"), &bundle);
  EXPECT_EQ(Bundle::withIdentifier("org.example.Translated"), &bundle);
  EXPECT_EQ(bundle.name(), "Translated");
  EXPECT_EQ(bundle.identifier(), "org.example.Translated");
  // Names and identifiers are separate: each lookup matches only its own field.
  EXPECT_EQ(Bundle::named("org.example.Translated"), nullptr);
  EXPECT_EQ(Bundle::withIdentifier("Translated"), nullptr);
  EXPECT_EQ(Bundle::named("Missing"), nullptr);
}

TEST(Bundle, RefusesATakenNameOrIdentifierAndKeepsTheFirst) {
  const Bundle& first = translatedBundle();
  std::vector<std::string> warnings;
  // Only warnings are recorded, and the previous sink is put back right after the two
  // registrations so later logging is unaffected.
  const auto previous = Log::setSink([&](Log::Level level, std::string_view, std::string_view) {
    if (level == Log::Level::Warning) warnings.emplace_back("warning");
  });
  const Bundle& sameName = Bundle::registerBundle("Translated", "org.example.Other", {});
  const Bundle& sameIdentifier = Bundle::registerBundle("Other", "org.example.Translated", {});
  Log::setSink(previous);
  EXPECT_EQ(&sameName, &first);
  EXPECT_EQ(&sameIdentifier, &first);
  // One warning for each refused registration: one for the taken name, one for the taken
  // identifier.
  EXPECT_EQ(warnings.size(), 2U);
  EXPECT_EQ(Bundle::named("Other"), nullptr);
  // The first bundle still serves its own tables after the refused attempts.
  EXPECT_EQ(first.localizedString("Untitled", "en"), "No Title");
}

TEST(Bundle, LooksKeysUpInTheLanguageThenEnglishThenGivesTheKey) {
  const Bundle& bundle = translatedBundle();
  struct Case {
    const char* language;
    const char* key;
    const char* expected;
  };
  // For de_AT and Unknown, the Austrian table lacks the key, so the de table answers; for de and
  // Untitled, neither German table has it, so English does.
  const Case cases[] = {
      {"de", "Unknown", "Unbekannt"},
      {"de_DE", "Unknown", "Unbekannt"},      // region without a table: the language's
      {"de-DE.UTF-8", "Play", "Wiedergabe"},  // locale spellings of the environment
      {"de_AT", "Play", "Abspielen"},         // the region's own table first
      {"de_AT", "Unknown", "Unbekannt"},      // then its language
      {"de", "Untitled", "No Title"},         // then English
      {"pt_BR", "Unknown", "Unknown"},        // no table at all: English
      {"", "Untitled", "No Title"},           // no language: English
      {"de", "Not in any table", "Not in any table"},
      {"en", "count", "count"},  // a value that is not a string is left out
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bundle.localizedString(c.key, c.language), c.expected)
        << c.language << " / " << c.key;
  }
  // Only files under strings/ count, so neither notes/strings.json nor the image appears, and the
  // list is sorted rather than in registration order.
  EXPECT_EQ(bundle.localizations(), (std::vector<std::string>{"de", "de_AT", "en"}));
}

TEST(Bundle, FollowsTheUsersLanguage) {
  const Bundle& bundle = translatedBundle();
  {
    // With no language passed, localizedString follows ScopedLocale; de_DE has no table of its
    // own, so de answers.
    ScopedLocale german("de_DE");
    EXPECT_EQ(bundle.localizedString("Unknown"), "Unbekannt");
    EXPECT_EQ(bundle.localizedString("Untitled"), "No Title");
  }
  ScopedLocale french("fr_FR");
  // fr_FR has no table, so the English value is returned, which here equals the key.
  EXPECT_EQ(bundle.localizedString("Unknown"), "Unknown");
}

TEST(Bundle, ABrokenTableGivesKeysBackAndSaysSo) {
  // Static, so the array lives as long as the bundle registered from it.
  static const EmbeddedResource broken[] = {resource("strings/en.json", kBroken)};
  // Registered before the sink is swapped yet its warning is still caught, so the table is read on
  // first lookup, not at registration.
  const Bundle& bundle = Bundle::registerBundle("Broken", "org.example.Broken", broken);
  std::vector<std::string> warnings;
  const auto previous = Log::setSink([&](Log::Level level, std::string_view, std::string_view m) {
    if (level == Log::Level::Warning) warnings.emplace_back(m);
  });
  EXPECT_EQ(bundle.localizedString("Unknown", "en"), "Unknown");
  EXPECT_EQ(bundle.localizedString("Untitled", "en"), "Untitled");
  Log::setSink(previous);
  ASSERT_EQ(warnings.size(), 1U);  // parsed, and reported, once
  // The warning names the bundle and the resource path joined by a slash.
  EXPECT_NE(warnings[0].find("Broken/strings/en.json"), std::string::npos) << warnings[0];
}

TEST(Bundle, GivesTheBytesOfItsFiles) {
  const Bundle& bundle = translatedBundle();
  const auto bytes = bundle.data("images/item.png");
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 4U);
  EXPECT_EQ((*bytes)[0], 0x89);
  EXPECT_EQ((*bytes)[3], 'G');
  EXPECT_FALSE(bundle.data("images/folder.png").has_value());
  // A folder prefix of a resource path is not itself a resource.
  EXPECT_FALSE(bundle.data("images").has_value());
}

TEST(Bundle, MainIsEmptyUntilTheApplicationRegistersItsOwn) {
  // Relies on no earlier test having registered a main bundle: the empty one has no name, gives
  // keys back as themselves, and holds no files.
  EXPECT_EQ(Bundle::main().name(), "");
  EXPECT_EQ(Bundle::main().localizedString("Launch", "en"), "Launch");
  EXPECT_FALSE(Bundle::main().data("strings/en.json").has_value());

  static const char table[] = R"({"Launch": "Start the program"})";
  static const EmbeddedResource resources[] = {resource("strings/en.json", table)};
  // After this call, main returns the new bundle, which can also be found by name like any
  // registered bundle.
  const Bundle& app = Bundle::registerMainBundle("App", "org.example.App", resources);
  EXPECT_EQ(&Bundle::main(), &app);
  EXPECT_EQ(Bundle::named("App"), &app);
  EXPECT_EQ(Bundle::main().localizedString("Launch", "en"), "Start the program");
}

}  // namespace
}  // namespace platform::foundation
