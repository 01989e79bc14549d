/*
 * Checks Image: its packed BGRA layout, PNG encoding and decoding, and decoding of BMP, JPEG and
 * GIF. It also covers rejection of unsupported, truncated, damaged or oversized input with a typed
 * ImageError, writing and reading files, argument checks, and pixel sharing between copies.
 * decodeOrNothing and decodeFailure wrap Image::decode so that an ImageError becomes a value to
 * compare, while any other exception still fails the test. Inputs come from fixture files and from
 * the bmp24, solid and quadrants builders.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageError.h"
#include "tests/platform/graphics/TestImages.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::graphics {
namespace {

using testsupport::TemporaryFolder;

using testing::bmp24;
using testing::fixture;
using testing::quadrants;
using testing::Rgb;
using testing::solid;

// Gives an owned vector that can be damaged in place or kept in a case table.
std::vector<std::uint8_t> copyOf(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

// Decoding that may fail only with ImageError; anything else escapes and fails the test.
std::optional<Image> decodeOrNothing(std::span<const std::uint8_t> bytes) {
  try {
    return Image::decode(bytes);
  } catch (const ImageError&) {
    return std::nullopt;
  }
}

// Returns the kind of the ImageError thrown. If decoding succeeds, it records a failure and
// returns Unencodable, which no decode case expects, so the comparison fails too.
ImageError::Kind decodeFailure(std::span<const std::uint8_t> bytes) {
  try {
    Image::decode(bytes);
  } catch (const ImageError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "decoded what should not decode";
  return ImageError::Kind::Unencodable;
}

TEST(Image, BytesAreBlueGreenRedAlphaInPackedRows) {
  Canvas canvas(3, 2);
  canvas.fill(Rect{{2, 1}, {1, 1}}, Color::fromRGBA8(200, 100, 50));
  const Image image = canvas.makeImage();

  ASSERT_EQ(image.bytesPerRow(), 12u);
  ASSERT_EQ(image.bytes().size(), 24u);
  // Pixel 2,1: rows are packed at 3 × 4 = 12 bytes, so the offset is 1 × 12 + 2 × 4 = 20.
  const std::size_t offset = 1 * image.bytesPerRow() + 2 * 4;
  // RGB 200,100,50 is stored blue first: 50, 100, 200, then alpha 255.
  EXPECT_EQ(image.bytes()[offset + 0], 50);
  EXPECT_EQ(image.bytes()[offset + 1], 100);
  EXPECT_EQ(image.bytes()[offset + 2], 200);
  EXPECT_EQ(image.bytes()[offset + 3], 255);
  EXPECT_EQ(image.pixelAt(2, 1), (Pixel{50, 100, 200, 255}));
  // Pixels that were never painted stay all-zero, fully transparent.
  EXPECT_EQ(image.pixelAt(1, 1), (Pixel{0, 0, 0, 0}));
  EXPECT_THROW(image.pixelAt(3, 0), std::out_of_range);
  EXPECT_THROW(image.pixelAt(0, -1), std::out_of_range);
}

TEST(Image, PngRoundTripKeepsEveryByteIncludingStraightAlpha) {
  // Every byte differs, translucent and transparent pixels keep their colour.
  std::vector<std::uint8_t> bytes(5 * 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 37 + 5);
  const Image original = Image::fromBGRA(5, 3, bytes);

  const std::vector<std::uint8_t> png = original.pngData();
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  // Decoding at scale 2 keeps the 5×3 pixels but reports 2.5×1.5 points; withScale(1.0) aligns the
  // scale so only the pixels are compared.
  const Image decoded = Image::decode(png, 2.0);
  EXPECT_EQ(decoded.withScale(1.0), original);
  EXPECT_EQ(decoded.scale(), 2.0);
  EXPECT_EQ(decoded.size(), (Size{2.5, 1.5}));
}

TEST(Image, DecodesBmpStoredEitherWay) {
  const std::vector<std::vector<Rgb>> rows = {
      {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
      {{10, 20, 30}, {255, 255, 255}, {0, 0, 0}},
  };
  // Both storage orders must give the same rows, with the first given row at y = 0.
  for (const bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    const Image image = Image::decode(bmp24(rows, topDown));
    ASSERT_EQ(image.pixelWidth(), 3);
    ASSERT_EQ(image.pixelHeight(), 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const Rgb& p = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        EXPECT_EQ(image.pixelAt(x, y), (Pixel{p.b, p.g, p.r, 255})) << x << "," << y;
      }
    }
  }
}

TEST(Image, DecodesJpegAndTheFirstFrameOfGif) {
  struct Case {
    const char* name;
    int side;
    int tolerance;  // JPEG is lossy; GIF is exact
  };
  // The 32-pixel JPEG may drift by up to 6 per channel; the 4-pixel GIF must match exactly.
  const Case cases[] = {{"quadrants.jpg", 32, 6}, {"quadrants.gif", 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Image image = Image::decode(fixture(c.name));
    ASSERT_EQ(image.pixelWidth(), c.side);
    ASSERT_EQ(image.pixelHeight(), c.side);
    const int q = c.side / 4;  // the middle of each quadrant
    const struct {
      int x, y;
      Pixel expected;
    } probes[] = {{q, q, {0, 0, 255, 255}},
                  {3 * q, q, {0, 255, 0, 255}},
                  {q, 3 * q, {255, 0, 0, 255}},
                  {3 * q, 3 * q, {255, 255, 255, 255}}};
    for (const auto& probe : probes) {
      const Pixel p = image.pixelAt(probe.x, probe.y);
      EXPECT_NEAR(p.blue, probe.expected.blue, c.tolerance) << probe.x << "," << probe.y;
      EXPECT_NEAR(p.green, probe.expected.green, c.tolerance) << probe.x << "," << probe.y;
      EXPECT_NEAR(p.red, probe.expected.red, c.tolerance) << probe.x << "," << probe.y;
      EXPECT_EQ(p.alpha, 255);
    }
  }
}

TEST(Image, RejectsWhatIsNotASupportedImage) {
  std::vector<std::uint8_t> random(512);
  // A fixed seed keeps the random bytes the same on every run.
  std::mt19937 generator(7);
  for (auto& byte : random)
    byte = static_cast<std::uint8_t>(generator());
  random[0] = 0;  // keep it clear of every signature

  const std::vector<std::uint8_t> png = quadrants(8).pngData();
  const std::vector<std::uint8_t> halfPng(png.begin(), png.begin() + png.size() / 2);
  const std::vector<std::uint8_t> pngSignatureOnly(png.begin(), png.begin() + 8);
  // A TGA header: stb would read it, but covers never come as TGA.
  const std::vector<std::uint8_t> tga = {0, 0, 2, 0, 0, 0,  0, 0,   0,   0,  0,
                                         0, 1, 0, 1, 0, 24, 0, 255, 255, 255};
  const std::string text = "<html>not an image</html>";

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageError::Kind expected;
  };
  // A recognised signature with missing data gives Undecodable; input with no supported signature,
  // empty input included, gives UnsupportedFormat.
  const Case cases[] = {
      {"no bytes", {}, ImageError::Kind::UnsupportedFormat},
      {"random bytes", random, ImageError::Kind::UnsupportedFormat},
      {"text", {text.begin(), text.end()}, ImageError::Kind::UnsupportedFormat},
      {"tga", tga, ImageError::Kind::UnsupportedFormat},
      {"png signature only", pngSignatureOnly, ImageError::Kind::Undecodable},
      {"half a png", halfPng, ImageError::Kind::Undecodable},
      {"bmp signature only", {'B', 'M'}, ImageError::Kind::Undecodable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeFailure(c.bytes), c.expected);
  }
}

TEST(Image, RefusesHeadersThatDeclareTooManyPixels) {
  // Sizes are patched into a real header; no pixel data follows, so only a size check made
  // before decoding can answer TooLarge.
  auto bmpOfSize = [](std::uint32_t width, std::uint32_t height) {
    // Starts from a valid 1×1 BMP and overwrites the little-endian width at byte 18 and the height
    // at byte 22.
    std::vector<std::uint8_t> file = bmp24({{{1, 2, 3}}}, false);
    for (int i = 0; i < 4; ++i) {
      file[18 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (8 * i));
      file[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    return file;
  };
  auto gifOfSize = [](std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> file = copyOf(fixture("quadrants.gif"));
    // Overwrites the little-endian 16-bit width at bytes 6–7 and the height at bytes 8–9.
    file[6] = static_cast<std::uint8_t>(width);
    file[7] = static_cast<std::uint8_t>(width >> 8);
    file[8] = static_cast<std::uint8_t>(height);
    file[9] = static_cast<std::uint8_t>(height >> 8);
    return file;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Both a single side over kMaxSide and a width × height over the pixel budget must be refused;
  // -8192 cast to unsigned still describes 8192 rows.
  const Case cases[] = {
      {"bmp wider than the side limit", bmpOfSize(Image::kMaxSide + 1, 1)},
      {"bmp within the sides, over the pixel budget", bmpOfSize(Image::kMaxSide, Image::kMaxSide)},
      {"bmp of a million rows", bmpOfSize(1, 1'000'000)},
      {"top-down bmp over the pixel budget", bmpOfSize(8192, static_cast<std::uint32_t>(-8192))},
      {"gif over the pixel budget", gifOfSize(60000, 60000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeFailure(c.bytes), ImageError::Kind::TooLarge);
  }
  // At the maximum width, exactly kMaxPixels / kMaxSide rows is accepted and one more row is
  // refused.
  EXPECT_TRUE(Image::isWithinLimits(Image::kMaxSide, Image::kMaxPixels / Image::kMaxSide));
  EXPECT_FALSE(Image::isWithinLimits(Image::kMaxSide, Image::kMaxPixels / Image::kMaxSide + 1));
}

TEST(Image, DamagedFilesFailCleanlyOrDecodeAtTheirDeclaredSize) {
  const Image fromPng = quadrants(8);
  const std::vector<std::vector<std::uint8_t>> files = {
      fromPng.pngData(), copyOf(fixture("quadrants.jpg")), copyOf(fixture("quadrants.gif")),
      bmp24({{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}}}, false)};
  std::mt19937 generator(2024);
  for (const auto& file : files) {
    const Image intact = Image::decode(file);
    // Every proper prefix, from empty to one byte short, must either throw ImageError or decode at
    // the intact size.
    for (std::size_t length = 0; length < file.size(); ++length) {
      const std::vector<std::uint8_t> prefix(file.begin(),
                                             file.begin() + static_cast<std::ptrdiff_t>(length));
      if (const auto image = decodeOrNothing(prefix)) {
        EXPECT_EQ(image->pixelWidth(), intact.pixelWidth()) << "prefix " << length;
        EXPECT_EQ(image->pixelHeight(), intact.pixelHeight()) << "prefix " << length;
      }
    }
    for (int round = 0; round < 300; ++round) {
      std::vector<std::uint8_t> damaged = file;
      for (int flips = 0; flips < 3; ++flips) {
        // Three random bytes are overwritten per round; whatever still decodes must be within
        // limits and exactly bytesPerRow × height bytes long.
        damaged[generator() % damaged.size()] = static_cast<std::uint8_t>(generator());
      }
      if (const auto image = decodeOrNothing(damaged)) {
        EXPECT_TRUE(Image::isWithinLimits(image->pixelWidth(), image->pixelHeight()));
        EXPECT_EQ(image->bytes().size(), image->bytesPerRow() * image->pixelHeight());
      }
    }
  }
}

TEST(Image, WritesPngFilesAndReadsThemBack) {
  const TemporaryFolder folder;
  const Image original = quadrants(4);
  const auto path = folder.path() / "cover.png";
  original.writePNG(path);
  EXPECT_EQ(Image::decodeFile(path), original);

  // Replacing an existing file leaves only the new one: no temporary files behind.
  const Image replacement = solid(2, 2, Color::systemGreen());
  replacement.writePNG(path);
  EXPECT_EQ(Image::decodeFile(path), replacement);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);

  try {
    // A write into a missing folder must throw UnwritableFile; ADD_FAILURE catches the case where
    // nothing is thrown.
    original.writePNG(folder.path() / "missing" / "cover.png");
    ADD_FAILURE() << "wrote into a folder that does not exist";
  } catch (const ImageError& error) {
    EXPECT_EQ(error.kind(), ImageError::Kind::UnwritableFile);
  }
  try {
    // Reading a file that does not exist must throw UnreadableFile rather than some other error.
    Image::decodeFile(folder.path() / "absent.png");
    ADD_FAILURE() << "read a file that does not exist";
  } catch (const ImageError& error) {
    EXPECT_EQ(error.kind(), ImageError::Kind::UnreadableFile);
  }
}

TEST(Image, EmptyImagesAndInvalidArguments) {
  const Image empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty.bytes().empty());
  EXPECT_EQ(empty.size(), (Size{0, 0}));
  try {
    // An empty image has no pixels to encode, so pngData throws Unencodable.
    empty.pngData();
    ADD_FAILURE() << "encoded an empty image";
  } catch (const ImageError& error) {
    EXPECT_EQ(error.kind(), ImageError::Kind::Unencodable);
  }

  // 15 bytes is one short of 2 × 2 × 4 = 16. Bad sizes, scales and counts throw invalid_argument,
  // but a side over kMaxSide on resize is ImageError.
  EXPECT_THROW(Image::fromBGRA(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(Image::fromBGRA(-1, 2, {}), std::invalid_argument);
  EXPECT_THROW(Image::fromBGRA(1, 1, std::vector<std::uint8_t>(4), 0.0), std::invalid_argument);
  EXPECT_THROW(Image::decode(quadrants(2).pngData(), -1.0), std::invalid_argument);
  EXPECT_THROW(quadrants(2).withScale(std::nan("")), std::invalid_argument);
  EXPECT_THROW(quadrants(2).resized(Image::kMaxSide + 1, 1), ImageError);
  EXPECT_THROW(quadrants(2).resized(-1, 1), std::invalid_argument);
}

TEST(Image, CopiesShareTheirPixels) {
  const Image image = quadrants(4);
  const Image copy = image;
  // A copy points at the same pixel buffer instead of duplicating it.
  EXPECT_EQ(copy.bytes().data(), image.bytes().data());
  const Image rescaled = image.withScale(3.0);
  // withScale also shares the pixels and changes only the point size: 4 pixels at scale 3 give 4/3
  // points.
  EXPECT_EQ(rescaled.bytes().data(), image.bytes().data());
  EXPECT_EQ(rescaled.size(), (Size{4.0 / 3.0, 4.0 / 3.0}));
}

}  // namespace
}  // namespace platform::graphics
