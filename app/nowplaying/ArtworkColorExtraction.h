#pragma once

#include <optional>
#include <vector>

#include "app/nowplaying/ColorEntity.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace orvane {

// The three colours of a theme; each may be absent.
struct ArtworkColors {
  std::optional<platform::graphics::Color> background;
  std::optional<platform::graphics::Color> primary;
  std::optional<platform::graphics::Color> secondary;

  bool operator==(const ArtworkColors&) const noexcept = default;
};

// What an extraction came to.
struct ArtworkExtraction {
  ArtworkColors colors;
  // True when no colour was frequent enough, so `colors` holds the defaults.
  bool usedDefaults = false;
};

// The pure steps of deriving a theme from artwork. Any thread; nothing is shared.
class ArtworkColorExtraction {
 public:
  // Longest side of the rendering that is counted, in points.
  static constexpr double kSampleSide = 65.0;

  // The size (points) that artwork of `size` points is rendered at before counting: the
  // longer side 65, the aspect ratio kept through a single-precision ratio. A size with a
  // side that is not positive and finite gives (0, 0).
  static platform::graphics::Size sampleSize(platform::graphics::Size size) noexcept;

  // The buckets of `bitmap` whose count exceeds the whole part of 1 % of its pixel height,
  // largest count first (equal counts in ascending colour order). Pixels with alpha below
  // 127 are not counted.
  static std::vector<ColorEntity> frequentColors(const platform::graphics::Image& bitmap);

  // The theme for buckets ordered as frequentColors gives them, in `style` (2 dark, anything
  // else light). `defaults` is used when `buckets` is empty.
  static ArtworkExtraction colorsFromBuckets(const std::vector<ColorEntity>& buckets, int style,
                                             const ArtworkColors& defaults);
};

}  // namespace orvane
