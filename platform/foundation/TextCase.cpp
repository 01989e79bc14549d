/*
 * Lower-cases UTF-8 text by the current ICU locale. Ill-formed sequences are first replaced with
 * U+FFFD, so the output is always well-formed. All-ASCII text outside Turkish and Azeri is lowered
 * byte by byte; any other text goes through ICU's UTF-8 case mapping.
 */
#include "platform/foundation/TextCase.h"

#include <algorithm>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include "platform/foundation/LocaleIcu.h"
#include "platform/foundation/TextCharacters.h"

namespace platform::foundation {

std::string lowercased(std::string_view text) {
  // ICU copies ill-formed bytes through; callers are promised valid UTF-8.
  std::string valid;
  if (!isValidUtf8(text)) {
    valid = sanitizedUtf8(text);
    // From here `text` views `valid`, which must outlive every later use of `text` in this
    // function.
    text = valid;
  }
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Turkish and Azeri lower-case 'I' differently, so only other languages take the short cut.
  const icu::Locale locale = icu_support::currentLocale();
  const std::string_view language = locale.getLanguage();
  if (ascii && language != "tr" && language != "az") {
    std::string result(text);
    for (char& c : result) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
  }
  std::string result;
  // The size is only a starting capacity for the sink; lower-casing can change the byte length,
  // and the sink grows `result` as needed.
  icu::StringByteSink<std::string> sink(&result, static_cast<int32_t>(text.size()));
  UErrorCode status = U_ZERO_ERROR;
  icu::CaseMap::utf8ToLower(locale.getName(), 0,
                            icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                            nullptr, status);
  // On failure the sink may hold a partial result, so the sanitized input is returned unchanged.
  if (U_FAILURE(status)) return std::string(text);
  return result;
}

}  // namespace platform::foundation
