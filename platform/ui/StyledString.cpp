/*
 * Builds styled strings run by run while keeping the canonical form that equality relies on. Text
 * appends merge into a matching trailing text run, symbol appends always start a new run, and
 * appending another styled string replays its runs through those two paths.
 */
#include "platform/ui/StyledString.h"

namespace platform::ui {

StyledString::StyledString(std::string_view text, TextAttributes attributes) {
  append(text, attributes);
}

StyledString::StyledString(SymbolImage symbol, TextAttributes attributes) {
  append(std::move(symbol), attributes);
}

StyledString& StyledString::append(std::string_view text, const TextAttributes& attributes) {
  // Dropping empty text is what keeps empty runs out of the string.
  if (text.empty()) return *this;
  // Symbol runs are never merged into, so text after a symbol starts a new run even when the
  // attributes are equal.
  if (!runs_.empty() && !runs_.back().isSymbol() && runs_.back().attributes == attributes) {
    std::get<std::string>(runs_.back().content).append(text);
    return *this;
  }
  runs_.push_back(StyledRun{std::string(text), attributes});
  return *this;
}

StyledString& StyledString::append(SymbolImage symbol, const TextAttributes& attributes) {
  runs_.push_back(StyledRun{std::move(symbol), attributes});
  return *this;
}

StyledString& StyledString::append(const StyledString& other) {
  // Copied first: `other` may be this string.
  const std::vector<StyledRun> runs = other.runs_;
  for (const StyledRun& run : runs) {
    if (const std::string* text = run.text()) {
      // Replaying through append lets the first run of `other` merge with this string's last run.
      append(*text, run.attributes);
    } else {
      append(*run.symbol(), run.attributes);
    }
  }
  return *this;
}

std::string StyledString::plainText() const {
  std::string text;
  for (const StyledRun& run : runs_) {
    if (const std::string* piece = run.text()) {
      text += *piece;
    } else {
      text += '[';
      text += run.symbol()->name;
      text += ']';
    }
  }
  return text;
}

}  // namespace platform::ui
