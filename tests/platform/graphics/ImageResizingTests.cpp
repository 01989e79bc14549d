/*
 * Checks resizeImage, which renders an image at a point size and scale, and the process-wide
 * display scale factor it uses when no scale is given. The pixel size is the point size times the
 * scale, rounded. The result is opaque, with transparency shown over black, and large reductions
 * average colours weighted by alpha. DisplayScaleGuard restores the global factor, so a test that
 * changes it does not leak its setting into later tests.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/ImageError.h"
#include "platform/graphics/ImageResizing.h"
#include "tests/platform/graphics/TestImages.h"

namespace platform::graphics {
namespace {

using testing::solid;

// Puts the display factor back after a test that changes it.
class DisplayScaleGuard {
 public:
  // The factor is saved at construction and restored in the destructor, so it is restored even
  // when an assertion ends the test early.
  DisplayScaleGuard() : saved_(displayScaleFactor()) {}
  ~DisplayScaleGuard() { setDisplayScaleFactor(saved_); }
  DisplayScaleGuard(const DisplayScaleGuard&) = delete;
  DisplayScaleGuard& operator=(const DisplayScaleGuard&) = delete;

 private:
  double saved_;
};

TEST(ImageResizing, PixelSizeIsThePointSizeTimesTheScaleRounded) {
  struct Case {
    Size size;
    double scale;
    int pixelWidth;
    int pixelHeight;
  };
  // 32.5 × 3 = 97.5 rounds to 98, 21.666666 × 2 ≈ 43.33 rounds to 43, and a zero height gives zero
  // pixels.
  const Case cases[] = {
      {{65, 65}, 2, 130, 130},       {{65, 65}, 3, 195, 195},
      {{65, 32.5}, 3, 195, 98},  // 97.5 rounds up
      {{21.666666, 65}, 2, 43, 130}, {{10, 0}, 2, 20, 0},
  };
  const auto source = solid(40, 30, Color(0.2, 0.4, 0.6));
  for (const auto& c : cases) {
    const auto image = resizeImage(source, c.size, c.scale);
    EXPECT_EQ(image.pixelWidth(), c.pixelWidth) << c.size.width << " @" << c.scale;
    EXPECT_EQ(image.pixelHeight(), c.pixelHeight) << c.size.height << " @" << c.scale;
    EXPECT_EQ(image.scale(), c.scale);
  }
}

TEST(ImageResizing, UsesTheDisplayScaleFactorWhichDefaultsToTwoAndCanBeSet) {
  DisplayScaleGuard guard;
  // Expects the default of 2, which holds only if no earlier test left a different factor set.
  EXPECT_EQ(displayScaleFactor(), 2.0);
  const auto source = solid(8, 8, Color::white());
  EXPECT_EQ(resizeImage(source, {65, 65}).pixelWidth(), 130);

  setDisplayScaleFactor(3.0);
  const auto image = resizeImage(source, {65, 65});
  EXPECT_EQ(image.pixelWidth(), 195);
  EXPECT_EQ(image.scale(), 3.0);

  // Zero, negative, infinite and NaN factors throw std::invalid_argument and leave the 3.0 set
  // above in place.
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(setDisplayScaleFactor(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(displayScaleFactor(), 3.0);
}

TEST(ImageResizing, AUniformColourStaysExactWhenScaledDown) {
  const auto source = solid(1000, 600, Color::fromRGBA8(30, 20, 40));
  // 1000×600 pixels shrink to 130×78. Sampling every seventh pixel checks that averaging keeps RGB
  // 30,20,40 exactly, which is stored blue-first as 40,20,30.
  const auto image = resizeImage(source, {65, 39}, 2);
  for (int y = 0; y < image.pixelHeight(); y += 7) {
    for (int x = 0; x < image.pixelWidth(); x += 7) {
      ASSERT_EQ(image.pixelAt(x, y), (Pixel{40, 20, 30, 255})) << x << "," << y;
    }
  }
}

TEST(ImageResizing, TheResultIsOpaqueWithTransparencyShownOverBlack) {
  struct Case {
    Color color;
    Pixel expected;
  };
  // Half red over black gives red 128 (0.5 × 255 rounded) at full alpha, and clear becomes opaque
  // black.
  const Case cases[] = {
      {Color::clear(), {0, 0, 0, 255}},
      {Color(1, 0, 0, 0.5), {0, 0, 128, 255}},
      {Color(0, 0, 1, 1), {255, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    const auto image = resizeImage(solid(20, 20, c.color), {5, 5}, 2);
    EXPECT_EQ(image.pixelAt(4, 4), c.expected) << c.color.hexString();
  }
  // Even an empty source yields a 6×4 opaque black image for 3×2 points at scale 2.
  const auto fromEmpty = resizeImage(Image(), {3, 2}, 2);
  ASSERT_EQ(fromEmpty.pixelWidth(), 6);
  EXPECT_EQ(fromEmpty.pixelAt(5, 3), (Pixel{0, 0, 0, 255}));
}

TEST(ImageResizing, LargeReductionsKeepTheLayoutAndWeightColoursByAlpha) {
  // 1000 pixels to 20 goes through the block averaging before the filter; 30 does not.
  for (const int side : {1000, 999, 30}) {
    // Each result is 20×20 pixels, so probes at 2 and 17 sit well inside the quadrants whatever
    // the source side, including the odd 999.
    const auto image = resizeImage(testing::quadrants(side), {10, 10}, 2);
    EXPECT_EQ(image.pixelAt(2, 2), (Pixel{0, 0, 255, 255})) << side;
    EXPECT_EQ(image.pixelAt(17, 2), (Pixel{0, 255, 0, 255})) << side;
    EXPECT_EQ(image.pixelAt(2, 17), (Pixel{255, 0, 0, 255})) << side;
    EXPECT_EQ(image.pixelAt(17, 17), (Pixel{255, 255, 255, 255})) << side;
  }
  // Alternate columns of opaque red and fully transparent blue: the blue has no weight, so
  // the result is red at half coverage over black, not purple.
  std::vector<std::uint8_t> bytes;
  // Even indices are opaque red and odd ones transparent blue; 800 is even, so the stripes line up
  // into columns.
  for (int i = 0; i < 800 * 800; ++i) {
    const bool red = i % 2 == 0;
    bytes.insert(bytes.end(), {std::uint8_t(red ? 0 : 255), 0, std::uint8_t(red ? 255 : 0),
                               std::uint8_t(red ? 255 : 0)});
  }
  const auto striped = Image::fromBGRA(800, 800, std::move(bytes));
  // Pixel 10,10 lies far from the edges: the transparent blue adds no weight, so the result is
  // half-coverage red, about 128, with zero blue.
  const auto pixel = resizeImage(striped, {10, 10}, 2).pixelAt(10, 10);
  EXPECT_EQ(pixel.blue, 0);
  EXPECT_NEAR(pixel.red, 128, 1);
  EXPECT_EQ(pixel.alpha, 255);
}

TEST(ImageResizing, RejectsBadSizesAndScales) {
  const auto source = solid(4, 4, Color::white());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Size size :
       {Size{-1, 5}, Size{5, nan}, Size{std::numeric_limits<double>::infinity(), 5}}) {
    EXPECT_THROW((void)resizeImage(source, size, 2), std::invalid_argument);
  }
  EXPECT_THROW((void)resizeImage(source, {5, 5}, 0), std::invalid_argument);
  EXPECT_THROW((void)resizeImage(source, {5, 5}, nan), std::invalid_argument);
  // 100000 points at scale 2 is 200000 pixels wide. The test expects this to break the image
  // limits with ImageError, not to be rejected as a bad argument.
  EXPECT_THROW((void)resizeImage(source, {100000, 5}, 2), ImageError);
}

}  // namespace
}  // namespace platform::graphics
