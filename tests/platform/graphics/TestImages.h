#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/foundation/EmbeddedResource.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

// The fixture files of tests/data/images, compiled into the test program.
std::span<const platform::foundation::EmbeddedResource> graphicsTestImages();

namespace platform::graphics {

// Readable failure messages: size, scale and the first pixels.
inline void PrintTo(const Image& image, std::ostream* out) {
  *out << image.pixelWidth() << "x" << image.pixelHeight() << "@" << image.scale() << " [";
  const auto bytes = image.bytes();
  for (std::size_t i = 0; i < bytes.size() && i < 16; ++i)
    *out << (i ? " " : "") << int(bytes[i]);
  *out << (bytes.size() > 16 ? " …]" : "]");
}

}  // namespace platform::graphics

namespace platform::graphics::testing {

inline std::span<const std::uint8_t> fixture(std::string_view name) {
  const auto* resource = foundation::findResource(graphicsTestImages(), name);
  if (resource == nullptr) throw std::logic_error("missing fixture");
  return {resource->bytes, resource->size};
}

inline Image solid(int width, int height, const Color& color, double scale = 1.0) {
  Canvas canvas(width, height, scale);
  canvas.fill(color);
  return canvas.makeImage();
}

// Red, green, blue and white quadrants (top-left, top-right, bottom-left, bottom-right).
inline Image quadrants(int side) {
  Canvas canvas(side, side);
  const double half = side / 2.0;
  canvas.fill(Rect{{0, 0}, {half, half}}, Color(1, 0, 0));
  canvas.fill(Rect{{half, 0}, {half, half}}, Color(0, 1, 0));
  canvas.fill(Rect{{0, half}, {half, half}}, Color(0, 0, 1));
  canvas.fill(Rect{{half, half}, {half, half}}, Color(1, 1, 1));
  return canvas.makeImage();
}

inline Pixel pixelOf(const Color& color) {
  return solid(1, 1, color).pixelAt(0, 0);
}

// An uncompressed 24-bit BMP file. `rows` lists pixels top row first, as (r, g, b).
// Stored bottom-up as usual, or top-down (negative height) when asked.
struct Rgb {
  std::uint8_t r, g, b;
};
inline std::vector<std::uint8_t> bmp24(const std::vector<std::vector<Rgb>>& rows, bool topDown) {
  const auto height = static_cast<std::uint32_t>(rows.size());
  const auto width = static_cast<std::uint32_t>(rows.front().size());
  const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t dataOffset = 14 + 40;
  std::vector<std::uint8_t> file;
  auto u16 = [&](std::uint32_t v) {
    file.push_back(static_cast<std::uint8_t>(v));
    file.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  file.push_back('B');
  file.push_back('M');
  u32(dataOffset + stride * height);
  u32(0);
  u32(dataOffset);
  u32(40);
  u32(width);
  u32(topDown ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)) : height);
  u16(1);   // planes
  u16(24);  // bits per pixel
  u32(0);   // no compression
  u32(stride * height);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (std::uint32_t i = 0; i < height; ++i) {
    const auto& row = rows[topDown ? i : height - 1 - i];
    for (const Rgb& p : row) {
      file.push_back(p.b);
      file.push_back(p.g);
      file.push_back(p.r);
    }
    for (std::uint32_t pad = width * 3; pad < stride; ++pad)
      file.push_back(0);
  }
  return file;
}

}  // namespace platform::graphics::testing
