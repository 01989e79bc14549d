// One artwork colour extraction of a 1000 × 1000 cover, including the rendering at 65 points.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/nowplaying/HVNowPlayingColorProcessor.h"
#include "platform/graphics/Image.h"

namespace {

using orvane::ArtworkColors;
using orvane::HVNowPlayingColorProcessor;
using platform::graphics::Image;

// Soft gradients with a few flat areas, like a photographed cover with lettering.
Image cover(int side) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool band = (y / 125) % 3 == 0;
      const auto red = static_cast<std::uint8_t>(band ? 30 : x * 255 / side);
      const auto green = static_cast<std::uint8_t>(band ? 20 : y * 255 / side);
      const auto blue = static_cast<std::uint8_t>(band ? 40 : (x + y) * 127 / side);
      bytes.insert(bytes.end(), {blue, green, red, 255});
    }
  }
  return Image::fromBGRA(side, side, std::move(bytes));
}

void BM_ExtractColorsOfCover(benchmark::State& state) {
  const Image artwork = cover(1000);
  const ArtworkColors defaults;
  for (auto _ : state) {
    auto result = HVNowPlayingColorProcessor::extractColors(artwork, 2, defaults);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ExtractColorsOfCover)->Unit(benchmark::kMillisecond);

}  // namespace
