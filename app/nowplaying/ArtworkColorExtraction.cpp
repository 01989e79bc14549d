/*
 * Turns artwork into a theme in three steps that a caller runs in order. sampleSize picks the size
 * to render the artwork at. frequentColors counts the rendered pixels into exact-colour buckets
 * and keeps the frequent ones, most frequent first. colorsFromBuckets walks that ordered list to
 * choose a background, then a primary colour and a secondary one that stand out against it. Every
 * function is static and works only on its arguments.
 */
#include "app/nowplaying/ArtworkColorExtraction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace orvane {
namespace {

using platform::graphics::Color;
using platform::graphics::Image;
using platform::graphics::Size;

// Pixels whose alpha byte is below this are skipped entirely, so mostly transparent areas add
// nothing to any bucket.
constexpr std::uint8_t kMinimumAlpha = 127;

bool isUsableSide(double side) noexcept {
  return std::isfinite(side) && side > 0.0;
}

}  // namespace

Size ArtworkColorExtraction::sampleSize(Size size) noexcept {
  // Zero, negative, NaN and infinite sides all give the empty size, which callers treat as "cannot
  // render".
  if (!isUsableSide(size.width) || !isUsableSide(size.height)) return {};
  if (size.width < size.height) {
    // The ratio is rounded to float precision before use. For example, 300 × 600 gives a ratio of
    // 2 and a result of (32.5, 65).
    const double ratio = static_cast<float>(size.height / size.width);
    return {kSampleSide / ratio, kSampleSide};
  }
  const double ratio = static_cast<float>(size.width / size.height);
  return {kSampleSide, kSampleSide / ratio};
}

std::vector<ColorEntity> ArtworkColorExtraction::frequentColors(const Image& bitmap) {
  // Keyed by 0xRRGGBB, which orders exactly as the nine-digit rgbString does. The scan goes
  // row by row: counts do not depend on the order of the visit.
  std::unordered_map<std::uint32_t, std::uint64_t> counts;
  counts.reserve(1024);
  const auto bytes = bitmap.bytes();
  // Bytes are read four at a time. The i + 3 bound drops a trailing partial pixel instead of
  // reading past the end.
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    if (bytes[i + 3] < kMinimumAlpha) continue;
    const std::uint32_t key = static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
                              static_cast<std::uint32_t>(bytes[i + 1]) << 8 | bytes[i];
    ++counts[key];
  }
  // The cut-off scales with the bitmap's pixel height and is truncated. A height of 65 gives 0.65
  // → 0, so a single pixel suffices; a height of 130 gives 1, so a colour needs at least two
  // pixels.
  const auto threshold = static_cast<std::uint64_t>(std::trunc(bitmap.pixelHeight() * 0.01));
  std::vector<std::pair<std::uint32_t, std::uint64_t>> kept;
  for (const auto& entry : counts) {
    if (entry.second > threshold) kept.push_back(entry);
  }
  // The key breaks ties, so the result does not depend on the hash map's iteration order.
  std::sort(kept.begin(), kept.end(), [](const auto& left, const auto& right) {
    return left.second != right.second ? left.second > right.second : left.first < right.first;
  });
  std::vector<ColorEntity> buckets;
  buckets.reserve(kept.size());
  for (const auto& [key, count] : kept) {
    // Unpacks the key: the byte at offset 2 becomes r, offset 1 becomes g, and offset 0 becomes b.
    buckets.push_back({static_cast<double>(key >> 16), static_cast<double>(key >> 8 & 0xff),
                       static_cast<double>(key & 0xff), count});
  }
  return buckets;
}

ArtworkExtraction ArtworkColorExtraction::colorsFromBuckets(const std::vector<ColorEntity>& buckets,
                                                            int style,
                                                            const ArtworkColors& defaults) {
  // No frequent colour: the caller's defaults are returned with usedDefaults set.
  if (buckets.empty()) return {defaults, true};
  const bool dark = style == ColorEntity::kDarkStyle;

  const auto compliant = std::find_if(buckets.begin(), buckets.end(), [&](const ColorEntity& c) {
    return c.isDarkModeCompliant(style);
  });
  // The background is the most frequent bucket that suits the style. Otherwise it falls back to
  // pure black (dark) or pure white (light) with a count of zero.
  const ColorEntity background = compliant != buckets.end() ? *compliant
                                 : dark                     ? ColorEntity{0, 0, 0, 0}
                                                            : ColorEntity{255, 255, 255, 0};
  const bool backgroundIsDark = background.isDarkColor(dark);

  std::optional<ColorEntity> primary;
  std::optional<ColorEntity> secondary;
  for (const ColorEntity& candidate : buckets) {
    // Skips candidates on the same dark/light side as the background. A strong red is judged by
    // the lower limit only against a dark background.
    if (candidate.isDarkColor(backgroundIsDark) == backgroundIsDark) continue;
    if (!primary) {
      // The primary is the first bucket in frequency order that contrasts with the background and
      // is not near-black or near-white.
      if (candidate.contrastsWithColor(background) && !candidate.isBlackOrWhite()) {
        primary = candidate;
      }
      continue;
    }
    if (!candidate.contrastsWithColor(background) || !candidate.isVeryDistinctFromColor(*primary)) {
      continue;
    }
    // Of the two, the one further from the background's luminance becomes primary; on a tie the
    // candidate wins. The loop ends after the first accepted secondary.
    if (primary->contrastAmountVsColor(background) > candidate.contrastAmountVsColor(background)) {
      secondary = candidate;
    } else {
      secondary = primary;
      primary = candidate;
    }
    break;
  }

  ArtworkColors colors;
  colors.background = background.uicolor();
  // Without a primary, the fallback is white in dark style and black otherwise. The secondary then
  // copies whatever primary was set.
  colors.primary = primary ? primary->uicolor() : dark ? Color::white() : Color::black();
  colors.secondary = secondary ? secondary->uicolor() : *colors.primary;
  return {colors, false};
}

}  // namespace orvane
