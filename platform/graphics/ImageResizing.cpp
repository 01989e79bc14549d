#include "platform/graphics/ImageResizing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/graphics/ImageError.h"

namespace platform::graphics {
namespace {

std::atomic<double> displayScale{2.0};

bool isValidScale(double scale) noexcept {
  return std::isfinite(scale) && scale > 0.0;
}

long long pixelSide(double points, double scale) {
  const double pixels = std::round(points * scale);
  if (!std::isfinite(pixels) || points < 0.0) {
    throw std::invalid_argument("resizeImage: the size must be finite and not negative");
  }
  // Anything beyond the limit is refused below; clamping keeps the conversion defined.
  return static_cast<long long>(std::fmin(pixels, 1e12));
}

// Averages blocks of factorX × factorY pixels (partial blocks at the right and bottom edges
// over the pixels they have), weighting colours by alpha as the resampler does. A cheap first
// step for large reductions, so the filtered resampler only sees a few times the target size.
Image boxReduced(const Image& image, int factorX, int factorY) {
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  const int outWidth = (width + factorX - 1) / factorX;
  const int outHeight = (height + factorY - 1) / factorY;
  const auto source = image.bytes();
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
  // Per output column of the current band: alpha-weighted sums of blue, green, red, and alpha.
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(outWidth) * 4);
  for (int band = 0; band < outHeight; ++band) {
    std::fill(sums.begin(), sums.end(), 0);
    const int firstRow = band * factorY;
    const int lastRow = std::min(height, firstRow + factorY);
    for (int y = firstRow; y < lastRow; ++y) {
      const std::uint8_t* row = source.data() + static_cast<std::size_t>(y) * width * 4;
      for (int column = 0; column < outWidth; ++column) {
        std::uint64_t* sum = sums.data() + static_cast<std::size_t>(column) * 4;
        const int end = std::min(width, (column + 1) * factorX);
        for (int x = column * factorX; x < end; ++x) {
          const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
          const std::uint32_t alpha = pixel[3];
          sum[0] += pixel[0] * alpha;
          sum[1] += pixel[1] * alpha;
          sum[2] += pixel[2] * alpha;
          sum[3] += alpha;
        }
      }
    }
    for (int column = 0; column < outWidth; ++column) {
      const std::uint64_t* sum = sums.data() + static_cast<std::size_t>(column) * 4;
      std::uint8_t* pixel = out.data() + (static_cast<std::size_t>(band) * outWidth + column) * 4;
      const std::uint64_t count = static_cast<std::uint64_t>(lastRow - firstRow) *
                                  (std::min(width, (column + 1) * factorX) - column * factorX);
      const std::uint64_t alphaSum = sum[3];
      if (alphaSum != 0) {
        for (int c = 0; c < 3; ++c) {
          pixel[c] = static_cast<std::uint8_t>((sum[c] + alphaSum / 2) / alphaSum);
        }
      }
      pixel[3] = static_cast<std::uint8_t>((alphaSum + count / 2) / count);
    }
  }
  return Image::fromBGRA(outWidth, outHeight, std::move(out), image.scale());
}

// The source, box-reduced first when it is more than four times the target on a side.
Image scaledDown(const Image& image, int width, int height) {
  const int factorX = std::max(1, image.pixelWidth() / (2 * std::max(1, width)));
  const int factorY = std::max(1, image.pixelHeight() / (2 * std::max(1, height)));
  if (factorX < 2 && factorY < 2) return image.resized(width, height);
  return boxReduced(image, factorX, factorY).resized(width, height);
}

}  // namespace

double displayScaleFactor() noexcept {
  return displayScale.load(std::memory_order_relaxed);
}

void setDisplayScaleFactor(double scale) {
  if (!isValidScale(scale)) {
    throw std::invalid_argument("setDisplayScaleFactor: the scale must be positive and finite");
  }
  displayScale.store(scale, std::memory_order_relaxed);
}

Image resizeImage(const Image& image, Size size) {
  return resizeImage(image, size, displayScaleFactor());
}

Image resizeImage(const Image& image, Size size, double scale) {
  if (!isValidScale(scale)) {
    throw std::invalid_argument("resizeImage: the scale must be positive and finite");
  }
  const long long pixelWidth = pixelSide(size.width, scale);
  const long long pixelHeight = pixelSide(size.height, scale);
  if (!Image::isWithinLimits(pixelWidth, pixelHeight)) {
    throw ImageError::tooLarge(pixelWidth, pixelHeight);
  }
  const int width = static_cast<int>(pixelWidth);
  const int height = static_cast<int>(pixelHeight);
  std::vector<std::uint8_t> pixels;
  if (image.isEmpty()) {
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  } else {
    const Image scaled = scaledDown(image, width, height);
    pixels.assign(scaled.bytes().begin(), scaled.bytes().end());
  }
  // Opaque over black: straight alpha becomes a weight on the colour.
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned alpha = pixels[i + 3];
    if (alpha != 255) {
      for (std::size_t c = 0; c < 3; ++c) {
        pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 127) / 255);
      }
      pixels[i + 3] = 255;
    }
  }
  return Image::fromBGRA(width, height, std::move(pixels), scale);
}

}  // namespace platform::graphics
