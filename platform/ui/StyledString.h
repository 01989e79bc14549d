#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/StyledRun.h"

namespace platform::ui {

// Text with inline symbol images, each piece with an optional colour and text style: what
// labels, list rows and headers show.
//
// Runs are kept in a canonical form: no empty text runs, and adjacent text runs with equal
// attributes are one run. So two styled strings that draw the same compare equal however
// they were built ("a" + "b" equals "ab"). A plain value; safe to copy between threads.
class StyledString {
 public:
  StyledString() = default;
  explicit StyledString(std::string_view text, TextAttributes attributes = {});
  explicit StyledString(SymbolImage symbol, TextAttributes attributes = {});

  StyledString& append(std::string_view text, const TextAttributes& attributes = {});
  StyledString& append(SymbolImage symbol, const TextAttributes& attributes = {});
  StyledString& append(const StyledString& other);

  const std::vector<StyledRun>& runs() const noexcept { return runs_; }
  bool empty() const noexcept { return runs_.empty(); }

  // The text for tests and logs, each symbol written as its name in brackets:
  // "[play.fill] 12x".
  std::string plainText() const;

  bool operator==(const StyledString&) const = default;

 private:
  std::vector<StyledRun> runs_;
};

}  // namespace platform::ui
