#pragma once

#include <string>
#include <string_view>

namespace platform::foundation {

// UTF-8 text prepared for case- and diacritic-insensitive search: case-folded, canonically
// decomposed, without nonspacing marks ("Beyoncé" and "BEYONCE" give the same key).
// Ill-formed UTF-8 reads as U+FFFD. Make one key per text and reuse it across many searches.
class TextSearchKey {
 public:
  TextSearchKey() = default;
  explicit TextSearchKey(std::string_view text) { assign(text); }

  // Makes this the key of `text`, reusing the storage it already has.
  void assign(std::string_view text);

  // True when `term` occurs in this text. An empty term is never contained, nor is a term
  // made only of marks that folding removes.
  bool contains(const TextSearchKey& term) const noexcept;

  bool empty() const noexcept { return folded_.empty(); }
  // The folded form, UTF-8.
  const std::string& folded() const noexcept { return folded_; }

 private:
  std::string folded_;
};

// True when `term` occurs in `text` ignoring case and diacritics ("beyonce" in "Beyoncé");
// an empty term is never contained. Any thread.
bool localizedStandardContains(std::string_view text, std::string_view term);

}  // namespace platform::foundation
