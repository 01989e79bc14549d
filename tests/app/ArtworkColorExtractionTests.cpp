#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/nowplaying/ArtworkColorExtraction.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace orvane {
namespace {

using platform::graphics::Color;
using platform::graphics::Image;
using platform::graphics::Size;

constexpr int kDark = 2;
constexpr int kLight = 1;

const ArtworkColors kDefaults{Color::systemBackground(), Color::label(), Color(0.1, 0.2, 0.9)};

Color rgb(int r, int g, int b) {
  return Color::fromRGBA8(r, g, b);
}

std::string describe(const std::optional<Color>& color) {
  return color ? color->hexString() : "absent";
}

// A bitmap of `fill` with some pixels replaced.
struct PixelRun {
  int count;
  std::uint8_t r, g, b, a;
};
Image bitmap(int width, int height, PixelRun fill, const std::vector<PixelRun>& runs,
             double scale = 1.0) {
  std::vector<std::uint8_t> bytes;
  const auto put = [&](const PixelRun& p) { bytes.insert(bytes.end(), {p.b, p.g, p.r, p.a}); };
  int placed = 0;
  for (const auto& run : runs) {
    for (int i = 0; i < run.count; ++i, ++placed)
      put(run);
  }
  for (; placed < width * height; ++placed)
    put(fill);
  return Image::fromBGRA(width, height, std::move(bytes), scale);
}

std::vector<std::string> keys(const std::vector<ColorEntity>& buckets) {
  std::vector<std::string> result;
  for (const auto& bucket : buckets) {
    result.push_back(bucket.rgbString() + "x" + std::to_string(bucket.count));
  }
  return result;
}

TEST(ArtworkColorExtraction, SampleSizeMakesTheLongerSide65AndKeepsTheRatio) {
  struct Case {
    Size size;
    Size expected;
  };
  const Case cases[] = {
      {{1000, 1000}, {65, 65}},
      {{200, 100}, {65, 32.5}},
      {{100, 300}, {65.0 / static_cast<float>(3.0), 65}},
      {{0, 100}, {0, 0}},
      {{100, -1}, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArtworkColorExtraction::sampleSize(c.size), c.expected)
        << c.size.width << "x" << c.size.height;
  }
}

TEST(ArtworkColorExtraction, CountsOpaqueEnoughPixelsAndDropsCountsAtOnePercentOfTheHeight) {
  // At 3x a 65-point rendering is 195 pixels high: m is 1, so a colour seen once is dropped
  // and one seen twice is kept. Alpha 126 is not counted, 127 is.
  const auto image = bitmap(
      195, 195, {0, 10, 20, 30, 255},
      {{1, 200, 0, 0, 255}, {2, 0, 200, 0, 255}, {2, 0, 0, 200, 126}, {2, 255, 0, 7, 127}}, 3.0);
  EXPECT_EQ(keys(ArtworkColorExtraction::frequentColors(image)),
            (std::vector<std::string>{"010020030x" + std::to_string(195 * 195 - 7), "000200000x2",
                                      "255000007x2"}));

  // 99 pixels high: m is 0 and a single pixel counts.
  const auto small = bitmap(3, 99, {0, 1, 2, 3, 255}, {{1, 9, 9, 9, 255}});
  EXPECT_EQ(keys(ArtworkColorExtraction::frequentColors(small)),
            (std::vector<std::string>{"001002003x296", "009009009x1"}));
  const auto hundred = bitmap(3, 100, {0, 1, 2, 3, 255}, {{1, 9, 9, 9, 255}});
  EXPECT_EQ(keys(ArtworkColorExtraction::frequentColors(hundred)),
            (std::vector<std::string>{"001002003x299"}));

  const auto transparent = bitmap(20, 20, {0, 255, 255, 255, 126}, {});
  EXPECT_TRUE(ArtworkColorExtraction::frequentColors(transparent).empty());
}

TEST(ArtworkColorExtraction, PicksBackgroundPrimaryAndSecondary) {
  struct Case {
    const char* name;
    std::vector<ColorEntity> buckets;
    int style;
    Color background, primary, secondary;
  };
  const Case cases[] = {
      // Compliant in dark style: the background; nothing left to read on it.
      {"plum dark", {{30, 20, 40, 9}}, kDark, rgb(30, 20, 40), Color::white(), Color::white()},
      // Not compliant in light style: white background, plum for both text colours.
      {"plum light", {{30, 20, 40, 9}}, kLight, Color::white(), rgb(30, 20, 40), rgb(30, 20, 40)},
      {"plum unspecified", {{30, 20, 40, 9}}, 0, Color::white(), rgb(30, 20, 40), rgb(30, 20, 40)},
      // Exact black is not compliant: the black fallback, and black is no candidate on it.
      {"black dark", {{0, 0, 0, 9}}, kDark, Color::black(), Color::white(), Color::white()},
      {"red dark", {{255, 0, 0, 9}}, kDark, Color::black(), rgb(255, 0, 0), rgb(255, 0, 0)},
      {"red light", {{255, 0, 0, 9}}, kLight, Color::white(), rgb(255, 0, 0), rgb(255, 0, 0)},
      // The most frequent compliant colour wins over a more frequent one that is not.
      {"background by count",
       {{250, 100, 100, 50}, {40, 30, 60, 20}, {20, 20, 70, 10}},
       kDark,
       rgb(40, 30, 60),
       rgb(250, 100, 100),
       rgb(250, 100, 100)},
      // Black or white never becomes primary, but a later colour still can.
      {"black skipped",
       {{5, 5, 5, 30}, {0, 0, 150, 20}},
       kLight,
       Color::white(),
       rgb(0, 0, 150),
       rgb(0, 0, 150)},
      {"only black on white",
       {{5, 5, 5, 30}},
       kLight,
       Color::white(),
       Color::black(),
       Color::black()},
      // Both qualify: the larger luminance difference from white is primary, in either order.
      {"larger difference first",
       {{0, 0, 200, 30}, {200, 0, 0, 20}},
       kLight,
       Color::white(),
       rgb(0, 0, 200),
       rgb(200, 0, 0)},
      {"larger difference second",
       {{200, 0, 0, 30}, {0, 0, 200, 20}},
       kLight,
       Color::white(),
       rgb(0, 0, 200),
       rgb(200, 0, 0)},
      // Equal difference: the later one takes primary.
      {"equal difference",
       {{0, 37, 0, 30}, {99, 0, 75, 20}},
       kLight,
       Color::white(),
       rgb(99, 0, 75),
       rgb(0, 37, 0)},
      // Not distinct enough from the primary: no secondary, so it repeats the primary.
      {"not distinct",
       {{0, 0, 200, 30}, {0, 0, 150, 20}},
       kLight,
       Color::white(),
       rgb(0, 0, 200),
       rgb(0, 0, 200)},
  };
  for (const auto& c : cases) {
    const auto result = ArtworkColorExtraction::colorsFromBuckets(c.buckets, c.style, kDefaults);
    EXPECT_FALSE(result.usedDefaults) << c.name;
    EXPECT_EQ(describe(result.colors.background), c.background.hexString()) << c.name;
    EXPECT_EQ(describe(result.colors.primary), c.primary.hexString()) << c.name;
    EXPECT_EQ(describe(result.colors.secondary), c.secondary.hexString()) << c.name;
  }
}

TEST(ArtworkColorExtraction, NoBucketsGivesTheDefaults) {
  for (const int style : {kDark, kLight}) {
    const auto result = ArtworkColorExtraction::colorsFromBuckets({}, style, kDefaults);
    EXPECT_TRUE(result.usedDefaults);
    EXPECT_EQ(result.colors, kDefaults);
  }
}

}  // namespace
}  // namespace orvane
