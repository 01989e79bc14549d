/*
 * Stores each colour as two component sets, light_ and dark_, which are equal for a plain colour;
 * every reading picks one of them through components(). Constructors clamp through unit, so stored
 * components stay in 0…1. dynamic, resolved and withAlpha build new colours by copying whole sets,
 * never by mixing them. The palette functions return fixed colours built from 8-bit values.
 */
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::graphics {
namespace {

double unit(double value) noexcept {
  // Checked first because std::clamp passes NaN through unchanged, since every comparison with it
  // is false.
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, 0.0, 1.0);
}

int hexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Any other character gives -1, which fromHex treats as a rejection.
  return -1;
}

int byteOf(double component) noexcept {
  return static_cast<int>(std::lround(unit(component) * 255.0));
}

bool near(const ColorComponents& a, const ColorComponents& b, double tolerance) noexcept {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

}  // namespace

Color::Color(double red, double green, double blue, double alpha) noexcept
    : light_{unit(red), unit(green), unit(blue), unit(alpha)}, dark_(light_) {}

Color Color::fromRGBA8(int red, int green, int blue, double alpha) noexcept {
  // Relies on the constructor for clamping: 300 becomes 300 / 255, which clamps to 1.
  return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

std::optional<Color> Color::fromHex(std::string_view text) noexcept {
  // Removes at most one '#'; "##FFFFFF" then fails the length check.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // The alpha byte defaults to 255, so six-digit text gives an opaque colour.
  int bytes[4] = {0, 0, 0, 255};
  // The length is 6 or 8, so text[i + 1] is always in range.
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]);
    const int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "7F" gives 7 × 16 + 15 = 127.
    bytes[i / 2] = high * 16 + low;
  }
  return fromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3] / 255.0);
}

Color Color::dynamic(const Color& light, const Color& dark) noexcept {
  Color color;
  color.light_ = light.light_;
  // Takes the light set of `light` and the dark set of `dark`, so a dynamic argument contributes
  // only its look in that appearance.
  color.dark_ = dark.dark_;
  return color;
}

Color Color::resolved(Appearance appearance) const noexcept {
  Color color;
  color.light_ = components(appearance);
  // Both sets are equal, so the result is not dynamic.
  color.dark_ = color.light_;
  return color;
}

ColorComponents Color::components(Appearance appearance) const noexcept {
  // Any value other than Dark reads the light set.
  return appearance == Appearance::Dark ? dark_ : light_;
}

Color Color::withAlpha(double alpha) const noexcept {
  Color color = *this;
  color.light_.alpha = unit(alpha);
  color.dark_.alpha = unit(alpha);
  return color;
}

double Color::luminance(Appearance appearance) const noexcept {
  const ColorComponents c = components(appearance);
  return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}

bool Color::isApproximatelyEqual(const Color& other, double tolerance) const noexcept {
  // Both appearances must match, so a plain colour never equals a dynamic one that merely shares
  // its light look.
  return near(light_, other.light_, tolerance) && near(dark_, other.dark_, tolerance);
}

std::string Color::hexString(Appearance appearance) const {
  const ColorComponents c = components(appearance);
  char text[10];
  // byteOf keeps each component in 0…255, so every component gives exactly two digits: '#', eight
  // digits and a terminator fill the ten bytes.
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byteOf(c.red), byteOf(c.green),
                byteOf(c.blue), byteOf(c.alpha));
  return text;
}

Color Color::clear() noexcept {
  // The default constructor gives transparent black.
  return Color();
}
Color Color::black() noexcept {
  return Color(0, 0, 0);
}
Color Color::white() noexcept {
  return Color(1, 1, 1);
}

Color Color::systemBackground() noexcept {
  return dynamic(white(), black());
}
Color Color::label() noexcept {
  return dynamic(black(), white());
}
Color Color::secondaryLabel() noexcept {
  return dynamic(fromRGBA8(60, 60, 67, 0.6), fromRGBA8(235, 235, 245, 0.6));
}
Color Color::tertiaryLabel() noexcept {
  return dynamic(fromRGBA8(60, 60, 67, 0.3), fromRGBA8(235, 235, 245, 0.3));
}
Color Color::systemGray() noexcept {
  // A single set, the same in both appearances.
  return fromRGBA8(142, 142, 147);
}
Color Color::systemGray2() noexcept {
  return dynamic(fromRGBA8(174, 174, 178), fromRGBA8(99, 99, 102));
}
Color Color::systemGreen() noexcept {
  return dynamic(fromRGBA8(52, 199, 89), fromRGBA8(48, 209, 88));
}
Color Color::systemOrange() noexcept {
  return dynamic(fromRGBA8(255, 149, 0), fromRGBA8(255, 159, 10));
}
Color Color::systemIndigo() noexcept {
  return dynamic(fromRGBA8(88, 86, 214), fromRGBA8(94, 92, 230));
}
Color Color::tertiarySystemFill() noexcept {
  return dynamic(fromRGBA8(118, 118, 128, 0.12), fromRGBA8(118, 118, 128, 0.24));
}

}  // namespace platform::graphics
