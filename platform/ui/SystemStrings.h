#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/StringTable.h"

namespace platform::ui {

// The toolkit's own translations of standard button titles ("Search", "Delete", "Clear",
// "OK", "Cancel", "Done", "Continue", "Error"), so they read as the system's buttons do in
// every language. The tables are compiled into the program. Every function may be called
// from any thread.
class SystemStrings {
 public:
  // The language used when the user's has no table.
  static constexpr std::string_view kFallbackLanguage = "en";

  // The title for `key` in currentLanguage(), or `key` itself when the table lacks it.
  static std::string localizedString(std::string_view key);
  // The same in `language` ("de"); a language without a table reads the English one.
  static std::string localizedString(std::string_view key, std::string_view language);

  // The language of the user's locale (foundation::Locale, which follows LC_ALL, LC_MESSAGES
  // and LANG) when a table exists for it, else English.
  static std::string currentLanguage();
  // The table language for a locale name ("de_DE.UTF-8", "de-AT", "de"): its language
  // subtag, lower-cased, when a table exists for it; English otherwise ("C", "", "pt_BR").
  static std::string languageForLocale(std::string_view localeName);
  // The languages that have a table, sorted.
  static std::vector<std::string> languages();
  // The table of `language`, or of English when there is none. Parsed on first use.
  static const StringTable& table(std::string_view language);
};

}  // namespace platform::ui
