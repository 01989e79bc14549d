#include "platform/foundation/TextSearchKey.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/foundation/TextCharacters.h"

namespace platform::foundation {
namespace {

// Folding is the same in every language, so the folded form of each code point is worked
// out once per process, 256 code points at a time, and shared read-only by all threads.
struct FoldedCodePoint {
  static constexpr std::uint8_t kTooLong = 0xFF;
  std::uint8_t length = 0;  // bytes used; kTooLong when they did not fit
  std::array<char, 15> bytes{};
};

struct FoldPage {
  std::array<FoldedCodePoint, 256> entries;
};

constexpr std::size_t kPageCount = 0x110000 >> 8;
constinit std::array<std::atomic<const FoldPage*>, kPageCount> pages{};

bool isHangulSyllable(char32_t c) noexcept {
  return c >= 0xAC00 && c <= 0xD7A3;
}

std::string foldSlowly(char32_t c) {
  icu::UnicodeString text(static_cast<UChar32>(c));
  text.foldCase(U_FOLD_CASE_DEFAULT);
  // Hangul syllables carry no diacritics; decomposing them would let a syllable match the
  // start of a different one.
  if (!isHangulSyllable(c)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString decomposed = nfd->normalize(text, status);
      if (U_SUCCESS(status)) text = decomposed;
    }
  }
  std::string result;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 point = text.char32At(i);
    i += U16_LENGTH(point);
    if (u_charType(point) == U_NON_SPACING_MARK) continue;
    appendUtf8(result, static_cast<char32_t>(point));
  }
  return result;
}

const FoldPage& page(std::size_t index) {
  std::atomic<const FoldPage*>& slot = pages[index];
  if (const FoldPage* existing = slot.load(std::memory_order_acquire)) return *existing;
  auto* built = new FoldPage;
  for (std::size_t i = 0; i < built->entries.size(); ++i) {
    const auto c = static_cast<char32_t>((index << 8) | i);
    const std::string folded = foldSlowly(c);
    FoldedCodePoint& entry = built->entries[i];
    if (folded.size() > entry.bytes.size()) {
      entry.length = FoldedCodePoint::kTooLong;
    } else {
      entry.length = static_cast<std::uint8_t>(folded.size());
      folded.copy(entry.bytes.data(), folded.size());
    }
  }
  const FoldPage* expected = nullptr;
  if (slot.compare_exchange_strong(expected, built, std::memory_order_acq_rel)) return *built;
  // Another thread built the same page first; both are identical.
  delete built;
  return *expected;
}

void appendFolded(std::string& out, char32_t c) {
  const FoldedCodePoint& entry = page(c >> 8).entries[c & 0xFF];
  if (entry.length == FoldedCodePoint::kTooLong) {
    out += foldSlowly(c);
  } else {
    out.append(entry.bytes.data(), entry.length);
  }
}

}  // namespace

void TextSearchKey::assign(std::string_view text) {
  folded_.clear();
  folded_.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    // Runs of ASCII are lower-cased in bulk; they are most of most titles.
    std::size_t runEnd = offset;
    while (runEnd < text.size() && static_cast<unsigned char>(text[runEnd]) < 0x80)
      ++runEnd;
    if (runEnd > offset) {
      const std::size_t base = folded_.size();
      folded_.resize(base + (runEnd - offset));
      std::transform(text.begin() + static_cast<std::ptrdiff_t>(offset),
                     text.begin() + static_cast<std::ptrdiff_t>(runEnd),
                     folded_.begin() + static_cast<std::ptrdiff_t>(base), [](char c) {
                       return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
                     });
      offset = runEnd;
      continue;
    }
    appendFolded(folded_, nextCodePoint(text, offset));
  }
}

bool TextSearchKey::contains(const TextSearchKey& term) const noexcept {
  // Both sides are well-formed UTF-8, so a byte match always starts on a code point.
  return !term.folded_.empty() && folded_.find(term.folded_) != std::string::npos;
}

bool localizedStandardContains(std::string_view text, std::string_view term) {
  if (term.empty() || text.empty()) return false;
  return TextSearchKey(text).contains(TextSearchKey(term));
}

}  // namespace platform::foundation
