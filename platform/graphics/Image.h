#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/Geometry.h"

namespace platform::graphics {

// One pixel as stored: blue, green, red, alpha, 8 bits each, straight (not premultiplied) alpha.
struct Pixel {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t alpha = 0;

  bool operator==(const Pixel&) const noexcept = default;
};

// An 8-bit BGRA bitmap with a scale factor (points = pixels / scale).
//
// Alpha is straight: a half-transparent red pixel reads (0, 0, 255, 128), so a pixel's colour
// can be read without dividing by alpha, and decoders and the PNG encoder take it as it is.
// Rows are packed top to bottom (bytesPerRow() == pixelWidth() * 4).
//
// An Image is an immutable value whose pixels live in a shared buffer: copies are cheap and
// any thread may read, copy or destroy images at any time. Canvas makes new ones.
// The default image is empty (0 × 0).
class Image {
 public:
  // Limits that keep a hostile file header from exhausting memory: no side longer than
  // kMaxSide pixels and at most kMaxPixels pixels (128 MiB of BGRA).
  static constexpr int kMaxSide = 16384;
  static constexpr long long kMaxPixels = 1LL << 25;

  Image() noexcept = default;

  // Takes `pixels` as BGRA rows of pixelWidth × 4 bytes. Throws std::invalid_argument when
  // the buffer size does not match, a side is negative or the scale is not a positive finite
  // number; ImageError::tooLarge beyond the limits.
  static Image fromBGRA(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels,
                        double scale = 1.0);

  // Decodes a JPEG, PNG, GIF (its first frame) or BMP file's bytes. Throws ImageError:
  // unsupportedFormat for other data (detected by signature), tooLarge when the header
  // declares more than the limits (checked before any pixel memory is taken), undecodable
  // for damaged data. Throws std::invalid_argument for a bad scale. Any thread.
  static Image decode(std::span<const std::uint8_t> bytes, double scale = 1.0);
  // decode() of a file's contents; ImageError::unreadableFile when it cannot be read.
  static Image decodeFile(const std::filesystem::path& path, double scale = 1.0);

  // True when the sides are within kMaxSide and the area within kMaxPixels.
  static bool isWithinLimits(long long pixelWidth, long long pixelHeight) noexcept;

  int pixelWidth() const noexcept { return width_; }
  int pixelHeight() const noexcept { return height_; }
  double scale() const noexcept { return scale_; }
  // The size in points.
  Size size() const noexcept { return {width_ / scale_, height_ / scale_}; }
  bool isEmpty() const noexcept { return width_ == 0 || height_ == 0; }

  // The pixel bytes in blue, green, red, alpha order, rows packed top to bottom; empty for
  // an empty image. Valid as long as this image or a copy of it lives.
  std::span<const std::uint8_t> bytes() const noexcept;
  std::size_t bytesPerRow() const noexcept { return static_cast<std::size_t>(width_) * 4; }
  // Throws std::out_of_range outside the bitmap.
  Pixel pixelAt(int x, int y) const;

  // A copy resampled to the given pixel size (a filtered, good-quality downscale), keeping the
  // scale factor. A side of 0 gives an empty image; an empty source gives transparent pixels.
  // Throws std::invalid_argument for a negative side, ImageError::tooLarge beyond the limits.
  Image resized(int pixelWidth, int pixelHeight) const;
  // The same pixels with another scale factor (std::invalid_argument unless positive, finite).
  Image withScale(double scale) const;

  // The image as a PNG file's bytes (8-bit RGBA). Throws ImageError::unencodable for an
  // empty image.
  std::vector<std::uint8_t> pngData() const;
  // Writes pngData() to `path` through a temporary file in the same folder that is renamed
  // into place, so a failed write never leaves half a file. Throws ImageError.
  void writePNG(const std::filesystem::path& path) const;

  // Same size, scale and pixel bytes.
  bool operator==(const Image& other) const noexcept;

 private:
  Image(int width, int height, double scale,
        std::shared_ptr<const std::vector<std::uint8_t>> pixels) noexcept
      : width_(width), height_(height), scale_(scale), pixels_(std::move(pixels)) {}

  int width_ = 0;
  int height_ = 0;
  double scale_ = 1.0;
  std::shared_ptr<const std::vector<std::uint8_t>> pixels_;  // null when empty
};

}  // namespace platform::graphics
