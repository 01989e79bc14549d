/*
 * Tests the list orders of HVMediaSortingManager: item and collection sorts by numbered sort type,
 * playlist item sorts, shuffles by grouping tag, collecting items into collections, and playlist
 * list sorts. Each song is written as a Song description with designated initializers and turned
 * into an Item; tags go into ItemData and play count, rating and last-played date into a separate
 * UserState. Release-date sorting depends on the setting.show.releaseDate setting. The
 * SortingWithSettings fixture therefore points the config folder at a temporary folder and removes
 * the key after each test. Random orders draw from a RandomSource, and seeded sources make every
 * draw repeatable.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/HVMediaSortingManager.h"
#include "app/store/SettingsRegistry.h"
#include "kit/library/RandomizedArray.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/media/Collection.h"
#include "platform/media/ItemData.h"
#include "platform/media/Playlist.h"
#include "platform/media/UserState.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane {
namespace {

using platform::foundation::Date;
using platform::foundation::RandomSource;
using platform::foundation::SeededRandomSource;
using platform::foundation::StandardDirectories;
using platform::media::Collection;
using platform::media::CollectionPtr;
using platform::media::Grouping;
using platform::media::Item;
using platform::media::ItemData;
using platform::media::ItemPtr;
using platform::media::Playlist;
using platform::media::PlaylistData;
using platform::media::PlaylistPtr;
using platform::media::UserState;
using Titles = std::vector<std::string>;
using M = HVMediaSortingManager;

// Two full release dates inside one year, used where year order and release-date order set songs
// apart.
const Date kMar2005 = Date::fromUnixSeconds(1'109'635'200);  // 2005-03-01
const Date kDec2005 = Date::fromUnixSeconds(1'133'395'200);  // 2005-12-01

// Every field defaults to zero or empty and the two dates to unset, so each test fills in only
// what its sort reads.
struct Song {
  std::uint64_t id = 0;
  std::string title;
  std::string artist;
  std::uint64_t plays = 0;
  double duration = 0;
  std::uint32_t rating = 0;
  std::uint32_t year = 0;
  std::optional<Date> released;
  std::optional<Date> lastPlayed;
  std::uint64_t albumID = 0;
  std::string grouping;
  std::uint32_t disc = 0;
  std::uint32_t track = 0;
};

// lastPlayed is set only when given, so a song without it stays never played rather than getting a
// zero date.
ItemPtr makeItem(const Song& song) {
  auto data = std::make_shared<ItemData>();
  data->persistentID = song.id;
  data->tags.title = song.title;
  data->tags.artist = song.artist;
  data->tags.duration = song.duration;
  data->tags.year = song.year;
  data->tags.releaseDate = song.released;
  data->tags.grouping = song.grouping;
  data->tags.discNumber = song.disc;
  data->tags.trackNumber = song.track;
  data->albumPersistentID = song.albumID;
  auto user = std::make_shared<UserState>();
  user->setPlayCount(song.plays);
  user->setRating(song.rating);
  if (song.lastPlayed) user->setLastPlayedDate(*song.lastPlayed);
  return std::make_shared<Item>(std::move(data), std::move(user));
}

std::vector<ItemPtr> makeItems(const std::vector<Song>& songs) {
  std::vector<ItemPtr> items;
  for (const Song& song : songs)
    items.push_back(makeItem(song));
  return items;
}

Titles titlesOf(const std::vector<ItemPtr>& items) {
  Titles result;
  for (const ItemPtr& item : items)
    result.push_back(item->data().tags.title);
  return result;
}

// A collection is named by its first song's title.
Titles titlesOf(const std::vector<CollectionPtr>& collections) {
  Titles result;
  for (const CollectionPtr& collection : collections) {
    const ItemPtr first = collection->representativeItem();
    // An empty collection has no representative item and shows as "(empty)".
    result.push_back(first ? first->data().tags.title : "(empty)");
  }
  return result;
}

CollectionPtr collectionOf(Grouping grouping, std::uint64_t id, const std::vector<Song>& songs) {
  return std::make_shared<Collection>(grouping, id, makeItems(songs));
}

// Runs with "setting.show.releaseDate" set as each test asks, in a store of its own
// folder, and leaves the key absent afterwards.
class SortingWithSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    auto directories = StandardDirectories::current();
    // Settings written during the test land in the fixture's temporary folder.
    directories.config = folder_.path();
    StandardDirectories::setCurrent(directories);
  }
  // Removing the key leaves the next test with the setting unset.
  void TearDown() override { SettingsRegistry::remove(SettingsRegistry::kShowReleaseDate); }
  static void showReleaseDate(bool on) {
    SettingsRegistry::setBool(SettingsRegistry::kShowReleaseDate, on);
  }

  testsupport::TemporaryFolder folder_;
};

// Songs whose year order differs from their release-date order: "March" and "December"
// are both of 2005, "undated" has the year only.
std::vector<ItemPtr> datedSongs() {
  return makeItems({
      {.id = 1, .title = "March", .rating = 2, .year = 2005, .released = kMar2005},
      {.id = 2, .title = "old", .rating = 5, .year = 1990},
      {.id = 3, .title = "December", .rating = 2, .year = 2005, .released = kDec2005},
      {.id = 4, .title = "undated", .rating = 0, .year = 2005},
  });
}

TEST_F(SortingWithSettings, ItemEntrySubstitutesYearAndRating) {
  struct Case {
    std::uint64_t sortType;
    bool reverse;
    bool releaseDate;
    Titles expected;
  };
  const Case cases[] = {
      // Year only: the three 2005 songs keep their input order in both directions.
      {M::kSortReleaseDate, false, false, {"March", "December", "undated", "old"}},
      {M::kSortReleaseDate, true, false, {"old", "March", "December", "undated"}},
      // Full dates: the undated 2005 song lies before every day of 2005.
      {M::kSortReleaseDate, false, true, {"December", "March", "undated", "old"}},
      {M::kSortReleaseDate, true, true, {"old", "undated", "March", "December"}},
      // Rating, whatever the setting; equal ratings keep their input order.
      {M::kSortRating, false, false, {"old", "March", "December", "undated"}},
      {M::kSortRating, true, true, {"undated", "March", "December", "old"}},
      {M::kSortAlphabetical, false, false, {"December", "March", "old", "undated"}},
      {M::kSortDefault, true, false, {"undated", "December", "old", "March"}},
  };
  const auto songs = datedSongs();
  for (const Case& entry : cases) {
    SCOPED_TRACE(::testing::Message() << "sort " << entry.sortType << " reverse " << entry.reverse
                                      << " release date " << entry.releaseDate);
    // The setting is changed before each case, so the same four songs are ordered by year or by
    // full date.
    showReleaseDate(entry.releaseDate);
    EXPECT_EQ(titlesOf(M::sortedItemsForOv(songs, entry.sortType, entry.reverse)), entry.expected);
  }
}

TEST_F(SortingWithSettings, CollectionEntrySubstitutesHighestYearAndAverageRating) {
  // "mixed" has the latest year (2007) but the earliest release day of its year's songs;
  // "dated" has a full date in 2006.
  const std::vector<CollectionPtr> albums = {
      collectionOf(Grouping::Album, 1,
                   {{.id = 11, .title = "dated", .rating = 4, .year = 2006, .released = kDec2005},
                    {.id = 12, .title = "dated 2", .rating = 2, .year = 2006}}),
      collectionOf(Grouping::Album, 2,
                   {{.id = 21, .title = "mixed", .rating = 5, .year = 1980},
                    {.id = 22, .title = "mixed 2", .rating = 0, .year = 2007}}),
      collectionOf(Grouping::Album, 3, {{.id = 31, .title = "plain", .rating = 3, .year = 2006}}),
      std::make_shared<Collection>(Grouping::Album, 4, std::vector<ItemPtr>{}),
  };
  struct Case {
    std::uint64_t sortType;
    bool reverse;
    bool releaseDate;
    Titles expected;
  };
  const Case cases[] = {
      // Highest year: 2006, 2007, 2006, none (0); the two 2006 albums keep input order.
      {M::kSortReleaseDate, false, false, {"mixed", "dated", "plain", "(empty)"}},
      {M::kSortReleaseDate, true, false, {"(empty)", "dated", "plain", "mixed"}},
      // Latest sortReleaseDate: "mixed" 2007's year date (30 November 2006), "dated" its
      // 1 December 2005, just after 2006's year date (30 November 2005) of "plain".
      {M::kSortReleaseDate, false, true, {"mixed", "dated", "plain", "(empty)"}},
      // Averages 3, 2.5, 3; the empty album has no rating and comes last.
      {M::kSortRating, false, true, {"dated", "plain", "mixed", "(empty)"}},
      {M::kSortRating, true, false, {"(empty)", "mixed", "dated", "plain"}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(::testing::Message() << "sort " << entry.sortType << " reverse " << entry.reverse
                                      << " release date " << entry.releaseDate);
    showReleaseDate(entry.releaseDate);
    EXPECT_EQ(
        titlesOf(M::sortedCollectionsForOv(albums, Grouping::Album, entry.sortType, entry.reverse)),
        entry.expected);
  }
}

TEST_F(SortingWithSettings, LastPlayedPutsNeverPlayedSongsLastAndFirstWhenReversed) {
  // Date(2000) is later than Date(-5000), so yesterday sorts before long ago.
  const auto songs = makeItems({
      {.id = 1, .title = "never"},
      {.id = 2, .title = "yesterday", .lastPlayed = Date(2000)},
      {.id = 3, .title = "never 2"},
      {.id = 4, .title = "long ago", .lastPlayed = Date(-5000)},
  });
  // Never-played songs get no oldest date; they follow every played song going forward, lead
  // reversed, and keep input order either way.
  EXPECT_EQ(titlesOf(M::sortedItemsForOv(songs, M::kSortLastPlayed, false)),
            (Titles{"yesterday", "long ago", "never", "never 2"}));
  EXPECT_EQ(titlesOf(M::sortedItemsForOv(songs, M::kSortLastPlayed, true)),
            (Titles{"never", "never 2", "long ago", "yesterday"}));
}

TEST_F(SortingWithSettings, ArtistsWithDigitsAndWithoutNamesFollowEveryLetter) {
  const std::vector<CollectionPtr> artists = {
      collectionOf(Grouping::Artist, 1, {{.id = 1, .title = "10cc", .artist = "10cc"}}),
      collectionOf(Grouping::Artist, 2, {{.id = 2, .title = "ZZ Top", .artist = "ZZ Top"}}),
      collectionOf(Grouping::Artist, 3, {{.id = 3, .title = "(no name)", .artist = ""}}),
      collectionOf(Grouping::Artist, 4, {{.id = 4, .title = "abba", .artist = "abba"}}),
      collectionOf(Grouping::Artist, 5, {{.id = 5, .title = "Beatles", .artist = "The Beatles"}}),
  };
  const auto sorted =
      titlesOf(M::sortedCollectionsForOv(artists, Grouping::Artist, M::kSortAlphabetical, false));
  ASSERT_EQ(sorted.size(), 5u);
  // abba comes before Beatles, so case is ignored; only the set of the last two is checked, which
  // leaves the order of the digit-led and empty names open.
  EXPECT_EQ(Titles(sorted.begin(), sorted.begin() + 3), (Titles{"abba", "Beatles", "ZZ Top"}));
  EXPECT_EQ(std::set<std::string>(sorted.begin() + 3, sorted.end()),
            (std::set<std::string>{"10cc", "(no name)"}));
  const auto reversed =
      titlesOf(M::sortedCollectionsForOv(artists, Grouping::Artist, M::kSortAlphabetical, true));
  // The reversed list must be the exact mirror of the forward one.
  EXPECT_EQ(reversed, Titles(sorted.rbegin(), sorted.rend()));
}

TEST_F(SortingWithSettings, AlphabeticalOnGroupingsWithoutKeyKeepsInputOrder) {
  const std::vector<CollectionPtr> songs = {
      collectionOf(Grouping::Title, 1, {{.id = 1, .title = "b"}}),
      collectionOf(Grouping::Title, 2, {{.id = 2, .title = "c"}}),
      collectionOf(Grouping::Title, 3, {{.id = 3, .title = "a"}}),
  };
  for (const Grouping grouping : {Grouping::Title, Grouping::PodcastTitle}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "grouping " << static_cast<int>(grouping) << " reverse " << reverse);
      // Title and PodcastTitle groupings have no alphabetical key, so both directions return the
      // input unchanged.
      EXPECT_EQ(titlesOf(M::sortedCollectionsForOv(songs, grouping, M::kSortAlphabetical, reverse)),
                (Titles{"b", "c", "a"}));
    }
  }
}

// Every sort type keeps a song standing twice twice in a playlist, and once elsewhere.
TEST_F(SortingWithSettings, PlaylistItemsKeepDuplicatesAndItemSortsDoNot) {
  const auto songs = makeItems({
      {.id = 1, .title = "a", .plays = 2, .duration = 10, .rating = 1, .year = 2001},
      {.id = 2, .title = "b", .plays = 1, .duration = 30, .rating = 3, .year = 2003},
  });
  // The second "a" is another object for the same library song.
  const std::vector<ItemPtr> playlist = {songs[0], songs[1],
                                         makeItem({.id = 1, .title = "a", .plays = 2})};
  // Sort types 0 to 10 each use a seed equal to the type, so random types repeat. The playlist
  // sort keeps both copies of a, while the item sort keeps one per persistent id even though the
  // second a is a separate object.
  for (std::uint64_t sortType = 0; sortType <= 10; ++sortType) {
    SCOPED_TRACE(sortType);
    SeededRandomSource random(sortType);
    const auto listed = titlesOf(M::sortedPlaylistItems(playlist, sortType, false, random));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "a"), 2);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "b"), 1);
    const auto once = titlesOf(M::sortedItemsForOv(playlist, sortType, false, random));
    EXPECT_EQ(std::multiset<std::string>(once.begin(), once.end()),
              (std::multiset<std::string>{"a", "b"}));
  }
}

TEST(HVMediaSortingManagerApp, PlaylistItemSortsInBothDirections) {
  const auto songs = makeItems({
      {.id = 1, .title = "b", .plays = 2, .duration = 10, .rating = 1, .year = 2001},
      {.id = 2, .title = "a", .plays = 1, .duration = 30, .rating = 3, .year = 2003},
      {.id = 3,
       .title = "c",
       .plays = 2,
       .duration = 10,
       .rating = 1,
       .year = 1999,
       .lastPlayed = Date(100)},
  });
  const std::vector<ItemPtr> playlist = {songs[0], songs[1], songs[2], songs[0]};
  struct Case {
    std::uint64_t sortType;
    bool reverse;
    Titles expected;
  };
  const Case cases[] = {
      {M::kSortDefault, false, {"b", "a", "c", "b"}},
      {M::kSortDefault, true, {"b", "c", "a", "b"}},
      {M::kSortAlphabetical, false, {"a", "b", "b", "c"}},
      {M::kSortAlphabetical, true, {"c", "b", "b", "a"}},
      {M::kSortPlayCount, false, {"b", "c", "b", "a"}},
      // 20, 30, 20 seconds listened.
      {M::kSortTimeListened, true, {"b", "c", "b", "a"}},
      {M::kSortLastPlayed, false, {"c", "b", "a", "b"}},
      // Year dates of 2003, 2001 and 1999.
      {M::kSortReleaseDate, false, {"a", "b", "b", "c"}},
      {M::kSortRating, false, {"a", "b", "c", "b"}},
      {M::kSortDuration, true, {"b", "c", "b", "a"}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(::testing::Message() << "sort " << entry.sortType << " reverse " << entry.reverse);
    EXPECT_EQ(titlesOf(M::sortedPlaylistItems(playlist, entry.sortType, entry.reverse)),
              entry.expected);
  }
}

// Remembers the bound of every draw and answers from a seeded generator.
class RecordingRandomSource final : public RandomSource {
 public:
  explicit RecordingRandomSource(std::uint64_t seed) : seeded_(seed) {}
  std::uint64_t uniformBelow(std::uint64_t bound) override {
    // Each bound is logged before the seeded answer, so a test can check how many draws were made
    // and over how many choices.
    bounds.push_back(bound);
    return seeded_.uniformBelow(bound);
  }
  std::vector<std::uint64_t> bounds;

 private:
  SeededRandomSource seeded_;
};

// One work of album 7 in three movements, listed out of order; its other songs, a tag on
// another album and a tag without album are each on their own.
std::vector<ItemPtr> groupedSongs() {
  // Movements I, II and III are tracks 1 to 3 on disc 1 and coda is on disc 2, so disc then track
  // order puts coda last.
  return makeItems({
      {.id = 1, .title = "III", .albumID = 7, .grouping = "Work", .disc = 1, .track = 3},
      {.id = 2, .title = "loose 1", .albumID = 7, .disc = 1, .track = 4},
      {.id = 3, .title = "I", .albumID = 7, .grouping = "Work", .disc = 1, .track = 1},
      {.id = 4, .title = "other work", .albumID = 8, .grouping = "Work", .track = 1},
      {.id = 5, .title = "no album", .albumID = 0, .grouping = "Work", .track = 2},
      {.id = 6, .title = "II", .albumID = 7, .grouping = "Work", .disc = 1, .track = 2},
      {.id = 7, .title = "loose 2", .albumID = 7, .disc = 1, .track = 5},
      {.id = 8, .title = "coda", .albumID = 7, .grouping = "Work", .disc = 2, .track = 1},
  });
}

TEST(HVMediaSortingManagerApp, RandomByGroupingsKeepsTaggedWorksTogetherInDiscAndTrackOrder) {
  const auto songs = groupedSongs();
  const Titles input = titlesOf(songs);
  std::set<Titles> orders;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    RecordingRandomSource random(seed);
    const Titles result = titlesOf(M::randomizedItemsByGrouping(songs, random));
    // Every seed must return the same songs, each exactly once.
    ASSERT_EQ(std::multiset<std::string>(result.begin(), result.end()),
              std::multiset<std::string>(input.begin(), input.end()));
    const auto first = std::find(result.begin(), result.end(), "I");
    ASSERT_LE(first + 4, result.end());
    EXPECT_EQ(Titles(first, first + 4), (Titles{"I", "II", "III", "coda"}));
    // One draw per group, each among the groups that remain: the work and four singles.
    EXPECT_EQ(random.bounds, (std::vector<std::uint64_t>{5, 4, 3, 2, 1}));
    orders.insert(result);
  }
  // More than 10 distinct orders out of 40 seeds shows that the groups really move.
  EXPECT_GT(orders.size(), 10u);
}

TEST(HVMediaSortingManagerApp, RandomByGroupingsMovesUntaggedSongsOfOneAlbumOnTheirOwn) {
  std::vector<Song> described;
  for (std::uint32_t track = 1; track <= 5; ++track)
    described.push_back(
        {.id = track, .title = std::to_string(track), .albumID = 3, .track = track});
  const auto songs = makeItems(described);
  std::set<Titles> orders;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    SeededRandomSource random(seed);
    orders.insert(titlesOf(M::randomizedItemsByGrouping(songs, random)));
  }
  // With no tags, each of the five songs of album 3 draws on its own, so many orders appear.
  EXPECT_GT(orders.size(), 10u);
  // The same tag on all five makes one group, in track order whatever the draws.
  for (Song& song : described)
    song.grouping = "Suite";
  // Reversing the input shows that the group's order comes from track numbers, not input position.
  std::reverse(described.begin(), described.end());
  SeededRandomSource random(1);
  EXPECT_EQ(titlesOf(M::randomizedItemsByGrouping(makeItems(described), random)),
            (Titles{"1", "2", "3", "4", "5"}));
}

TEST_F(SortingWithSettings, ItemEntryShufflesByGroupingsForTypeNineAndDropsDuplicates) {
  auto songs = groupedSongs();
  // A repeated first song and a null entry are added; the result must still hold the eight
  // distinct songs, with the work together, in either direction.
  songs.push_back(songs[0]);
  songs.push_back(nullptr);
  for (const bool reverse : {false, true}) {
    SeededRandomSource random(5);
    const Titles result =
        titlesOf(M::sortedItemsForOv(songs, M::kSortRandomGroups, reverse, random));
    ASSERT_EQ(result.size(), 8u);
    const auto first = std::find(result.begin(), result.end(), "I");
    ASSERT_LE(first + 4, result.end());
    EXPECT_EQ(Titles(first, first + 4), (Titles{"I", "II", "III", "coda"}));
  }
}

// Groupings shuffle songs only: albums of one work shuffle as plainly as any others.
TEST_F(SortingWithSettings, CollectionEntryShufflesCollectionsPlainlyForTypeNine) {
  std::vector<CollectionPtr> albums;
  for (std::uint64_t id = 1; id <= 8; ++id) {
    albums.push_back(collectionOf(
        Grouping::Album, id,
        {{.id = id, .title = std::to_string(id), .albumID = 1, .grouping = "Work", .track = 1}}));
  }
  for (std::uint64_t seed = 0; seed < 5; ++seed) {
    SCOPED_TRACE(seed);
    // Two sources with equal seeds: one feeds the manager and one feeds hvkit::randomizedArray, so
    // equal results show the albums are shuffled as a plain array, with reverse making no
    // difference.
    SeededRandomSource random(seed), expected(seed);
    EXPECT_EQ(
        M::sortedCollectionsForOv(albums, Grouping::Album, M::kSortRandomGroups, true, random),
        hvkit::randomizedArray(albums, expected));
  }
}

TEST(HVMediaSortingManagerApp, CollectedItemsMakesOneCollectionPerAlbumOrPerSong) {
  const auto songs = makeItems({
      {.id = 1, .title = "a1", .albumID = 10},
      {.id = 2, .title = "b1", .albumID = 20},
      {.id = 3, .title = "a2", .albumID = 10},
  });
  // Keyed by persistent id, so the check does not depend on the order of the collections.
  std::map<std::uint64_t, Titles> albums;
  for (const CollectionPtr& collection : M::collectedItems(songs, Grouping::Album))
    albums[collection->persistentID()] = titlesOf(collection->items());
  EXPECT_EQ(albums, (std::map<std::uint64_t, Titles>{{10, {"a1", "a2"}}, {20, {"b1"}}}));
  // With the Title grouping, each song becomes a collection of its own.
  EXPECT_EQ(M::collectedItems(songs, Grouping::Title).size(), 3u);
}

PlaylistPtr playlistNamed(std::uint64_t id, std::string name, Date created, Date modified) {
  PlaylistData data;
  data.persistentID = id;
  data.name = std::move(name);
  data.dateCreated = created;
  data.dateModified = modified;
  // The playlists hold no songs; only the id, the name and the two dates matter to the list sorts.
  return std::make_shared<Playlist>(std::make_shared<PlaylistData>(std::move(data)),
                                    std::vector<ItemPtr>{}, std::make_shared<UserState>());
}

TEST(HVMediaSortingManagerApp, PlaylistListSorts) {
  // "unknown" has neither date (the reference date).
  const std::vector<PlaylistPtr> playlists = {
      playlistNamed(1, "road trip", Date(100), Date(900)),
      playlistNamed(2, "unknown", Date(), Date()),
      playlistNamed(3, "80s", Date(300), Date(200)),
      playlistNamed(4, "Chill", Date(200), Date(400)),
      playlistNamed(1, "road trip again", Date(1), Date(1)),
      nullptr,
  };
  const auto names = [](const std::vector<PlaylistPtr>& list) {
    Titles result;
    for (const PlaylistPtr& playlist : list)
      result.push_back(playlist->name());
    return result;
  };
  struct Case {
    std::uint64_t sortType;
    Titles expected;
  };
  // The second playlist with id 1 and the null entry are dropped, leaving four. Date sorts put the
  // newest first and unknown last, kind matches the alphabetical order here, and sort type 4 keeps
  // input order.
  const Case cases[] = {
      {M::kPlaylistSortAlphabetical, {"Chill", "road trip", "unknown", "80s"}},
      {M::kPlaylistSortDateCreated, {"80s", "Chill", "road trip", "unknown"}},
      {M::kPlaylistSortLastUpdated, {"road trip", "Chill", "80s", "unknown"}},
      {M::kPlaylistSortKind, {"Chill", "road trip", "unknown", "80s"}},
      {4, {"road trip", "unknown", "80s", "Chill"}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.sortType);
    EXPECT_EQ(names(M::sortedPlaylists(playlists, entry.sortType)), entry.expected);
  }
}

}  // namespace
}  // namespace orvane
