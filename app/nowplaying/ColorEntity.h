#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/Color.h"

namespace orvane {

// One colour bucket of an artwork: red, green and blue on the 0–255 scale (whole numbers when
// read from a pixel) and how many sampled pixels had exactly this colour. Luminance is
// 0.2126 r + 0.7152 g + 0.0722 b on these raw values, without a gamma step. A plain value;
// any thread.
struct ColorEntity {
  // The artwork style that counts as dark; every other value counts as light.
  static constexpr int kDarkStyle = 2;

  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  std::uint64_t count = 0;

  double luminance() const noexcept { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

  // Luminance below 127.5; with `strongRedCountsAsLight` set and r above 200, below 48.898.
  bool isDarkColor(bool strongRedCountsAsLight) const noexcept;
  // All channels above 232, or all below 23.
  bool isBlackOrWhite() const noexcept;
  // Suits as a background in `style`: in dark style (2) r ≤ 75, g ≤ 50, b ≤ 75 and not
  // exact black; in any other style r ≥ 205, g ≥ 230, b ≥ 205 and not exact white.
  bool isDarkModeCompliant(int style) const noexcept;
  // Some channel differs from `other`'s by more than 95.625, unless both are near-grey
  // (|r − g| and |r − b| below 38.25).
  bool isVeryDistinctFromColor(const ColorEntity& other) const noexcept;
  // (L + 12.75) of the lighter over that of the darker exceeds 1.6.
  bool contrastsWithColor(const ColorEntity& other) const noexcept;
  // |L(this) − L(other)|.
  double contrastAmountVsColor(const ColorEntity& other) const noexcept;
  // The opaque colour r/255, g/255, b/255.
  platform::graphics::Color uicolor() const noexcept;
  // The bucket key: r, g and b truncated to whole numbers, each as three zero-padded digits
  // ("255000007"). Values outside 0…999 are clamped so the key keeps nine digits.
  std::string rgbString() const;
};

}  // namespace orvane
