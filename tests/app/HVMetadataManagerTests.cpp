/*
 * Unit tests of HVMetadataManager's title and subtitle builders, using items built in memory from
 * the `Song` description rather than a scanned library. A subtitle is a first line (an artist, an
 * album artist or a count) plus an optional second line, a small symbol and a value, chosen by the
 * sort type. Most tests compare plainText, where symbols render as "[name]"; a few compare full
 * StyledString runs to pin down symbol size, weight and style. Settings live in a per-test
 * Defaults file, and formatting uses en_US with UTC. Tests that need playlist folders install a
 * FixedSnapshot as library_.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/HVMetadataManager.h"
#include "app/store/SettingsRegistry.h"
#include "kit/library/HVMediaSortingManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Defaults.h"
#include "platform/graphics/Color.h"
#include "platform/media/Collection.h"
#include "platform/media/Playlist.h"
#include "tests/kit/EntityFixture.h"
#include "tests/platform/foundation/LocaleForTesting.h"
#include "tests/platform/media/SnapshotFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane {
namespace {

using hvkit::HVMediaSortingManager;
using platform::foundation::Date;
using platform::foundation::Defaults;
using platform::foundation::ScopedLocale;
using platform::media::Collection;
using platform::media::Grouping;
using platform::media::ItemPtr;
using platform::media::PlaylistData;
using platform::media::testing::FixedSnapshot;
using platform::media::testing::SnapshotBuilder;
using platform::ui::StyledString;
using platform::ui::SymbolImage;
using platform::ui::SymbolScale;
using platform::ui::SymbolWeight;
using platform::ui::TextStyle;
using testsupport::TemporaryFolder;

// Short names for the sort types these tests use often; the others are spelled out at their use.
constexpr std::uint64_t kPlayCount = HVMediaSortingManager::kSortPlayCount;
constexpr std::uint64_t kTimeListened = HVMediaSortingManager::kSortTimeListened;
constexpr std::uint64_t kLastPlayed = HVMediaSortingManager::kSortLastPlayed;
constexpr std::uint64_t kDateAdded = HVMediaSortingManager::kSortDateAdded;
constexpr std::uint64_t kReleaseDate = HVMediaSortingManager::kSortReleaseDate;
constexpr std::uint64_t kRating = HVMediaSortingManager::kSortRating;
constexpr std::uint64_t kDuration = HVMediaSortingManager::kSortDuration;

// Mar 5, 2020 and Dec 12, 2026, both at midnight UTC.
const Date kMarch2020 = Date::fromUnixSeconds(1583366400);
const Date kDecember2026 = Date::fromUnixSeconds(1797033600);

// A plain description of one song for makeItem: an empty string, a zero or a nullopt means the
// value is missing, and rating 0 means unrated.
struct Song {
  std::string title;
  std::string artist;
  std::string albumArtist;
  std::string album;
  std::string composer;
  std::string genre;
  bool explicitContent = false;
  std::uint64_t playCount = 0;
  double duration = 0;
  std::optional<Date> lastPlayed;
  Date dateAdded;  // the reference date: never set
  std::optional<Date> releaseDate;
  std::uint32_t year = 0;
  std::uint32_t rating = 0;
  bool cloud = false;
};

// Copies the tags into ItemData and the play state into UserState. The static counter gives every
// item a distinct persistentID, and it is never reset between tests.
ItemPtr makeItem(const Song& song) {
  static std::uint64_t nextID = 1;
  auto data = std::make_shared<platform::media::ItemData>();
  data->persistentID = nextID++;
  data->tags.title = song.title;
  data->tags.artist = song.artist;
  data->tags.albumArtist = song.albumArtist;
  data->tags.album = song.album;
  data->tags.composer = song.composer;
  data->tags.genre = song.genre;
  data->tags.explicitContent = song.explicitContent;
  data->tags.duration = song.duration;
  data->tags.releaseDate = song.releaseDate;
  data->tags.year = song.year;
  data->dateAdded = song.dateAdded;
  data->isCloudItem = song.cloud;
  auto user = std::make_shared<platform::media::UserState>();
  user->setPlayCount(song.playCount);
  user->setRating(song.rating);
  // Without a value the last-played date is left unset, so a last-played line has nothing to show.
  if (song.lastPlayed) user->setLastPlayedDate(*song.lastPlayed);
  return std::make_shared<platform::media::Item>(std::move(data), std::move(user));
}

std::shared_ptr<const Collection> makeCollection(Grouping grouping,
                                                 const std::vector<Song>& songs) {
  std::vector<ItemPtr> items;
  for (const Song& song : songs)
    items.push_back(makeItem(song));
  // Every song becomes its own new item, so passing the same Song twice still gives two distinct
  // items.
  return std::make_shared<Collection>(grouping, 77, std::move(items));
}

// Counts back from the real clock, so the relative strings follow from the number of days: 1 day
// gives "Yesterday" and 21 days gives "3 weeks ago".
Date daysAgo(double days) {
  return Date::now().addingSeconds(-days * 86400);
}

// Settings in a store of the test's own, and no library unless a test gives one.
class HVMetadataManagerTest : public ::testing::Test {
 protected:
  // library_ stays null unless a test sets it. FolderCountsThePlaylistsDirectlyInside is the one
  // test here that does.
  MetadataSources sources() const { return {defaults_, library_}; }
  // Converts the string_view key into the std::string that Defaults::set takes.
  void set(std::string_view key, platform::foundation::DefaultsValue value) {
    defaults_.set(std::string(key), std::move(value));
  }

  ScopedLocale english_{"en_US", "UTC"};
  TemporaryFolder folder_;
  Defaults defaults_{folder_ / "defaults.json"};
  std::shared_ptr<const platform::media::SnapshotSource> library_;
};

// The marker is added only for explicit songs, and only when the setting is on or unwritten. An
// empty title becomes "Unknown" and can still carry the marker.
TEST_F(HVMetadataManagerTest, SongTitlesCarryTheExplicitMarkerUnlessTurnedOff) {
  struct Case {
    std::string title;
    bool explicitContent;
    std::optional<bool> setting;  // nullopt: never written, which reads as on
    std::string expected;
  };
  const Case cases[] = {
      {"Clean", false, std::nullopt, "Clean"},
      {"Loud", true, std::nullopt, "Loud [e.square.fill]"},
      {"Loud", true, true, "Loud [e.square.fill]"},
      {"Loud", true, false, "Loud"},
      {"", false, std::nullopt, "Unknown"},
      {"", true, true, "Unknown [e.square.fill]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.setting) {
      set(SettingsRegistry::kShowExplicitIndicators, *c.setting);
    } else {
      // Removing the key makes the unwritten case read the default; without this, the value
      // written in the previous iteration would still apply.
      defaults_.remove(SettingsRegistry::kShowExplicitIndicators);
    }
    const auto song = makeItem({.title = c.title, .explicitContent = c.explicitContent});
    EXPECT_EQ(HVMetadataManager::titleForMediaItem(*song, sources()).plainText(), c.expected);
  }
}

// The title is exactly two runs: the text with a trailing space, then a symbol run carrying the
// grey colour and footnote text style.
TEST_F(HVMetadataManagerTest, ExplicitMarkerIsAGreyMediumSymbolInFootnoteSize) {
  const auto song = makeItem({.title = "Loud", .explicitContent = true});
  const StyledString title = HVMetadataManager::titleForMediaItem(*song, sources());
  ASSERT_EQ(title.runs().size(), 2U);
  EXPECT_EQ(*title.runs()[0].text(), "Loud ");
  const SymbolImage* marker = title.runs()[1].symbol();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->name, "e.square.fill");
  EXPECT_EQ(marker->weight, SymbolWeight::Medium);
  EXPECT_EQ(title.runs()[1].attributes.color, platform::graphics::Color::systemGray2());
  EXPECT_EQ(title.runs()[1].attributes.textStyle, TextStyle::Footnote);
}

// The grouping decides which tag of the first song becomes the title. A missing tag, no songs, or
// a grouping with no tag gives "Unknown", but a Playlist grouping gives an empty title.
TEST_F(HVMetadataManagerTest, CollectionTitlesComeFromTheRepresentativeSongByGrouping) {
  const Song tagged{.artist = "Artist",
                    .albumArtist = "Album Artist",
                    .album = "Album",
                    .composer = "Composer",
                    .genre = "Genre"};
  struct Case {
    Grouping grouping;
    std::vector<Song> songs;
    std::string expected;
  };
  const Case cases[] = {
      {Grouping::Album, {tagged}, "Album"},
      {Grouping::Artist, {tagged}, "Artist"},
      {Grouping::AlbumArtist, {tagged}, "Album Artist"},
      {Grouping::Composer, {tagged}, "Composer"},
      {Grouping::Genre, {tagged}, "Genre"},
      // Only the first song counts, even when a later one has the name.
      {Grouping::Album, {Song{}, tagged}, "Unknown"},
      {Grouping::Composer, {Song{.artist = "Artist"}}, "Unknown"},
      {Grouping::Genre, {}, "Unknown"},
      {Grouping::Title, {tagged}, "Unknown"},
      {Grouping::PodcastTitle, {tagged}, "Unknown"},
      {static_cast<Grouping>(42), {tagged}, "Unknown"},
      // A grouped collection has no name of its own: an empty title, not "Unknown".
      {Grouping::Playlist, {tagged}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.grouping));
    const auto collection = makeCollection(c.grouping, c.songs);
    // This builder takes no sources, so no setting can change a collection's title.
    EXPECT_EQ(HVMetadataManager::titleForMediaItemCollection(*collection).plainText(), c.expected);
  }
}

// Each kind of object gets a different title: a song its title with the marker, an album its tag,
// a playlist its name (or "Unknown" when unnamed), and null "Unknown".
TEST_F(HVMetadataManagerTest, TitleForEntityDispatchesOnTheKind) {
  const auto song = makeItem({.title = "Song", .album = "Album", .explicitContent = true});
  const auto album = std::make_shared<Collection>(Grouping::Album, 5, std::vector<ItemPtr>{song});
  const auto playlist =
      hvkit::testing::makePlaylist({.persistentID = 9, .name = "Road Trip"}, {song});
  const auto unnamed = hvkit::testing::makePlaylist({.persistentID = 10}, {song});

  EXPECT_EQ(HVMetadataManager::titleForEntity(song, sources()).plainText(), "Song [e.square.fill]");
  EXPECT_EQ(HVMetadataManager::titleForEntity(album, sources()).plainText(), "Album");
  EXPECT_EQ(HVMetadataManager::titleForEntity(playlist, sources()).plainText(), "Road Trip");
  EXPECT_EQ(HVMetadataManager::titleForEntity(unnamed, sources()).plainText(), "Unknown");
  EXPECT_EQ(HVMetadataManager::titleForEntity(nullptr, sources()).plainText(), "Unknown");
}

// Each sort type either adds a second line or adds nothing. Time listened is plays × duration: 3 ×
// 245 = 735 s, which is 12 min 15 sec. Rating 3 draws three stars. The release line shows only the
// year because the setting is unwritten. Sort types 11 and the largest value add no line.
TEST_F(HVMetadataManagerTest, SongSecondLineFollowsTheSort) {
  const auto song = makeItem({.artist = "Aria",
                              .playCount = 3,
                              .duration = 245,
                              .lastPlayed = daysAgo(1),
                              .dateAdded = kDecember2026,
                              .releaseDate = kMarch2020,
                              .year = 2020,
                              .rating = 3});
  struct Case {
    std::uint64_t sortType;
    std::string expected;
  };
  const Case cases[] = {
      {HVMediaSortingManager::kSortDefault, "Aria"},
      {HVMediaSortingManager::kSortAlphabetical, "Aria"},
      {kPlayCount, "Aria\n[play.fill] 3x"},
      {kTimeListened, "Aria\n[stopwatch] 12 min 15 sec"},
      {kLastPlayed, "Aria\n[play.fill] Yesterday"},
      {kDateAdded, "Aria\n[calendar.badge.plus] Dec 12, 2026"},
      {kReleaseDate, "Aria\n[calendar] 2020"},
      {HVMediaSortingManager::kSortRandom, "Aria"},
      {kRating, "Aria\n[star.fill][star.fill][star.fill]"},
      {HVMediaSortingManager::kSortRandomGroups, "Aria"},
      // The row shows a song's duration already.
      {kDuration, "Aria"},
      {11, "Aria"},
      {~std::uint64_t{0}, "Aria"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sortType);
    EXPECT_EQ(HVMetadataManager::subtitleForMediaItem(*song, c.sortType, sources()).plainText(),
              c.expected);
  }
}

// A song with no values keeps only its first line, "Unknown", for every date, rating and duration
// sort. A play count of 0 is still shown.
TEST_F(HVMetadataManagerTest, SongWithoutValuesShowsOnlyUnknown) {
  const auto song = makeItem({});
  for (const std::uint64_t sortType :
       {std::uint64_t{0}, kLastPlayed, kDateAdded, kReleaseDate, kRating, kDuration}) {
    SCOPED_TRACE(sortType);
    EXPECT_EQ(HVMetadataManager::subtitleForMediaItem(*song, sortType, sources()).plainText(),
              "Unknown");
  }
  // Counts have no "missing": zero plays is still a count.
  EXPECT_EQ(HVMetadataManager::subtitleForMediaItem(*song, kPlayCount, sources()).plainText(),
            "Unknown\n[play.fill] 0x");
  EXPECT_EQ(HVMetadataManager::titleForMediaItem(*song, sources()).plainText(), "Unknown");
}

// The second line is a small play symbol followed by the text " 12x", after "Aria" and a newline
// in plain text.
TEST_F(HVMetadataManagerTest, SubtitleLinesAreSmallSymbolsThenText) {
  const auto song = makeItem({.artist = "Aria", .playCount = 12});
  StyledString expected("Aria\n");
  expected.append(SymbolImage{.name = "play.fill", .scale = SymbolScale::Small});
  expected.append(" 12x");
  EXPECT_EQ(HVMetadataManager::subtitleForMediaItem(*song, kPlayCount, sources()), expected);
}

// A song's rating draws one small Caption2 star per point. This differs from a collection, which
// shows a single star and a number.
TEST_F(HVMetadataManagerTest, RatingShowsOneSmallCaptionStarPerStar) {
  const SymbolImage star{
      .name = "star.fill", .scale = SymbolScale::Small, .textStyle = TextStyle::Caption2};
  for (std::uint32_t rating = 1; rating <= 5; ++rating) {
    SCOPED_TRACE(rating);
    StyledString expected("Aria\n");
    for (std::uint32_t i = 0; i < rating; ++i)
      expected.append(star);
    const auto song = makeItem({.artist = "Aria", .rating = rating});
    EXPECT_EQ(HVMetadataManager::subtitleForMediaItem(*song, kRating, sources()), expected);
  }
  // A rating out of range still fits a row: five stars at most.
  const auto overrated = makeItem({.artist = "Aria", .rating = 200});
  EXPECT_EQ(HVMetadataManager::subtitleForMediaItem(*overrated, kRating, sources()).plainText(),
            "Aria\n[star.fill][star.fill][star.fill][star.fill][star.fill]");
}

// The full date appears only when the setting is on and the song has a real release date. A date
// equal to the reference date counts as no date, so the year is shown instead. Year 0 drops the
// line even when a date exists but the setting is off.
TEST_F(HVMetadataManagerTest, SongReleaseLineShowsARealDateOnlyWhenAskedElseTheYear) {
  struct Case {
    std::optional<bool> showReleaseDate;
    std::optional<Date> releaseDate;
    std::uint32_t year;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, kMarch2020, 2020, "Aria\n[calendar] 2020"},
      {false, kMarch2020, 2020, "Aria\n[calendar] 2020"},
      {true, kMarch2020, 2020, "Aria\n[calendar] Mar 5, 2020"},
      // A year alone must not read as the day before that year.
      {true, std::nullopt, 1999, "Aria\n[calendar] 1999"},
      {true, Date::referenceDate(), 1999, "Aria\n[calendar] 1999"},
      {true, std::nullopt, 0, "Aria"},
      {false, std::nullopt, 0, "Aria"},
      {false, kMarch2020, 0, "Aria"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.showReleaseDate) {
      set(SettingsRegistry::kShowReleaseDate, *c.showReleaseDate);
    } else {
      defaults_.remove(SettingsRegistry::kShowReleaseDate);
    }
    const auto song = makeItem({.artist = "Aria", .releaseDate = c.releaseDate, .year = c.year});
    EXPECT_EQ(HVMetadataManager::subtitleForMediaItem(*song, kReleaseDate, sources()).plainText(),
              c.expected);
  }
}

// Four songs of one album: ratings 3, 4, 0 and 5; played 1, 2, 0 and 3 times.
std::vector<Song> albumSongs() {
  // Total plays 1 + 2 + 0 + 3 = 6. Total duration 100 + 200 + 300 + 400 = 1000 s, which is 16 min
  // 40 sec. The latest last-played date is 1 day ago, the latest date added is kDecember2026, and
  // the highest year is 2021.
  return {
      {.artist = "Solo",
       .albumArtist = "Band",
       .playCount = 1,
       .duration = 100,
       .lastPlayed = daysAgo(21),
       .dateAdded = kMarch2020,
       .year = 2019,
       .rating = 3},
      {.artist = "Solo",
       .albumArtist = "Band",
       .playCount = 2,
       .duration = 200,
       .lastPlayed = daysAgo(1),
       .dateAdded = kDecember2026,
       .year = 2021,
       .rating = 4},
      {.artist = "Solo", .albumArtist = "Band", .duration = 300, .year = 2020},
      {.artist = "Solo", .albumArtist = "Band", .playCount = 3, .duration = 400, .rating = 5},
  };
}

// The same songs give first line "Band" under the album grouping and "4 songs" under the genre
// grouping, while the second line is the same for both. The sort types with no expected text add
// nothing.
TEST_F(HVMetadataManagerTest, CollectionSecondLineAggregatesItsSongs) {
  struct Case {
    std::uint64_t sortType;
    std::string secondLine;  // "" for none
  };
  const Case cases[] = {
      {HVMediaSortingManager::kSortDefault, ""},
      {HVMediaSortingManager::kSortAlphabetical, ""},
      {kPlayCount, "[play.fill] 6x"},
      // 1 × 100 + 2 × 200 + 0 × 300 + 3 × 400 seconds.
      {kTimeListened, "[stopwatch] 28 min 20 sec"},
      {kLastPlayed, "[play.fill] Yesterday"},
      {kDateAdded, "[calendar.badge.plus] Dec 12, 2026"},
      {kReleaseDate, "[calendar] 2021"},
      {HVMediaSortingManager::kSortRandom, ""},
      // The unrated song counts as 0: (3 + 4 + 0 + 5) / 4.
      {kRating, "[star.fill] 3.0"},
      {HVMediaSortingManager::kSortRandomGroups, ""},
      {kDuration, "[stopwatch] 16 min 40 sec"},
      {11, ""},
  };
  const auto album = makeCollection(Grouping::Album, albumSongs());
  const auto genre = makeCollection(Grouping::Genre, albumSongs());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sortType);
    // The newline comes only with a second line, so a first line on its own has no trailing
    // newline.
    const std::string tail = c.secondLine.empty() ? "" : "\n" + c.secondLine;
    EXPECT_EQ(HVMetadataManager::subtitleForMediaItemCollection(*album, c.sortType, sources())
                  .plainText(),
              "Band" + tail);
    EXPECT_EQ(HVMetadataManager::subtitleForMediaItemCollection(*genre, c.sortType, sources())
                  .plainText(),
              "4 songs" + tail);
  }
}

// An album names its album artist, then its first song's artist, then "Unknown". Every other
// grouping counts its songs, with no singular form: "1 songs", and "0 songs" when empty.
TEST_F(HVMetadataManagerTest, CollectionFirstLineNamesAnAlbumsArtistAndCountsOtherwise) {
  struct Case {
    Grouping grouping;
    std::vector<Song> songs;
    std::string expected;
  };
  const Case cases[] = {
      {Grouping::Album, {{.artist = "Solo", .albumArtist = "Band"}}, "Band"},
      {Grouping::Album, {{.artist = "Solo"}}, "Solo"},
      {Grouping::Album, {{}}, "Unknown"},
      {Grouping::Album, {}, "Unknown"},
      {Grouping::Artist, {{.artist = "Solo"}, {.artist = "Solo"}}, "2 songs"},
      {Grouping::AlbumArtist, {{.albumArtist = "Band"}}, "1 songs"},
      {Grouping::Composer, {}, "0 songs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const auto collection = makeCollection(c.grouping, c.songs);
    EXPECT_EQ(
        HVMetadataManager::subtitleForMediaItemCollection(*collection, 0, sources()).plainText(),
        c.expected);
  }
}

// The average is the rating total over the song count, rounded to one decimal: 14 / 3 = 4.67 gives
// 4.7 and 1 / 3 = 0.33 gives 0.3. With no songs there is nothing to average, so no line is added
// and the first line is "Unknown".
TEST_F(HVMetadataManagerTest, AverageRatingHasOneDecimal) {
  struct Case {
    std::vector<std::uint32_t> ratings;
    std::string expected;
  };
  const Case cases[] = {
      {{3, 4, 0, 5}, "Band\n[star.fill] 3.0"},
      {{4, 3}, "Band\n[star.fill] 3.5"},
      {{5, 5, 4}, "Band\n[star.fill] 4.7"},
      {{1, 0, 0}, "Band\n[star.fill] 0.3"},
      {{0, 0}, "Band\n[star.fill] 0.0"},
      // No songs, so no rating at all rather than a rating of 0.
      {{}, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<Song> songs;
    for (const std::uint32_t rating : c.ratings)
      songs.push_back({.albumArtist = "Band", .rating = rating});
    const auto album = makeCollection(Grouping::Album, songs);
    EXPECT_EQ(
        HVMetadataManager::subtitleForMediaItemCollection(*album, kRating, sources()).plainText(),
        c.expected);
  }
}

// A real date wins only while no year-only song is later. {dated, laterYear} shows 2021, and song
// order does not matter, as {olderYear, dated} shows. With no dates and no years the line is
// dropped.
TEST_F(HVMetadataManagerTest, CollectionReleaseLineShowsTheLatestRealDateOrTheHighestYear) {
  struct Case {
    std::optional<bool> showReleaseDate;
    std::vector<Song> songs;
    std::string expected;
  };
  const Song dated{.albumArtist = "Band", .releaseDate = kMarch2020, .year = 2020};
  const Song olderYear{.albumArtist = "Band", .year = 2018};
  const Song laterYear{.albumArtist = "Band", .year = 2021};
  const Song noYear{.albumArtist = "Band"};
  const Case cases[] = {
      {std::nullopt, {dated, olderYear}, "Band\n[calendar] 2020"},
      {false, {dated, olderYear}, "Band\n[calendar] 2020"},
      {true, {olderYear, dated}, "Band\n[calendar] Mar 5, 2020"},
      // A song known only by a later year sorts the album later; that year is shown.
      {true, {dated, laterYear}, "Band\n[calendar] 2021"},
      {true, {{.albumArtist = "Band", .year = 1999}}, "Band\n[calendar] 1999"},
      {true, {noYear, noYear}, "Band"},
      {false, {noYear}, "Band"},
      {true, {}, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.showReleaseDate) {
      set(SettingsRegistry::kShowReleaseDate, *c.showReleaseDate);
    } else {
      defaults_.remove(SettingsRegistry::kShowReleaseDate);
    }
    const auto album = makeCollection(Grouping::Album, c.songs);
    EXPECT_EQ(HVMetadataManager::subtitleForMediaItemCollection(*album, kReleaseDate, sources())
                  .plainText(),
              c.expected);
  }
}

TEST_F(HVMetadataManagerTest, CollectionWithoutDatesDropsTheDateLines) {
  // The second song has no tags, yet the first line still reads "Band", because it comes from the
  // first song.
  const auto album = makeCollection(Grouping::Album, {{.albumArtist = "Band"}, {}});
  for (const std::uint64_t sortType : {kLastPlayed, kDateAdded, kReleaseDate}) {
    SCOPED_TRACE(sortType);
    EXPECT_EQ(
        HVMetadataManager::subtitleForMediaItemCollection(*album, sortType, sources()).plainText(),
        "Band");
  }
}

// Collections and playlists both sum durations: an album of two 95 s songs gives 190 s (3 min 10
// sec) and a playlist of three gives 285 s (4 min 45 sec). A playlist's first line is a song
// count. A single song adds no duration line, and null gives an empty string.
TEST_F(HVMetadataManagerTest, SubtitleForEntityTreatsPlaylistsAsCollections) {
  const Song song{.artist = "Solo", .albumArtist = "Band", .duration = 95};
  const auto item = makeItem(song);
  const auto album = makeCollection(Grouping::Album, {song, song});
  const auto playlist = hvkit::testing::makePlaylist(
      {.persistentID = 3, .name = "Mix"}, {makeItem(song), makeItem(song), makeItem(song)});

  EXPECT_EQ(HVMetadataManager::subtitleForEntity(item, kDuration, sources()).plainText(), "Solo");
  EXPECT_EQ(HVMetadataManager::subtitleForEntity(album, kDuration, sources()).plainText(),
            "Band\n[stopwatch] 3 min 10 sec");
  EXPECT_EQ(HVMetadataManager::subtitleForEntity(playlist, kDuration, sources()).plainText(),
            "3 songs\n[stopwatch] 4 min 45 sec");
  EXPECT_TRUE(HVMetadataManager::subtitleForEntity(nullptr, kDuration, sources()).empty());
}

TEST_F(HVMetadataManagerTest, FolderCountsThePlaylistsDirectlyInside) {
  SnapshotBuilder builder;
  builder.song("One");
  // Folder 10 holds the children 11–13. Playlist 20 sits one level deeper, under 11, and playlist
  // 21 sits at the top, so neither belongs directly to folder 10.
  builder.playlist({.persistentID = 10, .name = "Folder", .isFolder = true}, {});
  for (std::uint64_t id = 11; id <= 13; ++id)
    builder.playlist({.persistentID = id, .name = "Inside", .parentPersistentID = 10}, {0});
  builder.playlist({.persistentID = 20, .name = "Nested", .parentPersistentID = 11}, {0});
  builder.playlist({.persistentID = 21, .name = "Top"}, {0});
  // The count is read from this snapshot by persistentID, not from the folder's own items: the
  // folder below holds two songs yet counts 3 playlists.
  library_ = std::make_shared<FixedSnapshot>(builder.build());

  const auto folder = hvkit::testing::makePlaylist(
      {.persistentID = 10, .name = "Folder", .isFolder = true}, {makeItem({}), makeItem({})});
  // ID 30 has no children in the snapshot, so it counts 0.
  const auto empty = hvkit::testing::makePlaylist(
      {.persistentID = 30, .name = "Empty Folder", .isFolder = true}, {});
  EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(*folder, 0, sources()).plainText(),
            "3 playlists");
  EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(*empty, 0, sources()).plainText(),
            "0 playlists");

  // Without a library there is nothing to count, so even folder 10 reads "0 playlists".
  library_ = nullptr;
  EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(*folder, 0, sources()).plainText(),
            "0 playlists");
}

// Cloud items are left out of the count only when the setting is true. When it is false or
// unwritten, all four songs count.
TEST_F(HVMetadataManagerTest, PlaylistCountsOnlyDownloadedSongsWhenAsked) {
  const auto playlist = hvkit::testing::makePlaylist(
      {.persistentID = 4, .name = "Mix"},
      {makeItem({}), makeItem({.cloud = true}), makeItem({}), makeItem({.cloud = true})});
  struct Case {
    std::optional<bool> downloadsOnly;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, "4 songs"},
      {false, "4 songs"},
      {true, "2 songs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.downloadsOnly) {
      set(SettingsRegistry::kShowDownloadsOnly, *c.downloadsOnly);
    } else {
      defaults_.remove(SettingsRegistry::kShowDownloadsOnly);
    }
    EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(*playlist, 0, sources()).plainText(),
              c.expected);
  }
}

// Date created shows a full date, and last updated a relative one (21 days, "3 weeks ago").
// Playlist sort types 0 and 3 add no line. The undated playlist never gets a line, whatever the
// sort.
TEST_F(HVMetadataManagerTest, PlaylistSecondLineShowsCreationOrLastUpdate) {
  const auto dated = hvkit::testing::makePlaylist(
      {.persistentID = 5, .dateCreated = kMarch2020, .dateModified = daysAgo(21)}, {makeItem({})});
  const auto undated = hvkit::testing::makePlaylist({.persistentID = 6}, {makeItem({})});
  struct Case {
    std::uint64_t playlistSortType;
    std::string dated;
  };
  const Case cases[] = {
      {0, "1 songs"},
      {HVMetadataManager::kPlaylistSortDateCreated, "1 songs\n[calendar.badge.plus] Mar 5, 2020"},
      {HVMetadataManager::kPlaylistSortLastUpdated, "1 songs\n[arrow.clockwise] 3 weeks ago"},
      {3, "1 songs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playlistSortType);
    EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(*dated, c.playlistSortType, sources())
                  .plainText(),
              c.dated);
    EXPECT_EQ(HVMetadataManager::subtitleForMediaPlaylist(*undated, c.playlistSortType, sources())
                  .plainText(),
              "1 songs");
  }
}

}  // namespace
}  // namespace orvane
