/*
 * Tests how HVMetadataManager::artworkForObject picks a picture for songs, collections and
 * playlists. The fixtures build four single-song albums, each with its own solid cover. `shown`
 * sorts a returned image into one of three outcomes by checking its width and a few pixels, so
 * each test can name the outcome it expects. Settings go through a Defaults file inside the
 * fixture's own temporary folder, with no library, so nothing written in one test reaches another.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/HVMetadataManager.h"
#include "app/store/SettingsRegistry.h"
#include "kit/resources/HVKitResources.h"
#include "platform/foundation/Defaults.h"
#include "platform/media/Collection.h"
#include "platform/media/Query.h"
#include "tests/kit/EntityFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane {
namespace {

using hvkit::HVKitResources;
using hvkit::testing::makePlaylist;
using hvkit::testing::makeSong;
using hvkit::testing::opaque;
using hvkit::testing::SolidArtwork;
using platform::foundation::Defaults;
using platform::graphics::Image;
using platform::graphics::Pixel;
using platform::graphics::Size;
using platform::media::Collection;
using platform::media::Grouping;
using platform::media::ItemPtr;
using testsupport::TemporaryFolder;

// Each colour is distinct, so one sampled pixel tells which album's cover fills a tile. Yellow is
// kept for the scaled cover only, so a tile can never be mistaken for it.
const Pixel kRed = opaque(255, 0, 0);
const Pixel kGreen = opaque(0, 255, 0);
const Pixel kBlue = opaque(0, 0, 255);
const Pixel kWhite = opaque(255, 255, 255);
const Pixel kYellow = opaque(255, 255, 0);
// At scale 1 a 40×40 request gives an image 40 pixels wide, which is the width `shown` checks for
// tiles; its sample points 10 and 30 fall in the four quarters.
constexpr Size kSize{40, 40};
constexpr double kScale = 1.0;

// Four songs of four albums, each with its own cover; the first also has a cover scaled on
// disk (yellow), which a collection made by a query shows.
std::vector<ItemPtr> fourAlbums() {
  // The order here must match the four pixels that `shown` samples for Tiles: index 0 red, 1
  // green, 2 blue, 3 white.
  const Pixel covers[] = {kRed, kGreen, kBlue, kWhite};
  std::vector<ItemPtr> songs;
  for (std::uint64_t i = 0; i < 4; ++i) {
    auto artwork = std::make_shared<SolidArtwork>(
        covers[i], i == 0 ? std::optional<Pixel>(kYellow) : std::nullopt);
    // IDs 1–4 and album IDs 100–103 give every song an album of its own, so the tile image has
    // four different covers to show.
    songs.push_back(makeSong({.persistentID = i + 1, .albumID = 100 + i, .artwork = artwork}));
  }
  return songs;
}

std::shared_ptr<const Collection> queriedCollection(Grouping grouping) {
  // Building the collection with a Query is what makes it "made by a query".
  // OtherCollectionsIgnoreTheArtistImageSetting compares this against the same songs in a
  // Collection built without one.
  auto query = std::make_shared<const platform::media::Query>(grouping, nullptr);
  return std::make_shared<Collection>(grouping, 9, fourAlbums(), std::move(query));
}

enum class Shown { Cover, Tiles, CollectionPlaceholder };

// What an artist's picture shows: its cover on disk, the four album tiles, or the
// "collection" placeholder.
std::optional<Shown> shown(const Image& image) {
  // This is checked first, so a placeholder never falls through to the pixel tests below.
  if (image == HVKitResources::image("collection")) return Shown::CollectionPlaceholder;
  // The scaled cover comes back 8 pixels wide rather than the requested 40, so width alone
  // separates it from the tile image before any colour is read.
  if (image.pixelWidth() == 8 && image.pixelAt(0, 0) == kYellow) return Shown::Cover;
  if (image.pixelWidth() == 40 && image.pixelAt(10, 10) == kRed &&
      image.pixelAt(30, 10) == kGreen && image.pixelAt(10, 30) == kBlue &&
      image.pixelAt(30, 30) == kWhite) {
    return Shown::Tiles;
  }
  // Any other image gives nullopt, so EXPECT_EQ reports a mismatch instead of matching some wrong
  // outcome.
  return std::nullopt;
}

class HVMetadataManagerArtworkTest : public ::testing::Test {
 protected:
  // The library is null: these tests need only the settings store.
  MetadataSources sources() const { return {defaults_, nullptr}; }

  TemporaryFolder folder_;
  // folder_ is declared before defaults_, so the folder exists before the Defaults file inside it
  // is opened.
  Defaults defaults_{folder_ / "defaults.json"};
};

// An unwritten setting and the values 0, 3 and -1 all give the cover; only 1 gives the tiles and
// only 2 gives the placeholder. Values the code does not know therefore behave like the default.
TEST_F(HVMetadataManagerArtworkTest, ArtistPicturesFollowTheArtistImageSetting) {
  struct Case {
    std::optional<std::int64_t> mode;  // nullopt: never written
    Shown expected;
  };
  const Case cases[] = {
      {std::nullopt, Shown::Cover},      {0, Shown::Cover}, {1, Shown::Tiles},
      {2, Shown::CollectionPlaceholder}, {3, Shown::Cover}, {-1, Shown::Cover},
  };
  for (const Grouping grouping : {Grouping::Artist, Grouping::AlbumArtist}) {
    for (const Case& c : cases) {
      // -99 labels the unwritten case in failure output.
      SCOPED_TRACE(::testing::Message() << "grouping " << static_cast<int>(grouping) << " mode "
                                        << c.mode.value_or(-99));
      if (c.mode) {
        defaults_.set(std::string(SettingsRegistry::kArtistImageSourceMode), *c.mode);
      } else {
        // Removing the key rather than writing a value lets the setting's default apply. This is
        // needed because defaults_ keeps the value written in the previous iteration.
        defaults_.remove(SettingsRegistry::kArtistImageSourceMode);
      }
      const Image image = HVMetadataManager::artworkForObject(queriedCollection(grouping), kSize,
                                                              kScale, sources());
      EXPECT_EQ(shown(image), c.expected);
    }
  }
}

TEST_F(HVMetadataManagerArtworkTest, OtherCollectionsIgnoreTheArtistImageSetting) {
  // Mode 2 would give artists the placeholder; setting it here shows that albums, composers and
  // genres don't read it.
  defaults_.set(std::string(SettingsRegistry::kArtistImageSourceMode), std::int64_t{2});
  for (const Grouping grouping : {Grouping::Album, Grouping::Composer, Grouping::Genre}) {
    SCOPED_TRACE(static_cast<int>(grouping));
    EXPECT_EQ(shown(HVMetadataManager::artworkForObject(queriedCollection(grouping), kSize, kScale,
                                                        sources())),
              Shown::Cover);
    // Not made by a query: the album tiles.
    const auto unqueried = std::make_shared<Collection>(grouping, 9, fourAlbums());
    EXPECT_EQ(shown(HVMetadataManager::artworkForObject(unqueried, kSize, kScale, sources())),
              Shown::Tiles);
  }
  // Without covers a collection falls back to the placeholder.
  const auto bare = std::make_shared<Collection>(
      Grouping::Album, 9, std::vector<ItemPtr>{makeSong({.artwork = nullptr})});
  EXPECT_EQ(HVMetadataManager::artworkForObject(bare, kSize, kScale, sources()),
            HVKitResources::image("collection"));
}

TEST_F(HVMetadataManagerArtworkTest, SongsShowTheirCoverElseTheItemPlaceholder) {
  const auto covered = makeSong({.artwork = std::make_shared<SolidArtwork>(kBlue)});
  const Image cover = HVMetadataManager::artworkForObject(covered, kSize, kScale, sources());
  EXPECT_EQ(cover.pixelWidth(), 40);
  EXPECT_EQ(cover.pixelAt(20, 20), kBlue);

  // The artwork object exists but has no pixel colour. It is expected to be treated the same as
  // having no artwork at all.
  const auto undecodable = makeSong({.artwork = std::make_shared<SolidArtwork>(std::nullopt)});
  const auto bare = makeSong({});
  const Image item = HVKitResources::image("item");
  // Guards against the equalities below passing only because both sides are empty images.
  ASSERT_FALSE(item.isEmpty());
  EXPECT_EQ(HVMetadataManager::artworkForObject(undecodable, kSize, kScale, sources()), item);
  EXPECT_EQ(HVMetadataManager::artworkForObject(bare, kSize, kScale, sources()), item);
  // A null object also gets the item placeholder rather than an empty image.
  EXPECT_EQ(HVMetadataManager::artworkForObject(nullptr, kSize, kScale, sources()), item);
}

TEST_F(HVMetadataManagerArtworkTest, PlaylistsShowTheirOwnArtworkWhateverTheArtistSetting) {
  defaults_.set(std::string(SettingsRegistry::kArtistImageSourceMode), std::int64_t{2});
  // This folder holds songs, yet it still shows the folder image, not tiles.
  const auto folder = makePlaylist({.persistentID = 1, .isFolder = true}, fourAlbums());
  const auto playlist = makePlaylist({.persistentID = 2}, fourAlbums());
  // A playlist with no songs has no covers to tile, so it falls back to the collection
  // placeholder.
  const auto empty = makePlaylist({.persistentID = 3});

  EXPECT_EQ(HVMetadataManager::artworkForObject(folder, kSize, kScale, sources()),
            HVKitResources::image("folder"));
  EXPECT_EQ(shown(HVMetadataManager::artworkForObject(playlist, kSize, kScale, sources())),
            Shown::Tiles);
  EXPECT_EQ(HVMetadataManager::artworkForObject(empty, kSize, kScale, sources()),
            HVKitResources::image("collection"));
}

}  // namespace
}  // namespace orvane
