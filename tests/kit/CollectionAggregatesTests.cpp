/*
 * Checks that the one-pass collectionAggregates and the separate per-aggregate functions give the
 * same results over a table of album cases, then tests edge cases one at a time. Each case
 * describes its songs with the small Song struct. makeItem turns a song into an item and makeAlbum
 * wraps the items in an album collection, so each case states only the fields it cares about. The
 * expected latest sort release date comes from the library's own sortReleaseDate on a chosen song
 * rather than being written out. The table therefore holds however that date is derived. Further
 * tests cover double-precision listening time, saturating play counts and null items.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/library/CollectionAggregates.h"
#include "kit/library/MediaItemAdditions.h"
#include "platform/media/Collection.h"
#include "platform/media/ItemData.h"
#include "platform/media/UserState.h"

namespace hvkit {
namespace {

using platform::foundation::Date;
using platform::media::Collection;
using platform::media::Grouping;
using platform::media::Item;
using platform::media::ItemData;
using platform::media::ItemPtr;
using platform::media::UserState;

// Three dates in increasing order; the cases use them to check which one each latest-date
// aggregate picks.
const Date kDay1 = Date(86'400.0 * 1000);
const Date kDay2 = Date(86'400.0 * 2000);
const Date kDay3 = Date(86'400.0 * 3000);
// Dates around the year dates that undated songs sort by.
const Date kMid1990 = Date::fromUnixSeconds(644'198'400);    // 1990-06-01
const Date kMar2005 = Date::fromUnixSeconds(1'109'635'200);  // 2005-03-01

// Fields left out stay zero or empty, which the cases use for songs that were never played, rated
// or dated.
struct Song {
  std::uint64_t plays = 0;
  double duration = 0;
  std::uint32_t rating = 0;
  std::uint32_t year = 0;
  std::optional<Date> lastPlayed;
  std::optional<Date> added;
  std::optional<Date> released;
};

// A song without an added date gets Date::referenceDate(). The cases still expect no latest added
// date when every song has only that fallback, as in "one song".
ItemPtr makeItem(const Song& song, std::uint64_t id) {
  auto data = std::make_shared<ItemData>();
  data->persistentID = id;
  data->tags.duration = song.duration;
  data->tags.year = song.year;
  data->tags.releaseDate = song.released;
  data->dateAdded = song.added.value_or(Date::referenceDate());
  auto user = std::make_shared<UserState>();
  user->setPlayCount(song.plays);
  user->setRating(song.rating);
  if (song.lastPlayed) user->setLastPlayedDate(*song.lastPlayed);
  return std::make_shared<Item>(std::move(data), std::move(user));
}

// Numbers the items 1, 2, 3 in song order, since each id is the vector's size plus one, taken
// before the push.
Collection makeAlbum(const std::vector<Song>& songs) {
  std::vector<ItemPtr> items;
  for (const Song& song : songs)
    items.push_back(makeItem(song, items.size() + 1));
  return Collection(Grouping::Album, 7, std::move(items));
}

// One table row: the songs, and the value each aggregate is expected to give for them.
struct Case {
  const char* name;
  std::vector<Song> songs;
  std::uint64_t playCount;
  std::optional<Date> lastPlayed;
  std::optional<Date> added;
  // The song whose sortReleaseDate is the latest, or -1 when none.
  int latestSortRelease;
  std::optional<double> rating;
  double duration;
  std::uint64_t year;
  std::optional<Date> released;
  double timeListened;
};

// Worked through "played, rated and dated": plays 3 + 2 + 0 = 5. Rating (4 + 0 + 5) / 3 = 3.0, so
// unrated songs count as zero in the average. Duration 200 + 100.5 + 60 = 360.5. Time listened 3 ×
// 200 + 2 × 100.5 + 0 × 60 = 801. A rating is missing only for the empty album.
std::vector<Case> cases() {
  return {
      {"empty", {}, 0, std::nullopt, std::nullopt, -1, std::nullopt, 0, 0, std::nullopt, 0},
      {"never played",
       {{.duration = 100, .added = kDay1}, {.duration = 200.5, .added = kDay2}},
       0,
       std::nullopt,
       kDay2,
       0,
       0.0,
       300.5,
       0,
       std::nullopt,
       0},
      {"played, rated and dated",
       {{.plays = 3,
         .duration = 200,
         .rating = 4,
         .year = 1990,
         .lastPlayed = kDay1,
         .added = kDay3,
         .released = kMid1990},
        {.plays = 2, .duration = 100.5, .year = 2005, .lastPlayed = kDay3, .added = kDay1},
        {.duration = 60, .rating = 5}},
       5,
       kDay3,
       kDay3,
       1,  // the undated 2005 song is later than the 1990 release
       3.0,
       360.5,
       2005,
       kMid1990,
       801},
      {"a release date later than the year date of its year",
       {{.plays = 1, .duration = 10, .rating = 1, .year = 2005},
        {.plays = 1, .duration = 20, .rating = 2, .year = 2005, .released = kMar2005}},
       2,
       std::nullopt,
       std::nullopt,
       1,
       1.5,
       30,
       2005,
       kMar2005,
       30},
      {"one song",
       {{.plays = 7, .duration = 0.5, .rating = 3, .year = 1971, .lastPlayed = kDay2}},
       7,
       kDay2,
       std::nullopt,
       0,
       3.0,
       0.5,
       1971,
       std::nullopt,
       3.5},
  };
}

// Each case is checked against both the single pass and the per-aggregate functions, so the two
// paths can't drift apart.
TEST(CollectionAggregatesTest, OnePassAndSingleAggregatesAgree) {
  for (const Case& entry : cases()) {
    // Labels any failure with the case name, since every case runs inside this one test.
    SCOPED_TRACE(entry.name);
    const Collection album = makeAlbum(entry.songs);
    // A negative index means no song and so no expected date. Otherwise the expectation is
    // whatever sortReleaseDate gives for that song.
    const std::optional<Date> sortRelease =
        entry.latestSortRelease < 0
            ? std::nullopt
            : std::optional<Date>(sortReleaseDate(*album.items()[entry.latestSortRelease]));

    const CollectionAggregates all = collectionAggregates(album);
    EXPECT_EQ(all.playCount, entry.playCount);
    EXPECT_EQ(all.lastPlayedDate, entry.lastPlayed);
    EXPECT_EQ(all.dateAdded, entry.added);
    EXPECT_EQ(all.sortReleaseDate, sortRelease);
    EXPECT_EQ(all.rating, entry.rating);
    // Durations and listening time are sums of doubles, so they are compared with
    // EXPECT_DOUBLE_EQ, which allows a few units of last-place rounding.
    EXPECT_DOUBLE_EQ(all.playbackDuration, entry.duration);
    EXPECT_EQ(all.year, entry.year);
    EXPECT_EQ(all.releaseDate, entry.released);
    EXPECT_DOUBLE_EQ(all.timeListened, entry.timeListened);

    EXPECT_EQ(totalPlayCount(album), entry.playCount);
    EXPECT_EQ(latestLastPlayedDate(album), entry.lastPlayed);
    EXPECT_EQ(latestDateAdded(album), entry.added);
    EXPECT_EQ(latestSortReleaseDate(album), sortRelease);
    EXPECT_EQ(averageRating(album), entry.rating);
    EXPECT_DOUBLE_EQ(totalPlaybackDuration(album), entry.duration);
    EXPECT_EQ(highestYear(album), entry.year);
    EXPECT_EQ(latestReleaseDate(album), entry.released);
    EXPECT_DOUBLE_EQ(timeListened(album), entry.timeListened);
  }
}

// The latest sortReleaseDate is the latest of the songs' own, whichever way each is made.
TEST(CollectionAggregatesTest, LatestSortReleaseDateIsTheMaximumOfTheSongs) {
  // Mixes songs with only a year, with a year and a release date, and with neither.
  const Collection album = makeAlbum({{.year = 1999},
                                      {.year = 1990, .released = kMid1990},
                                      {.year = 2005, .released = kMar2005},
                                      {.year = 2006},
                                      {}});
  // Folds the maximum starting from the first item, so the expectation uses the same comparison as
  // the aggregate without assuming how each date is built.
  Date expected = sortReleaseDate(*album.items().front());
  for (const ItemPtr& item : album.items())
    expected = std::max(expected, sortReleaseDate(*item));
  EXPECT_EQ(latestSortReleaseDate(album), expected);
  // The undated 2006 song is expected to be the latest, ahead of the March 2005 release.
  EXPECT_EQ(expected, sortReleaseDate(*album.items()[3]));
}

TEST(CollectionAggregatesTest, TimeListenedKeepsDoublePrecision) {
  // Each product is exact in a double but not in a float.
  const Collection album =
      makeAlbum({{.plays = 16'777'217, .duration = 3}, {.plays = 1, .duration = 0.25}});
  // 16,777,217 × 3 + 1 × 0.25 = 50,331,651.25, so exact equality is intended here.
  EXPECT_EQ(timeListened(album), 50'331'651.25);
  EXPECT_EQ(collectionAggregates(album).timeListened, 50'331'651.25);
}

TEST(CollectionAggregatesTest, PlayCountSumSaturates) {
  const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  // (max − 1) + 5 would wrap to 3 in unsigned arithmetic; the sum is expected to stop at the
  // maximum instead.
  const Collection album = makeAlbum({{.plays = most - 1}, {.plays = 5}});
  EXPECT_EQ(totalPlayCount(album), most);
  EXPECT_EQ(collectionAggregates(album).playCount, most);
}

TEST(CollectionAggregatesTest, NullItemsAreSkipped) {
  // Null pointers sit on both sides of the one real item, so skipping them can't depend on
  // position.
  const std::vector<ItemPtr> items = {nullptr, makeItem({.plays = 2, .rating = 4}, 1), nullptr};
  const CollectionAggregates all = collectionAggregates(items);
  EXPECT_EQ(all.playCount, 2u);
  EXPECT_EQ(all.rating, 4.0);
  // One non-null item is enough to give a sort release date, even with no year or release date
  // set.
  EXPECT_TRUE(all.sortReleaseDate.has_value());

  const std::vector<ItemPtr> onlyNull = {nullptr};
  // With only null items there is nothing to average or date, so both come back empty.
  EXPECT_EQ(collectionAggregates(onlyNull).rating, std::nullopt);
  EXPECT_EQ(collectionAggregates(onlyNull).sortReleaseDate, std::nullopt);
}

}  // namespace
}  // namespace hvkit
