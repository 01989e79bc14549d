#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Appearance.h"

namespace platform::graphics {

// Red, green, blue and alpha, each in 0…1. Colour components are not premultiplied.
struct ColorComponents {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 0.0;

  bool operator==(const ColorComponents&) const noexcept = default;
};

// An RGBA colour, optionally different in the light and the dark appearance (a dynamic
// colour). A plain colour is the same in both. Immutable; safe to share between threads.
class Color {
 public:
  // Transparent black.
  constexpr Color() noexcept = default;
  // Components outside 0…1 are clamped; NaN reads as 0.
  Color(double red, double green, double blue, double alpha = 1.0) noexcept;

  // From 8-bit components (0…255, clamped) and an alpha in 0…1.
  static Color fromRGBA8(int red, int green, int blue, double alpha = 1.0) noexcept;
  // "#RRGGBB" or "#RRGGBBAA", the '#' optional, hex digits of either case; nullopt for
  // anything else.
  static std::optional<Color> fromHex(std::string_view text) noexcept;
  // `light` as resolved in the light appearance, `dark` as resolved in the dark one.
  static Color dynamic(const Color& light, const Color& dark) noexcept;

  // The plain colour this one shows in `appearance`.
  Color resolved(Appearance appearance) const noexcept;
  ColorComponents components(Appearance appearance = Appearance::Light) const noexcept;
  bool isDynamic() const noexcept { return light_ != dark_; }

  // The same colour with alpha replaced in both appearances (clamped to 0…1).
  Color withAlpha(double alpha) const noexcept;

  // 0.2126 r + 0.7152 g + 0.0722 b on the components as stored (no gamma step), in 0…1.
  double luminance(Appearance appearance = Appearance::Light) const noexcept;

  // True when every component of both appearances differs by at most `tolerance`.
  // The default is half an 8-bit step, so colours that round to the same bytes compare equal.
  bool isApproximatelyEqual(const Color& other, double tolerance = 0.5 / 255.0) const noexcept;

  // "#RRGGBBAA" of the colour in `appearance`, for logs and tests.
  std::string hexString(Appearance appearance = Appearance::Light) const;

  // Exact equality of all components in both appearances.
  bool operator==(const Color&) const noexcept = default;

  static Color clear() noexcept;
  static Color black() noexcept;
  static Color white() noexcept;

  // The system palette, dynamic where the system's colours differ between appearances.
  static Color systemBackground() noexcept;
  static Color label() noexcept;
  static Color secondaryLabel() noexcept;
  static Color tertiaryLabel() noexcept;
  static Color systemGray() noexcept;
  static Color systemGray2() noexcept;
  static Color systemGreen() noexcept;
  static Color systemOrange() noexcept;
  static Color systemIndigo() noexcept;
  static Color tertiarySystemFill() noexcept;

 private:
  ColorComponents light_;
  ColorComponents dark_;
};

}  // namespace platform::graphics
