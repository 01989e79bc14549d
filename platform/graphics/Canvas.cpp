/*
 * Paints into a BGRA byte buffer with straight alpha. Each drawing call turns its point rectangle
 * into pixel edges through pixelRect, clips those edges to the canvas, and hands each covered
 * pixel's source bytes to blend, which composites source-over. fill uses one resolved colour for
 * every pixel. draw first resamples only the visible part of the image into a scratch buffer.
 * makeImage copies the buffer out through Image::fromBGRA.
 */
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/graphics/ImageError.h"
#include "platform/graphics/Resampling.h"

namespace platform::graphics {
namespace {

// Shared by both constructors, so the pixel count is known to be within limits before the buffer
// is allocated.
void checkCanvas(long long width, long long height, double scale) {
  if (!std::isfinite(scale) || scale <= 0.0) {
    throw std::invalid_argument("canvas: the scale factor must be a positive number");
  }
  if (width < 0 || height < 0) throw std::invalid_argument("canvas: negative size");
  if (!Image::isWithinLimits(width, height)) throw ImageError::tooLarge(width, height);
}

std::uint8_t toByte(double component) noexcept {
  // Clamps before scaling so an out-of-range component cannot wrap the byte; 0.5 gives
  // lround(127.5) = 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

// The whole pixels of [from, to) that lie on a canvas side of `limit` pixels.
int clampEdge(double edge, int limit) noexcept {
  // pixelRect has already rounded the edges, so truncating here is exact. On a side of 100 pixels,
  // an edge of -3 becomes 0 and an edge of 250 becomes 100.
  return static_cast<int>(std::clamp(edge, 0.0, static_cast<double>(limit)));
}

}  // namespace

Canvas::Canvas(int pixelWidth, int pixelHeight, double scale, Appearance appearance)
    : width_(pixelWidth), height_(pixelHeight), scale_(scale), appearance_(appearance) {
  checkCanvas(pixelWidth, pixelHeight, scale);
  // Four zero bytes per pixel: transparent black.
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

Canvas Canvas::ofSize(Size size, double scale, Appearance appearance) {
  if (!std::isfinite(size.width) || !std::isfinite(size.height) || !std::isfinite(scale)) {
    throw std::invalid_argument("canvas: the size must be finite");
  }
  const double width = std::round(size.width * scale);
  const double height = std::round(size.height * scale);
  // Checked before narrowing to int, so an absurd size is reported, not wrapped.
  checkCanvas(static_cast<long long>(std::clamp(width, -1.0, 1e12)),
              static_cast<long long>(std::clamp(height, -1.0, 1e12)), scale);
  return Canvas(static_cast<int>(width), static_cast<int>(height), scale, appearance);
}

Canvas::Canvas(const Image& image, Appearance appearance)
    : width_(image.pixelWidth()),
      height_(image.pixelHeight()),
      scale_(image.scale()),
      appearance_(appearance),
      pixels_(image.bytes().begin(), image.bytes().end()) {
  // Makes the buffer match the sides even when the image's byte span is shorter; an image without
  // pixel data gives an empty span, and this fills it with transparent pixels.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

Canvas::PixelRect Canvas::pixelRect(const Rect& rect) const noexcept {
  double x = rect.origin.x;
  double y = rect.origin.y;
  double width = rect.size.width;
  double height = rect.size.height;
  // A negative width means the rectangle extends left of its origin; flipping it keeps x0 <= x1 so
  // the clipped loops still cover it.
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    height = -height;
  }
  // Each edge is rounded on its own instead of rounding the width, so neighbours agree on a shared
  // edge. At scale 2, [0, 1.3) and [1.3, 2) become pixels 0..3 and 3..4, with no gap and no
  // overlap.
  return PixelRect{std::round(x * scale_), std::round(y * scale_), std::round((x + width) * scale_),
                   std::round((y + height) * scale_)};
}

void Canvas::blend(int x, int y, const std::uint8_t* source) noexcept {
  // Precondition: x and y lie inside the canvas; both callers clip before calling.
  std::uint8_t* target = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  const unsigned sourceAlpha = source[3];
  if (sourceAlpha == 255) {
    std::copy(source, source + 4, target);
    return;
  }
  // A transparent source leaves the pixel unchanged. This also avoids dividing by an alpha of 0
  // below when the target is transparent too.
  if (sourceAlpha == 0) return;
  // Straight-alpha source-over in units of 1/65025:
  // a = sa + da (1 - sa), c = (sc sa + dc da (1 - sa)) / a.
  const unsigned below = target[3] * (255 - sourceAlpha);
  const unsigned alpha = sourceAlpha * 255 + below;
  for (int channel = 0; channel < 3; ++channel) {
    // Example: a white source with alpha 128 over opaque black gives below = 32385 and alpha =
    // 64925. The weighted red is 8323200, so red = (8323200 + 32462) / 64925 = 128, and target
    // alpha = (64925 + 127) / 255 = 255.
    const unsigned weighted = source[channel] * sourceAlpha * 255 + target[channel] * below;
    target[channel] = static_cast<std::uint8_t>((weighted + alpha / 2) / alpha);
  }
  target[3] = static_cast<std::uint8_t>((alpha + 127) / 255);
}

void Canvas::fill(const Color& color) noexcept {
  fill(Rect{{0, 0}, size()}, color);
}

void Canvas::fill(const Rect& rect, const Color& color) noexcept {
  const PixelRect area = pixelRect(rect);
  // A NaN in the origin or size gives a NaN edge and no defined area, so nothing is painted.
  if (std::isnan(area.x0) || std::isnan(area.y0) || std::isnan(area.x1) || std::isnan(area.y1)) {
    return;
  }
  const ColorComponents c = color.components(appearance_);
  // In BGRA order, to match the buffer byte for byte.
  const std::uint8_t source[4] = {toByte(c.blue), toByte(c.green), toByte(c.red), toByte(c.alpha)};
  const int x0 = clampEdge(area.x0, width_);
  const int x1 = clampEdge(area.x1, width_);
  const int y0 = clampEdge(area.y0, height_);
  const int y1 = clampEdge(area.y1, height_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x)
      blend(x, y, source);
  }
}

void Canvas::draw(const Image& image, const Rect& rect) {
  if (image.isEmpty()) return;
  const PixelRect area = pixelRect(rect);
  if (std::isnan(area.x0) || std::isnan(area.y0) || std::isnan(area.x1) || std::isnan(area.y1)) {
    return;
  }
  const double fullWidth = area.x1 - area.x0;
  const double fullHeight = area.y1 - area.y0;
  const int x0 = clampEdge(area.x0, width_);
  const int x1 = clampEdge(area.x1, width_);
  const int y0 = clampEdge(area.y0, height_);
  const int y1 = clampEdge(area.y1, height_);
  // fullWidth is non-positive for a zero-size rectangle; x0 >= x1 when the rectangle lies wholly
  // off the canvas.
  if (fullWidth <= 0 || fullHeight <= 0 || x0 >= x1 || y0 >= y1) return;

  // Only the visible part is resampled, so a huge rectangle costs no more than the canvas.
  const detail::SourceRegion region{(x0 - area.x0) / fullWidth, (y0 - area.y0) / fullHeight,
                                    (x1 - area.x0) / fullWidth, (y1 - area.y0) / fullHeight};
  // The region holds the visible part as fractions of the whole rectangle. With edges -50 and 150
  // on a canvas 100 pixels wide, fullWidth is 200 and the region runs from 0.25 to 0.75. Only x1 -
  // x0 by y1 - y0 pixels are produced.
  const std::vector<std::uint8_t> scaled = detail::resample(
      image.bytes().data(), image.pixelWidth(), image.pixelHeight(), x1 - x0, y1 - y0, region);
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y) {
    // scaled holds packed rows of x1 - x0 pixels, so canvas row y reads scratch row y - y0.
    const std::uint8_t* row = scaled.data() + static_cast<std::size_t>(y - y0) * rowBytes;
    for (int x = x0; x < x1; ++x)
      blend(x, y, row + static_cast<std::size_t>(x - x0) * 4);
  }
}

Image Canvas::makeImage() const {
  // pixels_ is passed by value, so the image gets its own copy and later drawing leaves it
  // unchanged.
  return Image::fromBGRA(width_, height_, pixels_, scale_);
}

}  // namespace platform::graphics
