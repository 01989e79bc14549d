/*
 * Checks the built-in translations of standard titles, the fallbacks for missing keys and unknown
 * languages, how a locale name picks a language, and how StringTable loads JSON and warns about
 * what it rejects. LogCapture swaps the global log sink for one that collects warnings.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemStrings.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace platform::ui {
namespace {

using foundation::Log;

// Collects warnings for the life of the object.
class LogCapture {
 public:
  LogCapture() {
    // The sink captures this, so the destructor must restore the previous sink before the object
    // goes away.
    previous_ = Log::setSink([this](Log::Level level, std::string_view, std::string_view message) {
      if (level == Log::Level::Warning) warnings.emplace_back(message);
    });
  }
  ~LogCapture() { Log::setSink(std::move(previous_)); }
  std::vector<std::string> warnings;

 private:
  Log::Sink previous_;
};

TEST(SystemStrings, StandardTitlesInEnglishAndGerman) {
  struct Case {
    const char* key;
    const char* english;
    const char* german;
  };
  // Delete and Clear share one German word, so two keys may map to the same translation.
  const Case cases[] = {
      {"Search", "Search", "Suchen"},     {"Delete", "Delete", "Löschen"},
      {"Clear", "Clear", "Löschen"},      {"OK", "OK", "OK"},
      {"Cancel", "Cancel", "Abbrechen"},  {"Done", "Done", "Fertig"},
      {"Continue", "Continue", "Weiter"}, {"Error", "Error", "Fehler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(SystemStrings::localizedString(c.key, "en"), c.english);
    EXPECT_EQ(SystemStrings::localizedString(c.key, "de"), c.german);
    EXPECT_NE(SystemStrings::table("de").find(c.key), nullptr);
  }
}

TEST(SystemStrings, MissingKeysAndUnknownLanguages) {
  // A key with no entry comes back unchanged, and an unknown language falls back to the English
  // text.
  EXPECT_EQ(SystemStrings::localizedString("Shuffle All", "de"), "Shuffle All");
  EXPECT_EQ(SystemStrings::localizedString("", "en"), "");
  EXPECT_EQ(SystemStrings::localizedString("Cancel", "xx"), "Cancel");
  EXPECT_EQ(SystemStrings::localizedString("cancel", "de"), "cancel");  // keys are exact
}

TEST(SystemStrings, EveryLanguageTranslatesTheSameKeys) {
  const std::vector<std::string> english = SystemStrings::table("en").keys();
  EXPECT_EQ(english.size(), 8u);
  // Languages come in the order de, en, and each table must hold exactly the eight English keys in
  // the English table's order.
  EXPECT_EQ(SystemStrings::languages(), (std::vector<std::string>{"de", "en"}));
  for (const std::string& language : SystemStrings::languages()) {
    EXPECT_EQ(SystemStrings::table(language).keys(), english) << language;
  }
}

TEST(SystemStrings, LanguageOfALocaleName) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The language is the code in front of _, -, . or @, matched regardless of case. Only de is
  // recognised; everything else here falls back to en, including pt, C, POSIX, an empty name and
  // deu.
  const Case cases[] = {
      {"de_DE.UTF-8", "de"}, {"de-AT", "de"},   {"DE", "de"},    {"de", "de"},
      {"de_CH@euro", "de"},  {"en_GB", "en"},   {"pt_BR", "en"}, {"C", "en"},
      {"POSIX", "en"},       {"C.UTF-8", "en"}, {"", "en"},      {"deu", "en"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemStrings::languageForLocale(c.locale), c.language) << c.locale;
  }
}

TEST(SystemStrings, CurrentLanguageFollowsTheUserLocale) {
  struct Case {
    const char* locale;
    const char* language;
    const char* cancel;
  };
  const Case cases[] = {
      {"de_DE", "de", "Abbrechen"},
      {"de_AT", "de", "Abbrechen"},
      {"en_US", "en", "Cancel"},
      {"fr_FR", "en", "Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // The locale stays set only for this case, and the one-argument localizedString uses the
    // current language.
    const foundation::ScopedLocale locale(c.locale);
    EXPECT_EQ(SystemStrings::currentLanguage(), c.language);
    EXPECT_EQ(SystemStrings::localizedString("Cancel"), c.cancel);
  }
}

TEST(StringTable, ReadsStringMembersAndWarnsOnceAboutTheRest) {
  LogCapture log;
  const StringTable table = StringTable::fromJSON(
      R"({"OK": "Gut", "Count": 3, "Nested": {"a": "b"}, "Ü": "ü"})", "mixed.json");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.localizedString("OK"), "Gut");
  EXPECT_EQ(table.localizedString("Ü"), "ü");
  EXPECT_EQ(table.localizedString("Count"), "Count");
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("mixed.json"), std::string::npos);
}

TEST(StringTable, MalformedTablesActAsEmpty) {
  // Each document fails for a different reason: it is empty, unterminated, has a trailing comma,
  // is an array, is a bare string, or holds bytes that are not UTF-8. Each one yields an empty
  // table and one warning.
  const char* documents[] = {
      "",
      "{",
      R"({"OK": "Gut",})",
      R"(["OK", "Gut"])",
      R"("OK")",
      "{\"OK\": \"\xff\"}",  // not UTF-8
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    LogCapture log;
    const StringTable table = StringTable::fromJSON(document, "broken.json");
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.localizedString("OK"), "OK");
    EXPECT_EQ(log.warnings.size(), 1u);
  }
}

}  // namespace
}  // namespace platform::ui
