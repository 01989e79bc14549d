/*
 * Draws a square BGRA cover of one colour with a lighter middle band, encodes it as PNG, and
 * memoises the bytes per colour in CoverArt's map.
 */
#include "tools/make-library/CoverArt.h"

#include <vector>

#include "platform/graphics/Image.h"

namespace orvane::tools {
namespace {

std::uint8_t lighter(std::uint8_t component) noexcept {
  // Moves a channel two fifths of the way to 255 in int arithmetic: 100 becomes 100 + 155*2/5 =
  // 162.
  return static_cast<std::uint8_t>(component + (255 - component) * 2 / 5);
}

std::string encode(CoverColor color) {
  constexpr int kSide = CoverArt::kSide;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    // The band keeps the covers from being flat while the colour still dominates.
    const bool inBand = y >= kSide * 5 / 12 && y < kSide * 7 / 12;
    const std::uint8_t red = inBand ? lighter(color.red) : color.red;
    const std::uint8_t green = inBand ? lighter(color.green) : color.green;
    const std::uint8_t blue = inBand ? lighter(color.blue) : color.blue;
    for (int x = 0; x < kSide; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * kSide + x) * 4;
      pixels[at] = blue;
      pixels[at + 1] = green;
      pixels[at + 2] = red;
      pixels[at + 3] = 255;
    }
  }
  const auto png = platform::graphics::Image::fromBGRA(kSide, kSide, std::move(pixels)).pngData();
  return std::string(png.begin(), png.end());
}

}  // namespace

const std::string& CoverArt::png(CoverColor color) {
  // Packs the channels into 24 bits, giving one distinct key per colour; (1, 2, 3) gives 0x010203.
  const std::uint32_t key = (std::uint32_t{color.red} << 16) | (std::uint32_t{color.green} << 8) |
                            std::uint32_t{color.blue};
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
  // Reaching the limit empties the whole cache at once instead of evicting one colour.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  return cache_.emplace(key, encode(color)).first->second;
}

}  // namespace orvane::tools
