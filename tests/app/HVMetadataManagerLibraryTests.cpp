/*
 * Integration tests of HVMetadataManager's strings and artwork against a library scanned from real
 * tagged files. SetUp writes kDescription to a JSON file and runs the make-library tool to produce
 * tagged files under Music. It then opens a MediaLibrary over that folder, scans it and runs the
 * virtual main loop until idle. Tests find collections through `find`, which matches on the same
 * display title the manager produces, then check subtitles, titles and artwork. The locale is
 * fixed to en_US with UTC so dates format the same everywhere.
 */
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/HVMetadataManager.h"
#include "app/store/SettingsRegistry.h"
#include "kit/library/HVMediaSortingManager.h"
#include "kit/resources/HVKitResources.h"
#include "platform/foundation/Defaults.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/Query.h"
#include "tests/platform/foundation/LocaleForTesting.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace orvane {
namespace {

using hvkit::HVMediaSortingManager;
using platform::foundation::Defaults;
using platform::foundation::ScopedLocale;
using platform::media::CollectionPtr;
using platform::media::MediaLibrary;
using platform::media::Query;
using testsupport::TemporaryFolder;

// One album of four songs rated 3, 4, none and 5, one song known only by its year, and a
// playlist folder of three playlists beside a playlist at the top.
constexpr std::string_view kDescription = R"({
  "songs": [
    {"path": "Band/Four/01 One.mp3", "title": "One", "artist": "Solo", "album": "Four",
     "albumArtist": "Band", "trackNumber": 1, "releaseDate": "2020-03-05", "explicit": true,
     "rating": 3, "playCount": 2, "cover": "#c04020"},
    {"path": "Band/Four/02 Two.mp3", "title": "Two", "artist": "Solo", "album": "Four",
     "albumArtist": "Band", "trackNumber": 2, "releaseDate": "2020-03-05", "rating": 4,
     "cover": "#c04020"},
    {"path": "Band/Four/03 Three.mp3", "title": "Three", "artist": "Solo", "album": "Four",
     "albumArtist": "Band", "trackNumber": 3, "releaseDate": "2020-03-05", "cover": "#c04020"},
    {"path": "Band/Four/04 Four.mp3", "title": "Four", "artist": "Solo", "album": "Four",
     "albumArtist": "Band", "trackNumber": 4, "releaseDate": "2020-03-05", "rating": 5,
     "playCount": 1, "cover": "#c04020"},
    {"path": "Elder/Year/01 Old.mp3", "title": "Old", "artist": "Elder", "album": "Year",
     "year": 1999}
  ],
  "playlists": [
    {"path": "Playlists/Moods/Calm.m3u8", "entries": ["../../Band/Four/01 One.mp3"]},
    {"path": "Playlists/Moods/Bright.m3u8", "entries": ["../../Band/Four/02 Two.mp3"]},
    {"path": "Playlists/Moods/Dark.m3u8",
     "entries": ["../../Band/Four/03 Three.mp3", "../../Elder/Year/01 Old.mp3"]},
    {"path": "Top.m3u8", "entries": ["Elder/Year/01 Old.mp3"]}
  ]
})";

// Display strings of a library scanned from real tagged files.
class HVMetadataManagerLibraryTest : public ::testing::Test {
 protected:
  // The steps must run in this order: the description file must exist before the tool reads it,
  // the files before the library opens, and the scan before anything is queried.
  void SetUp() override {
    // The temporary ofstream is flushed and closed at the end of this statement, so the file is
    // complete before the tool runs.
    std::ofstream(folder_ / "library.json") << kDescription;
    const std::string description = (folder_ / "library.json").string();
    const std::string out = (folder_ / "Music").string();
    const std::vector<std::string_view> arguments = {"--describe", description, "--out", out};
    // A fatal failure in SetUp skips the test body, so no test runs against a library that was
    // never generated.
    ASSERT_EQ(orvane::tools::runMakeLibrary(arguments), 0);
    library_ = MediaLibrary::open({.musicFolder = folder_ / "Music",
                                   .dataFolder = folder_ / "data",
                                   .cacheFolder = folder_ / "cache"});
    library_->scanAndWait();
    // Runs the virtual main loop until it is idle, so work posted to it has finished before a test
    // queries the library.
    main_->runUntilIdle();
  }

  MetadataSources sources() const { return {defaults_, library_}; }

  // A linear search that returns the first collection whose rendered title equals `title`. When
  // nothing matches it records a non-fatal failure and returns null, so callers ASSERT_NE before
  // using the result.
  CollectionPtr find(Query query, std::string_view title) const {
    for (const auto& collection : query.collections()) {
      if (HVMetadataManager::titleForEntity(collection, sources()).plainText() == title)
        return collection;
    }
    ADD_FAILURE() << "no collection titled " << title;
    return nullptr;
  }

  // The locale guard is a member, so it is in force for SetUp and every test and is restored when
  // the fixture is destroyed.
  ScopedLocale english_{"en_US", "UTC"};
  platform::foundation::VirtualMainLoop main_;
  TemporaryFolder folder_;
  // Each fixture gets a fresh settings file in its own folder, so settings written by one test
  // don't leak into another.
  Defaults defaults_{folder_ / "defaults.json"};
  std::shared_ptr<MediaLibrary> library_;
};

// Album "Four" has plays 2, 0, 0 and 1, a total of 3. Its ratings are 3, 4, none and 5, with the
// unrated song counted as 0: 12 / 4 = 3.0. With the release-date setting unwritten, the calendar
// line shows only the year.
TEST_F(HVMetadataManagerLibraryTest, AlbumAndSongStringsFromTags) {
  const auto album = find(Query::albums(library_), "Four");
  ASSERT_NE(album, nullptr);
  struct Case {
    std::uint64_t sortType;
    std::string expected;
  };
  const Case cases[] = {
      {HVMediaSortingManager::kSortDefault, "Band"},
      {HVMediaSortingManager::kSortPlayCount, "Band\n[play.fill] 3x"},
      {HVMediaSortingManager::kSortRating, "Band\n[star.fill] 3.0"},
      {HVMediaSortingManager::kSortReleaseDate, "Band\n[calendar] 2020"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sortType);
    EXPECT_EQ(HVMetadataManager::subtitleForEntity(album, c.sortType, sources()).plainText(),
              c.expected);
  }
  // Once the setting is on, the same album shows the full release date from the tags instead of
  // the year.
  defaults_.set(std::string(SettingsRegistry::kShowReleaseDate), true);
  EXPECT_EQ(HVMetadataManager::subtitleForEntity(album, HVMediaSortingManager::kSortReleaseDate,
                                                 sources())
                .plainText(),
            "Band\n[calendar] Mar 5, 2020");

  // The representative song is "One", the only explicit song, which is why the title carries the
  // marker.
  const auto first = album->representativeItem();
  // The explicit marker is appended because the setting was never written, which reads as on.
  EXPECT_EQ(HVMetadataManager::titleForEntity(first, sources()).plainText(), "One [e.square.fill]");
  EXPECT_EQ(
      HVMetadataManager::subtitleForEntity(first, HVMediaSortingManager::kSortRating, sources())
          .plainText(),
      "Solo\n[star.fill][star.fill][star.fill]");
  // Sorting by duration adds no second line for a single song.
  EXPECT_EQ(
      HVMetadataManager::subtitleForEntity(first, HVMediaSortingManager::kSortDuration, sources())
          .plainText(),
      "Solo");
}

// Song "Old" is tagged with a year only. Both the album and its song must show that year, even
// with full dates turned on.
TEST_F(HVMetadataManagerLibraryTest, SongWithOnlyAYearShowsTheYearWithReleaseDatesOn) {
  defaults_.set(std::string(SettingsRegistry::kShowReleaseDate), true);
  const auto album = find(Query::albums(library_), "Year");
  ASSERT_NE(album, nullptr);
  for (const auto& entity :
       {std::shared_ptr<const platform::media::Entity>(album),
        std::shared_ptr<const platform::media::Entity>(album->representativeItem())}) {
    const std::string text = HVMetadataManager::subtitleForEntity(
                                 entity, HVMediaSortingManager::kSortReleaseDate, sources())
                                 .plainText();
    EXPECT_EQ(text, "Elder\n[calendar] 1999");
  }
}

// Moods directly holds Calm, Bright and Dark, so it counts 3 playlists. Dark lists two entries, so
// it counts 2 songs.
TEST_F(HVMetadataManagerLibraryTest, PlaylistFolderCountsItsPlaylists) {
  const auto moods = find(Query::playlists(library_), "Moods");
  const auto dark = find(Query::playlists(library_), "Dark");
  ASSERT_NE(moods, nullptr);
  ASSERT_NE(dark, nullptr);
  // These casts assume every collection returned by Query::playlists is a Playlist.
  const auto& folder = static_cast<const platform::media::Playlist&>(*moods);
  const auto& playlist = static_cast<const platform::media::Playlist&>(*dark);
  EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(folder, 0, sources()).plainText(),
            "3 playlists");
  EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(playlist, 0, sources()).plainText(),
            "2 songs");
  // A folder shows the folder image rather than tiles of the songs in its playlists.
  EXPECT_EQ(HVMetadataManager::artworkForObject(moods, {40, 40}, 1.0, sources()),
            hvkit::HVKitResources::image("folder"));
}

// Artist "Solo" shows the tagged cover by default. Setting the image mode to 2 replaces it with
// the collection placeholder.
TEST_F(HVMetadataManagerLibraryTest, ArtistPictureIsTheCoverUnlessTurnedOff) {
  const auto artist = find(Query::artists(library_), "Solo");
  ASSERT_NE(artist, nullptr);
  const auto cover = HVMetadataManager::artworkForObject(artist, {40, 40}, 1.0, sources());
  ASSERT_FALSE(cover.isEmpty());
  // Away from the lighter band that the generated covers have across the middle.
  const auto top = cover.pixelAt(cover.pixelWidth() / 2, cover.pixelHeight() / 8);
  // Compares the sample with the #c04020 cover colour given to every song of album "Four" in
  // kDescription.
  EXPECT_EQ((std::vector<int>{top.red, top.green, top.blue}), (std::vector<int>{0xc0, 0x40, 0x20}));

  defaults_.set(std::string(SettingsRegistry::kArtistImageSourceMode), std::int64_t{2});
  EXPECT_EQ(HVMetadataManager::artworkForObject(artist, {40, 40}, 1.0, sources()),
            hvkit::HVKitResources::image("collection"));
}

}  // namespace
}  // namespace orvane
