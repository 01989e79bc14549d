#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageError.h"
#include "tests/platform/graphics/TestImages.h"

namespace platform::graphics {
namespace {

using testing::pixelOf;
using testing::quadrants;
using testing::solid;

// Every pixel of [x0, x1) × [y0, y1) equals `expected`.
::testing::AssertionResult regionIs(const Image& image, int x0, int y0, int x1, int y1,
                                    const Pixel& expected) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Pixel p = image.pixelAt(x, y);
      if (p != expected) {
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << int(p.blue) << "," << int(p.green) << ","
               << int(p.red) << "," << int(p.alpha);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Canvas, TilesFourCoversIntoQuadrantsWithoutGapsOrOverlap) {
  // Covers of unlike sizes, on a canvas whose half is not a whole number of points.
  const Color colors[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0)};
  const Image covers[] = {solid(3, 5, colors[0]), solid(40, 40, colors[1]), solid(1, 1, colors[2]),
                          solid(10, 4, colors[3])};
  const Size size{50.5, 33};
  Canvas canvas = Canvas::ofSize(size, 2.0);
  ASSERT_EQ(canvas.pixelWidth(), 101);
  ASSERT_EQ(canvas.pixelHeight(), 66);
  const double w = size.width / 2;
  const double h = size.height / 2;
  const Point origins[] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  for (int i = 0; i < 4; ++i)
    canvas.draw(covers[i], Rect{origins[i], {w, h}});
  const Image tiled = canvas.makeImage();

  const int midX = 51;  // round(25.25 × 2)
  const int midY = 33;
  EXPECT_TRUE(regionIs(tiled, 0, 0, midX, midY, pixelOf(colors[0])));
  EXPECT_TRUE(regionIs(tiled, midX, 0, 101, midY, pixelOf(colors[1])));
  EXPECT_TRUE(regionIs(tiled, 0, midY, midX, 66, pixelOf(colors[2])));
  EXPECT_TRUE(regionIs(tiled, midX, midY, 101, 66, pixelOf(colors[3])));
  EXPECT_EQ(tiled.scale(), 2.0);
}

TEST(Canvas, DrawingAnImageScalesItIntoTheRectangle) {
  // A 64-pixel quadrant image drawn into a 16-pixel square at (8, 8) of a white canvas.
  Canvas canvas(32, 32);
  canvas.fill(Color::white());
  canvas.draw(quadrants(64), Rect{{8, 8}, {16, 16}});
  const Image image = canvas.makeImage();

  const Pixel white = pixelOf(Color::white());
  EXPECT_TRUE(regionIs(image, 0, 0, 32, 8, white));
  EXPECT_TRUE(regionIs(image, 0, 24, 32, 32, white));
  EXPECT_TRUE(regionIs(image, 0, 8, 8, 24, white));
  // Inside each quadrant, away from the edges where the filter mixes neighbours.
  EXPECT_TRUE(regionIs(image, 8, 8, 14, 14, pixelOf(Color(1, 0, 0))));
  EXPECT_TRUE(regionIs(image, 18, 8, 24, 14, pixelOf(Color(0, 1, 0))));
  EXPECT_TRUE(regionIs(image, 8, 18, 14, 24, pixelOf(Color(0, 0, 1))));
}

TEST(Canvas, DrawingAtTheImagesOwnSizeCopiesItExactly) {
  // One-pixel detail that any filtering would soften.
  Canvas checkerboard(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = (y % 2); x < 6; x += 2) {
      checkerboard.fill(Rect{{double(x), double(y)}, {1, 1}}, Color::systemIndigo());
    }
  }
  const Image image = checkerboard.makeImage();
  Canvas canvas(6, 4);
  canvas.draw(image, Rect{{0, 0}, {6, 4}});
  EXPECT_EQ(canvas.makeImage(), image);
  EXPECT_EQ(image.resized(6, 4), image);
}

TEST(Canvas, DrawingIsClippedToTheCanvas) {
  // A left-red, right-green image stretched so that only its green half is on the canvas.
  Canvas halves(10, 10);
  halves.fill(Rect{{0, 0}, {5, 10}}, Color(1, 0, 0));
  halves.fill(Rect{{5, 0}, {5, 10}}, Color(0, 1, 0));
  Canvas canvas(20, 20);
  canvas.draw(halves.makeImage(), Rect{{-20, 0}, {40, 20}});
  // The first columns may mix in red from beyond the edge; the rest is pure green.
  EXPECT_TRUE(regionIs(canvas.makeImage(), 3, 0, 20, 20, pixelOf(Color(0, 1, 0))));

  // A rectangle vastly larger than the canvas costs only the canvas's pixels.
  Canvas small(8, 8);
  small.draw(solid(4, 4, Color::systemOrange()), Rect{{-1e7, -1e7}, {2e7, 2e7}});
  EXPECT_TRUE(regionIs(small.makeImage(), 0, 0, 8, 8, pixelOf(Color::systemOrange())));

  // Rectangles that miss the canvas or have no area draw nothing.
  Canvas untouched(4, 4);
  const Image red = solid(2, 2, Color(1, 0, 0));
  for (const Rect& rect : {Rect{{4, 0}, {2, 2}}, Rect{{-3, -3}, {2, 2}}, Rect{{1, 1}, {0, 3}},
                           Rect{{NAN, 0}, {2, 2}}}) {
    untouched.draw(red, rect);
    untouched.fill(rect, Color(1, 0, 0));
  }
  untouched.draw(Image(), Rect{{0, 0}, {4, 4}});
  EXPECT_TRUE(regionIs(untouched.makeImage(), 0, 0, 4, 4, Pixel{}));
}

TEST(Canvas, BlendsSourceOverWithStraightAlpha) {
  struct Case {
    const char* name;
    Color below;  // clear leaves the canvas transparent
    Color above;
    Pixel expected;
  };
  const Case cases[] = {
      {"half black over white", Color::white(), Color(0, 0, 0, 0.5), {127, 127, 127, 255}},
      {"half red over nothing keeps red", Color::clear(), Color(1, 0, 0, 0.5), {0, 0, 255, 128}},
      {"half red over half blue", Color(0, 0, 1, 0.5), Color(1, 0, 0, 0.5), {85, 0, 170, 192}},
      {"opaque replaces", Color(0, 0, 1, 0.5), Color(0, 1, 0), {0, 255, 0, 255}},
      {"clear changes nothing", Color::white(), Color::clear(), {255, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas filled(2, 2);
    filled.fill(c.below);
    filled.fill(c.above);
    EXPECT_TRUE(regionIs(filled.makeImage(), 0, 0, 2, 2, c.expected));

    Canvas drawn(2, 2);
    drawn.fill(c.below);
    drawn.draw(solid(1, 1, c.above), Rect{{0, 0}, {2, 2}});
    EXPECT_TRUE(regionIs(drawn.makeImage(), 0, 0, 2, 2, c.expected));
  }
}

TEST(Canvas, DynamicColorsFollowTheCanvasAppearance) {
  for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
    Canvas canvas(1, 1, 1.0, appearance);
    canvas.fill(Color::label());
    EXPECT_EQ(canvas.makeImage().pixelAt(0, 0), pixelOf(Color::label().resolved(appearance)));
  }
  EXPECT_NE(pixelOf(Color::label().resolved(Appearance::Light)),
            pixelOf(Color::label().resolved(Appearance::Dark)));
}

TEST(Canvas, ImagesMadeEarlierDoNotChangeWithTheCanvas) {
  Canvas canvas(quadrants(4));
  const Image before = canvas.makeImage();
  canvas.fill(Color(0, 0, 0));
  EXPECT_EQ(before, quadrants(4));
  EXPECT_TRUE(regionIs(canvas.makeImage(), 0, 0, 4, 4, pixelOf(Color(0, 0, 0))));
}

TEST(Canvas, SizeInPointsRoundsToWholePixelsAndRejectsNonsense) {
  // The colour code's 65-point side with a 4:3 aspect at scale 3.
  const Canvas canvas = Canvas::ofSize(Size{65 / (4.0f / 3.0f), 65}, 3.0);
  EXPECT_EQ(canvas.pixelWidth(), 146);
  EXPECT_EQ(canvas.pixelHeight(), 195);
  EXPECT_EQ(canvas.size().height, 65);

  EXPECT_THROW(Canvas::ofSize(Size{-1, 5}, 1.0), std::invalid_argument);
  EXPECT_THROW(Canvas::ofSize(Size{NAN, 5}, 1.0), std::invalid_argument);
  EXPECT_THROW(Canvas::ofSize(Size{5, 5}, 0.0), std::invalid_argument);
  EXPECT_THROW(Canvas::ofSize(Size{1e300, 5}, 1.0), ImageError);
  EXPECT_THROW(Canvas(Image::kMaxSide, Image::kMaxSide), ImageError);
}

TEST(Image, ResizedAveragesDetailAndKeepsFlatColorsExact) {
  // One-pixel black and white stripes: a good downscale gives grey, not one of the stripes.
  Canvas stripes(16, 16);
  stripes.fill(Color::white());
  for (int x = 0; x < 16; x += 2)
    stripes.fill(Rect{{double(x), 0}, {1, 16}}, Color::black());
  const Image grey = stripes.makeImage().resized(4, 4);
  ASSERT_EQ(grey.pixelWidth(), 4);
  for (int x = 0; x < 4; ++x) {
    const Pixel p = grey.pixelAt(x, 2);
    EXPECT_GT(p.red, 90) << x;
    EXPECT_LT(p.red, 230) << x;
    EXPECT_EQ(p.red, p.blue);
  }

  // Flat colours survive every direction of scaling byte for byte, and so do quadrants away
  // from their borders.
  const Color orange = Color::systemOrange().withAlpha(0.5);
  const struct { int width, height; } sizes[] = {{1, 1}, {3, 7}, {40, 2}, {64, 64}};
  for (const auto& size : sizes) {
    const Image image = solid(9, 9, orange, 3.0).resized(size.width, size.height);
    EXPECT_EQ(image.scale(), 3.0);
    EXPECT_TRUE(regionIs(image, 0, 0, size.width, size.height, pixelOf(orange)))
        << size.width << "×" << size.height;
  }
  const Image small = quadrants(64).resized(8, 8);
  EXPECT_TRUE(regionIs(small, 0, 0, 3, 3, pixelOf(Color(1, 0, 0))));
  EXPECT_TRUE(regionIs(small, 5, 5, 8, 8, pixelOf(Color::white())));
  EXPECT_TRUE(quadrants(4).resized(0, 3).isEmpty());
  EXPECT_TRUE(regionIs(Image().resized(2, 2), 0, 0, 2, 2, Pixel{}));
}

}  // namespace
}  // namespace platform::graphics
