/*
 * Turns an album index into an RGB colour by HSV-to-RGB conversion at fixed saturation, with hue
 * and value both varying by index.
 */
#include "tools/make-library/CoverColors.h"

#include <array>
#include <cmath>

namespace orvane::tools {

CoverColor distinctCoverColor(std::size_t index) noexcept {
  // Hues stepped by the golden ratio keep neighbours far apart; the value steps too.
  const double hue = std::fmod(static_cast<double>(index) * 0.6180339887, 1.0) * 6.0;
  // Value cycles through 0.55, 0.725 and 0.9 with index % 3; index 0 gives hue 0 and the colour
  // (140, 35, 35).
  const double value = 0.55 + 0.35 * static_cast<double>(index % 3) / 2.0;
  const double saturation = 0.75;
  const double chroma = value * saturation;
  const double x = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
  const double m = value - chroma;
  std::array<double, 3> rgb{};
  // Hue is in [0, 6), so its integer part picks one of six sectors; default covers sector 5.
  switch (static_cast<int>(hue)) {
    case 0:
      rgb = {chroma, x, 0};
      break;
    case 1:
      rgb = {x, chroma, 0};
      break;
    case 2:
      rgb = {0, chroma, x};
      break;
    case 3:
      rgb = {0, x, chroma};
      break;
    case 4:
      rgb = {x, 0, chroma};
      break;
    default:
      rgb = {chroma, 0, x};
      break;
  }
  const auto byte = [m](double c) { return static_cast<std::uint8_t>(std::lround((c + m) * 255)); };
  return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
}

}  // namespace orvane::tools
