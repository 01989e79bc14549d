#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/RandomSource.h"

namespace orvane::tools {

// A name and how it sorts; `sort` is empty when the name sorts as itself.
struct SortableName {
  std::string name;
  std::string sort;
};

// Made-up names and words for generated libraries, every choice from one random source.
class NameMaker {
 public:
  explicit NameMaker(platform::foundation::RandomSource& random) noexcept : random_(random) {}

  // True `percent` times in a hundred.
  bool chance(int percent);
  // A whole number in [low, high].
  int between(int low, int high);
  // One element of a non-empty array or vector.
  template <typename Choices>
  const auto& pick(const Choices& choices) {
    return choices[random_.uniformBelow(std::size(choices))];
  }

  // A performer: a person, a band ("The …" sorts without the article) or, now and then, a
  // name in Cyrillic, Japanese or Greek with a Latin or kana sort name.
  SortableName artist();
  // One performer of each kind that a library should show: a "The …" band, then names in
  // Cyrillic, Japanese and Greek.
  std::vector<SortableName> showcaseArtists();
  // A composer, sorting "Last, First".
  SortableName composer();
  std::string albumTitle();
  // A song title; some begin with punctuation or digits, and "The …"/"A …" titles sort
  // without the article.
  SortableName songTitle();
  std::string genre();
  // A few lines of made-up lyrics joined by "\n".
  std::string lyrics();
  std::string_view word();

 private:
  platform::foundation::RandomSource& random_;
};

}  // namespace orvane::tools
