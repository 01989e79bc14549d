/*
 * Estimates text size without fonts. measure decodes the UTF-8 into code points, splits them into
 * words at spaces and into lines at newlines, and feeds each word to Wrapper. Wrapper keeps the
 * width of the open line and closes finished lines into a list. The line count is capped by
 * maximumLines, the width is the widest kept line, clamped to the constraint, and the height is
 * the count times lineHeight.
 */
#include "platform/ui/TextMeasureEstimator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD so nothing is lost.
std::u32string decode(std::string_view text) {
  std::u32string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
    // continuation byte or a byte from 0xF8 up gives 0 and becomes U+FFFD.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) {
      result.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: for length 3, 0x7F >> 3 is 0x0F, the low four bits.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      // A bad continuation byte turns only the lead into U+FFFD; decoding resumes at the next
      // byte, so that byte is read again.
      if ((next >> 6) != 0x2) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    result.push_back(valid ? code : U'\uFFFD');
    i += valid ? length : 1;
  }
  return result;
}

struct Wrapper {
  double pointSize;
  Font::Weight weight;
  // With INFINITY every width fits, so only newlines end lines.
  double limit;  // infinity when nothing wraps
  std::vector<double> lines;
  double current = 0.0;
  bool lineOpen = false;

  double width(const std::u32string& piece) const {
    double sum = 0.0;
    for (char32_t c : piece)
      sum += TextMeasureEstimator::advance(c, pointSize, weight);
    return sum;
  }
  void breakLine() {
    lines.push_back(current);
    current = 0.0;
    lineOpen = false;
  }
  void addWord(const std::u32string& word) {
    const double space = TextMeasureEstimator::advance(U' ', pointSize, weight);
    const double wordWidth = width(word);
    // Example: at 10 points regular a space is 2.8, so an open line of 50 plus a 30-wide word
    // needs 82.8.
    const double needed = lineOpen ? current + space + wordWidth : wordWidth;
    if (needed <= limit) {
      current = needed;
      lineOpen = true;
      return;
    }
    // A word that does not fit starts a fresh line; it is split only when it alone exceeds the
    // limit.
    if (lineOpen) breakLine();
    if (wordWidth <= limit) {
      current = wordWidth;
      lineOpen = true;
      return;
    }
    // Longer than a line: break between characters, at least one per line.
    for (char32_t c : word) {
      const double w = TextMeasureEstimator::advance(c, pointSize, weight);
      // The lineOpen check keeps at least one character on every line, even one wider than the
      // limit.
      if (lineOpen && current + w > limit) breakLine();
      current += w;
      lineOpen = true;
    }
  }
};

}  // namespace

double TextMeasureEstimator::advance(char32_t c, double pointSize, Font::Weight weight) noexcept {
  double em = 0.65;
  if (c == U' ' || c == U'\t') {
    em = 0.28;
  } else if (std::u32string_view(U"il.,:;'|!").find(c) != std::u32string_view::npos) {
    em = 0.3;
  } else if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
    em = 0.55;
  } else if (c >= 0x1100) {
    em = 1.0;
  }
  const bool heavy = weight == Font::Weight::Bold || weight == Font::Weight::Semibold;
  // Example: 'a' at 17 points bold is 0.55 × 17 × 1.05 ≈ 9.82.
  return em * pointSize * (heavy ? 1.05 : 1.0);
}

double TextMeasureEstimator::lineHeight(const Font& font, ContentSizeCategory category) const {
  return font.pointSize(category) * 1.2;
}

TextMeasurement TextMeasureEstimator::measure(std::string_view text, const Font& font,
                                              double constrainedWidth, int maximumLines,
                                              ContentSizeCategory category) const {
  if (text.empty()) return {};
  const bool wraps = std::isfinite(constrainedWidth) && constrainedWidth > 0.0;
  Wrapper wrapper{
      font.pointSize(category), font.weight, wraps ? constrainedWidth : INFINITY, {}, 0.0, false};
  std::u32string word;
  for (char32_t c : decode(text)) {
    if (c == U'\n') {
      if (!word.empty()) wrapper.addWord(word);
      word.clear();
      // A newline closes the line even when it is empty, so "a\n\nb" gives three lines.
      wrapper.breakLine();
    } else if (c == U' ') {
      if (!word.empty()) wrapper.addWord(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) wrapper.addWord(word);
  // Closes the last line, so a text ending in a newline counts one more empty line: "a\n" gives
  // two.
  wrapper.breakLine();

  auto lines = wrapper.lines;
  // Lines past the cap are dropped before the width is taken, so their widths do not count.
  if (maximumLines > 0 && lines.size() > static_cast<std::size_t>(maximumLines)) {
    lines.resize(static_cast<std::size_t>(maximumLines));
  }
  TextMeasurement result;
  result.lineCount = static_cast<int>(lines.size());
  for (double line : lines)
    result.width = std::max(result.width, line);
  // The clamp matters when a character wider than the constraint sits alone on its line.
  if (wraps) result.width = std::min(result.width, constrainedWidth);
  result.height = lineHeight(font, category) * result.lineCount;
  return result;
}

}  // namespace platform::ui
