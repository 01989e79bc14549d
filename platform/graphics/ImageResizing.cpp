#include "platform/graphics/ImageResizing.h"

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
    const Image scaled = image.resized(width, height);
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
