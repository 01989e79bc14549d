/*
 * Tests for the kit's resource bundle. The bundle is registered when the library loads and can be
 * found by name or by identifier. Its string table falls back to the key and to English.
 * Placeholder images are square 2x grey images that are decoded once and then shared. A missing or
 * undecodable image yields an empty Image and logs an error. Tests that capture log output restore
 * the previous Log sink right after the calls under test, before any check, so later logging never
 * reaches a lambda holding this test's locals.
 */
#include <string>

#include <gtest/gtest.h>

#include "kit/resources/BundleImage.h"
#include "kit/resources/HVKitResources.h"
#include "platform/foundation/Log.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace hvkit {
namespace {

using platform::foundation::Bundle;
using platform::foundation::Log;
using platform::foundation::ScopedLocale;
using platform::graphics::Image;

TEST(HVKitResources, TheBundleIsFoundByNameAndByIdentifier) {
  // Looked up before any other HVKit call of this test: registered when the library loaded.
  const Bundle* byName = Bundle::named("HVKitXibs");
  const Bundle* byIdentifier = Bundle::withIdentifier("com.tarnfield.HVKitXibs");
  ASSERT_NE(byName, nullptr);
  // Both lookups must return the very same Bundle object that HVKitResources::bundle() hands out,
  // not equal copies.
  EXPECT_EQ(byName, byIdentifier);
  EXPECT_EQ(byName, &HVKitResources::bundle());
}

TEST(HVKitResources, TheStringTableHoldsWhatHVKitLooksUp) {
  ScopedLocale english("en_US");
  const Bundle& bundle = HVKitResources::bundle();
  // English is the only localization the bundle carries.
  EXPECT_EQ(bundle.localizations(), (std::vector<std::string>{"en"}));
  // Texts keyed by their English text read as themselves; the one real key has a message.
  for (const char* key : {"Unknown", "Untitled", "Play Next", "%lu songs", "Are you sure?"}) {
    // These keys are their own English text, so the lookup must return each one unchanged,
    // including the format string "%lu songs".
    EXPECT_EQ(HVKitResources::localizedString(key), key);
  }
  const std::string message = HVKitResources::localizedString("SYSTEM_ERROR_MSG");
  EXPECT_NE(message, "SYSTEM_ERROR_MSG");
  EXPECT_FALSE(message.empty());
  // A key with no entry comes back as the key itself, not as an empty string.
  EXPECT_EQ(HVKitResources::localizedString("No such text"), "No such text");
  // A language without a table reads English.
  ScopedLocale german("de_DE");
  // Under de_DE there is no table, so the English message captured above must be returned.
  EXPECT_EQ(HVKitResources::localizedString("SYSTEM_ERROR_MSG"), message);
}

TEST(HVKitResources, PlaceholdersAreQuietGlyphsOnANeutralSquare) {
  const Image item = HVKitResources::image("item");
  const Image collection = HVKitResources::image("collection");
  const Image folder = HVKitResources::image("folder");
  for (const Image* image : {&item, &collection, &folder}) {
    ASSERT_FALSE(image->isEmpty());
    EXPECT_EQ(image->pixelWidth(), image->pixelHeight());
    EXPECT_EQ(image->scale(), 2.0);
    // The top-left pixel is taken as the background and must be fully opaque.
    const auto corner = image->pixelAt(0, 0);
    EXPECT_EQ(corner.alpha, 255);
    // Neutral: grey, not a colour.
    EXPECT_LE(std::abs(corner.red - corner.blue), 8);
    // The glyph shows: the middle differs from the background.
    const auto middle = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() * 3 / 5);
    EXPECT_GT(std::abs(corner.red - middle.red), 40);
  }
  // The three names must give three distinct images, not one shared fallback.
  EXPECT_NE(item, collection);
  EXPECT_NE(item, folder);
  EXPECT_NE(collection, folder);
  // Decoded once: the same pixels are shared.
  EXPECT_EQ(HVKitResources::image("item").bytes().data(), item.bytes().data());
}

TEST(HVKitResources, AMissingImageIsEmptyAndReportedOnce) {
  int errors = 0;
  // Only Error-level messages are counted; setSink returns the sink it replaces so it can be put
  // back.
  const auto previous = Log::setSink([&](Log::Level level, std::string_view, std::string_view) {
    if (level == Log::Level::Error) ++errors;
  });
  const Image first = HVKitResources::image("no-such-image");
  const Image second = HVKitResources::image("no-such-image");
  Log::setSink(previous);
  EXPECT_TRUE(first.isEmpty());
  EXPECT_TRUE(second.isEmpty());
  // Two lookups of the same missing name must log exactly one error, so repeats stay quiet.
  EXPECT_EQ(errors, 1);
}

TEST(BundleImage, AnUndecodableImageIsEmptyAndReported) {
  // Bytes that do not decode as an image; subtracting 1 from sizeof drops the string literal's
  // terminating null.
  static const unsigned char garbage[] = "\x89PNG\r\n\x1a\nnot really";
  static const platform::foundation::EmbeddedResource resources[] = {
      {"images/bad.png", garbage, sizeof garbage - 1}};
  // A throwaway bundle holding only this resource; imageNamed is expected to resolve "bad" to
  // "images/bad.png" inside it.
  const Bundle& bundle = Bundle::registerBundle("Garbage", "org.example.Garbage", resources);
  std::string logged;
  const auto previous = Log::setSink(
      [&](Log::Level, std::string_view, std::string_view message) { logged = message; });
  const Image image = imageNamed("bad", bundle);
  Log::setSink(previous);
  EXPECT_TRUE(image.isEmpty());
  // The logged message must name the resource path; streaming it shows the actual text if the
  // check fails.
  EXPECT_NE(logged.find("images/bad.png"), std::string::npos) << logged;
}

}  // namespace
}  // namespace hvkit
