/*
 * Copies or resamples a packed BGRA bitmap, or a fractional region of it, into a new buffer of the
 * requested size using stb_image_resize's region call.
 */
#include "platform/graphics/Resampling.h"

#include <cstring>
#include <new>

#include <stb/stb_image_resize.h>

namespace platform::graphics::detail {

std::vector<std::uint8_t> resample(const std::uint8_t* pixels, int width, int height, int outWidth,
                                   int outHeight, SourceRegion region) {
  const std::size_t outBytes = static_cast<std::size_t>(outWidth) * outHeight * 4;
  std::vector<std::uint8_t> out(outBytes);
  // Exact comparisons work because the default SourceRegion holds exactly 0 and 1.
  const bool wholeSource =
      region.left == 0.0 && region.top == 0.0 && region.right == 1.0 && region.bottom == 1.0;
  // Filtering at the same size would blur (the Mitchell kernel is not interpolating).
  if (wholeSource && outWidth == width && outHeight == height) {
    std::memcpy(out.data(), pixels, outBytes);
    return out;
  }
  constexpr int kChannels = 4;
  constexpr int kAlphaChannel = 3;
  // Rows are packed (stride width × 4) and channel 3 is alpha. No flags are passed, so alpha is
  // taken as straight and weights the colours. Edges clamp, and the sRGB setting makes the
  // filtering happen in linear light.
  const int ok = stbir_resize_region(
      pixels, width, height, width * kChannels, out.data(), outWidth, outHeight,
      outWidth * kChannels, STBIR_TYPE_UINT8, kChannels, kAlphaChannel, 0, STBIR_EDGE_CLAMP,
      STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_SRGB, nullptr,
      static_cast<float>(region.left), static_cast<float>(region.top),
      static_cast<float>(region.right), static_cast<float>(region.bottom));
  // The only run-time failure of the resampler is its working memory.
  if (ok == 0) throw std::bad_alloc();
  return out;
}

}  // namespace platform::graphics::detail
