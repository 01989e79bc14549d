#pragma once

#include <cstdint>
#include <vector>

namespace platform::graphics::detail {

// A part of a bitmap as fractions of its width and height: 0 ≤ left < right ≤ 1, likewise
// top < bottom.
struct SourceRegion {
  double left = 0.0;
  double top = 0.0;
  double right = 1.0;
  double bottom = 1.0;
};

// Resamples `region` of a packed BGRA bitmap (straight alpha) to outWidth × outHeight pixels
// with a filtered (Mitchell down, Catmull-Rom up) resampler that weights colours by alpha, so
// transparent pixels do not darken edges. All sides must be positive. Throws std::bad_alloc
// when the resampler cannot get memory.
std::vector<std::uint8_t> resample(const std::uint8_t* pixels, int width, int height, int outWidth,
                                   int outHeight, SourceRegion region = {});

}  // namespace platform::graphics::detail
