/*
 * Implements the colour tests that theme selection uses on a bucket, plus its nine-digit text key.
 * Every test works on the raw 0–255 channel values and on the luminance declared in the header.
 */
#include "app/nowplaying/ColorEntity.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

// Half of 255: the midpoint between black and white luminance.
constexpr double kLightLuminanceLimit = 127.5;
constexpr double kStrongRedLuminanceLimit = 48.898;
constexpr double kDistinctChannelDifference = 95.625;
constexpr double kNearGreyDifference = 38.25;
constexpr double kContrastOffset = 12.75;
constexpr double kContrastRatio = 1.6;

// Only r is compared with g and with b. This means g and b may differ from each other by up to
// 76.5 and the colour still counts as near-grey.
bool isNearGrey(const ColorEntity& color) noexcept {
  return std::abs(color.r - color.g) < kNearGreyDifference &&
         std::abs(color.r - color.b) < kNearGreyDifference;
}

void appendThreeDigits(std::string& text, double value) {
  // NaN fails the first test and prints as 000.
  const int whole = value >= 0.0 ? static_cast<int>(std::fmin(std::trunc(value), 999.0)) : 0;
  text.push_back(static_cast<char>('0' + whole / 100));
  text.push_back(static_cast<char>('0' + whole / 10 % 10));
  text.push_back(static_cast<char>('0' + whole % 10));
}

}  // namespace

bool ColorEntity::isDarkColor(bool strongRedCountsAsLight) const noexcept {
  // Take r = 220, g = 10, b = 0. L = 46.772 + 7.152 = 53.924, which is dark against 127.5 but not
  // against 48.898.
  const double limit =
      strongRedCountsAsLight && r > 200 ? kStrongRedLuminanceLimit : kLightLuminanceLimit;
  return luminance() < limit;
}

bool ColorEntity::isBlackOrWhite() const noexcept {
  return (r > 232 && g > 232 && b > 232) || (r < 23 && g < 23 && b < 23);
}

bool ColorEntity::isDarkModeCompliant(int style) const noexcept {
  if (style == kDarkStyle) {
    if (r == 0 && g == 0 && b == 0) return false;
    return r <= 75 && g <= 50 && b <= 75;
  }
  if (r == 255 && g == 255 && b == 255) return false;
  return r >= 205 && g >= 230 && b >= 205;
}

bool ColorEntity::isVeryDistinctFromColor(const ColorEntity& other) const noexcept {
  if (isNearGrey(*this) && isNearGrey(other)) return false;
  return std::abs(r - other.r) > kDistinctChannelDifference ||
         std::abs(g - other.g) > kDistinctChannelDifference ||
         std::abs(b - other.b) > kDistinctChannelDifference;
}

bool ColorEntity::contrastsWithColor(const ColorEntity& other) const noexcept {
  // The offset keeps black from giving a zero divisor. Black against white gives 267.75 / 12.75 =
  // 21, well above 1.6.
  const double a = luminance() + kContrastOffset;
  const double c = other.luminance() + kContrastOffset;
  // The larger value always goes on top, so the test gives the same answer whichever colour is
  // this.
  return std::max(a, c) / std::min(a, c) > kContrastRatio;
}

double ColorEntity::contrastAmountVsColor(const ColorEntity& other) const noexcept {
  return std::abs(luminance() - other.luminance());
}

platform::graphics::Color ColorEntity::uicolor() const noexcept {
  return platform::graphics::Color(r / 255.0, g / 255.0, b / 255.0, 1.0);
}

std::string ColorEntity::rgbString() const {
  std::string text;
  text.reserve(9);
  appendThreeDigits(text, r);
  appendThreeDigits(text, g);
  appendThreeDigits(text, b);
  return text;
}

}  // namespace orvane
