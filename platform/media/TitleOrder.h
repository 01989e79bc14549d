#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::media {

// The library's title order in the user's language: names are grouped under the letters
// of the alphabetical index (letters of the language, in its order), then everything else
// under "#", last; inside a group they follow the language's collation, numbers by value.
// Immutable after construction and safe to share between threads.
class TitleOrder {
 public:
  struct Key {
    std::uint32_t section = 0;  // index into sectionTitles()
    std::string collation;      // ICU sort key bytes

    bool operator<(const Key& other) const noexcept {
      if (section != other.section) return section < other.section;
      return collation < other.collation;
    }
    bool operator==(const Key& other) const noexcept = default;
  };

  // For the ICU default locale (from LANG), or the given locale name ("de_DE").
  explicit TitleOrder(const std::string& localeName = {});
  ~TitleOrder();
  TitleOrder(const TitleOrder&) = delete;
  TitleOrder& operator=(const TitleOrder&) = delete;

  // The shared order of the current locale, made once.
  static std::shared_ptr<const TitleOrder> current();

  // Empty names go under "#", after every other name.
  Key keyFor(std::string_view name) const;
  // The section titles in order; the last is "#".
  const std::vector<std::string>& sectionTitles() const noexcept { return titles_; }

 private:
  struct Icu;
  std::unique_ptr<Icu> icu_;
  std::vector<std::string> titles_;
  std::vector<std::uint32_t> sectionOfBucket_;  // ICU bucket index -> our section
};

}  // namespace platform::media
