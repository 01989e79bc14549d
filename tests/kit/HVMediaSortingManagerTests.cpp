/*
 * Tests for the media sorting manager. sortedItems orders songs by a numeric sort type in either
 * direction, drops nulls and duplicates, and shuffles with a given random source for the random
 * types. sortedCollections applies the same rules to collections, using values aggregated from
 * their items or the grouping's name. collectedItems groups songs into collections by a grouping.
 * Helpers build each Item from a Song spec through ItemData and UserState, and they name results
 * by title so every expectation reads as a list of titles.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/library/HVMediaSortingManager.h"
#include "kit/library/RandomizedArray.h"
#include "platform/media/Collection.h"
#include "platform/media/ItemData.h"
#include "platform/media/UserState.h"
#include "tests/kit/EntityFixture.h"

namespace hvkit {
namespace {

using platform::foundation::Date;
using platform::foundation::SeededRandomSource;
using platform::media::Collection;
using platform::media::CollectionPtr;
using platform::media::Grouping;
using platform::media::Item;
using platform::media::ItemData;
using platform::media::ItemPtr;
using platform::media::UserState;
using testing::makePlaylist;
using Titles = std::vector<std::string>;
using M = HVMediaSortingManager;

// Fixed release instants, used where a full release date has to be compared with a song that has
// only a year.
const Date kMar2005 = Date::fromUnixSeconds(1'109'635'200);  // 2005-03-01
const Date kMid1990 = Date::fromUnixSeconds(644'198'400);    // 1990-06-01

// Spec for one test song; a zero, empty or nullopt field means the song does not have that value.
struct Song {
  std::uint64_t id = 0;
  std::string title;
  std::uint64_t plays = 0;
  double duration = 0;
  std::uint32_t rating = 0;
  std::uint32_t year = 0;
  std::optional<Date> lastPlayed;
  std::optional<Date> added;
  std::optional<Date> released;
  std::string album;
  std::uint64_t albumID = 0;
  std::string artist;
};

// Tags and library fields go into ItemData, and play count, rating and last played date go into
// UserState; a missing added date becomes Date::referenceDate().
ItemPtr makeItem(const Song& song) {
  auto data = std::make_shared<ItemData>();
  data->persistentID = song.id;
  data->tags.title = song.title;
  data->tags.duration = song.duration;
  data->tags.year = song.year;
  data->tags.releaseDate = song.released;
  data->tags.album = song.album;
  data->tags.artist = song.artist;
  data->albumPersistentID = song.albumID;
  data->dateAdded = song.added.value_or(Date::referenceDate());
  auto user = std::make_shared<UserState>();
  user->setPlayCount(song.plays);
  user->setRating(song.rating);
  // Without a last played date the setter is never called, so the song stays never played.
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
    result.push_back(item->valueForKey("title").stringValue());
  return result;
}

// A collection is named by its representative song's title.
Titles titlesOf(const std::vector<CollectionPtr>& collections) {
  Titles result;
  for (const CollectionPtr& collection : collections) {
    const ItemPtr first = collection->representativeItem();
    // An empty collection has no representative item and is named "(empty)".
    result.push_back(first ? first->valueForKey("title").stringValue() : "(empty)");
  }
  return result;
}

// Songs whose keys differ in every keyed sort, with a tie where the order of ties shows.
// "never" was never played and has no dates; "tie" repeats "b"'s counts.
std::vector<ItemPtr> keyedSongs() {
  // Input order b, never, A, tie; plays 3, 0, 10, 3; ratings 4, 1, 5, 4; durations 100, 400, 50,
  // 100.
  return makeItems({
      {.id = 1,
       .title = "b",
       .plays = 3,
       .duration = 100,
       .rating = 4,
       .year = 2005,
       .lastPlayed = Date(300),
       .added = Date(10),
       .released = kMar2005},
      {.id = 2, .title = "never", .duration = 400, .rating = 1, .year = 2005},
      {.id = 3,
       .title = "A",
       .plays = 10,
       .duration = 50,
       .rating = 5,
       .year = 1990,
       .lastPlayed = Date(100),
       .added = Date(30),
       .released = kMid1990},
      {.id = 4,
       .title = "tie",
       .plays = 3,
       .duration = 100,
       .rating = 4,
       .year = 1999,
       .lastPlayed = Date(200),
       .added = Date(20)},
  });
}

TEST(HVMediaSortingManagerItems, EverySortTypeInBothDirections) {
  struct Case {
    std::uint64_t sortType;
    bool reverse;
    Titles expected;
  };
  // Except for default and alphabetical, each keyed type lists the largest value first when
  // reverse is false, as with ratings 5, 4, 4, 1; reverse flips distinct values while tied songs
  // keep their input order. Default returns the input order and reverses it when reverse is set.
  const Case cases[] = {
      {M::kSortDefault, false, {"b", "never", "A", "tie"}},
      {M::kSortDefault, true, {"tie", "A", "never", "b"}},
      {M::kSortAlphabetical, false, {"A", "b", "never", "tie"}},
      {M::kSortAlphabetical, true, {"tie", "never", "b", "A"}},
      // Ties keep their input order in both directions.
      {M::kSortPlayCount, false, {"A", "b", "tie", "never"}},
      {M::kSortPlayCount, true, {"never", "b", "tie", "A"}},
      // 300, 0, 500, 300 seconds.
      {M::kSortTimeListened, false, {"A", "b", "tie", "never"}},
      {M::kSortTimeListened, true, {"never", "b", "tie", "A"}},
      // Never played: last, and first when reversed.
      {M::kSortLastPlayed, false, {"b", "tie", "A", "never"}},
      {M::kSortLastPlayed, true, {"never", "A", "tie", "b"}},
      {M::kSortDateAdded, false, {"A", "tie", "b", "never"}},
      {M::kSortDateAdded, true, {"never", "b", "tie", "A"}},
      // The 2005 release day is later than the year date of undated 2005 songs.
      {M::kSortReleaseDate, false, {"b", "never", "tie", "A"}},
      {M::kSortReleaseDate, true, {"A", "tie", "never", "b"}},
      {M::kSortRating, false, {"A", "b", "tie", "never"}},
      {M::kSortRating, true, {"never", "b", "tie", "A"}},
      {M::kSortDuration, false, {"never", "b", "tie", "A"}},
      {M::kSortDuration, true, {"A", "b", "tie", "never"}},
      // Unknown types keep the input order.
      {11, false, {"b", "never", "A", "tie"}},
      {11, true, {"b", "never", "A", "tie"}},
  };
  const std::vector<ItemPtr> songs = keyedSongs();
  for (const Case& entry : cases) {
    SCOPED_TRACE(::testing::Message() << "sort " << entry.sortType << " reverse " << entry.reverse);
    // The three-argument call is used here; the random types are left to the test that passes a
    // seeded source.
    EXPECT_EQ(titlesOf(M::sortedItems(songs, entry.sortType, entry.reverse)), entry.expected);
  }
}

TEST(HVMediaSortingManagerItems, ResultIsAnOrderedSet) {
  const std::vector<ItemPtr> songs = keyedSongs();
  // The same song twice, as another object for the same library song, and a null.
  const std::vector<ItemPtr> input = {
      songs[0], songs[1], nullptr, songs[0], makeItem({.id = 2, .title = "never again"}), songs[2]};
  // Dropping duplicates and nulls must happen for every sort type, including random and an unknown
  // type, leaving 3 songs.
  for (const std::uint64_t sortType : {M::kSortDefault, M::kSortAlphabetical, M::kSortPlayCount,
                                       M::kSortTimeListened, M::kSortRandom, std::uint64_t{11}}) {
    SCOPED_TRACE(sortType);
    const auto sorted = M::sortedItems(input, sortType, false);
    ASSERT_EQ(sorted.size(), 3u);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      for (std::size_t j = i + 1; j < sorted.size(); ++j) {
        // No two results may be equal by isEqual, which covers different objects that stand for
        // the same library song.
        EXPECT_FALSE(sorted[i]->isEqual(*sorted[j]));
      }
    }
  }
  // The first place in the sorted order wins: "never" (2) before "never again" (2) by key.
  EXPECT_EQ(titlesOf(M::sortedItems(input, M::kSortDefault, false)), (Titles{"b", "never", "A"}));
  // Reversed default order meets "never again" before "never", so it is the copy kept; forward
  // order keeps "never".
  EXPECT_EQ(titlesOf(M::sortedItems(input, M::kSortDefault, true)),
            (Titles{"A", "never again", "b"}));
}

TEST(HVMediaSortingManagerItems, RandomTypesShuffleWithTheGivenSourceAndIgnoreReverse) {
  std::vector<Song> specs;
  for (std::uint64_t id = 1; id <= 12; ++id)
    specs.push_back({.id = id, .title = std::to_string(id)});
  const std::vector<ItemPtr> songs = makeItems(specs);
  for (const std::uint64_t sortType : {M::kSortRandom, M::kSortRandomGroups}) {
    for (const bool reverse : {false, true}) {
      // Two sources with the same seed: one feeds sortedItems and the other feeds randomizedArray
      // directly, so equal results mean the same shuffle; reverse makes no difference for either
      // random type.
      SeededRandomSource expectedSource(42), source(42);
      EXPECT_EQ(M::sortedItems(songs, sortType, reverse, source),
                randomizedArray(songs, expectedSource));
    }
  }
  SeededRandomSource source(7);
  // Seed 7 over 12 songs must give an order different from the input, so the shuffle actually
  // moves songs.
  EXPECT_NE(titlesOf(M::sortedItems(songs, M::kSortRandom, false, source)), titlesOf(songs));
}

// Gives every song the album's id, so its albumID matches the collection built from it.
CollectionPtr album(std::uint64_t id, std::vector<Song> songs) {
  for (Song& song : songs)
    song.albumID = id;
  return std::make_shared<Collection>(Grouping::Album, id, makeItems(songs));
}

TEST(HVMediaSortingManagerCollections, KeyedTypesUseTheAggregatesOfTheItems) {
  // "loud" was played most in total, "long" has the longest songs, "old" is never played.
  const std::vector<CollectionPtr> albums = {
      album(
          1,
          {{.id = 11, .title = "old", .duration = 300, .rating = 5, .year = 1990, .added = Date(5)},
           {.id = 12, .title = "old 2", .duration = 300, .rating = 5, .year = 1991}}),
      album(2, {{.id = 21,
                 .title = "loud",
                 .plays = 4,
                 .duration = 10,
                 .rating = 2,
                 .year = 2001,
                 .lastPlayed = Date(50),
                 .added = Date(40)},
                {.id = 22,
                 .title = "loud 2",
                 .plays = 4,
                 .duration = 10,
                 .year = 2000,
                 .lastPlayed = Date(60)}}),
      album(3, {{.id = 31,
                 .title = "long",
                 .plays = 1,
                 .duration = 1000,
                 .rating = 3,
                 .year = 2005,
                 .lastPlayed = Date(20),
                 .added = Date(30),
                 .released = kMar2005}}),
      std::make_shared<Collection>(Grouping::Album, 4, std::vector<ItemPtr>{}),
  };
  struct Case {
    std::uint64_t sortType;
    Titles expected;
    Titles reversed;
  };
  // "old" and the empty album tie on play count, time listened and last played date, and
  // keep their input order in both directions.
  const Case cases[] = {
      {M::kSortPlayCount, {"loud", "long", "old", "(empty)"}, {"old", "(empty)", "long", "loud"}},
      // 80, 1000, 0 seconds.
      {M::kSortTimeListened,
       {"long", "loud", "old", "(empty)"},
       {"old", "(empty)", "loud", "long"}},
      {M::kSortLastPlayed, {"loud", "long", "old", "(empty)"}, {"old", "(empty)", "long", "loud"}},
      {M::kSortDateAdded, {"loud", "long", "old", "(empty)"}, {"(empty)", "old", "long", "loud"}},
      {M::kSortReleaseDate, {"long", "loud", "old", "(empty)"}, {"(empty)", "old", "loud", "long"}},
      // Averages 5, 1, 3; the empty album has no rating at all, below a rating of 0.
      {M::kSortRating, {"old", "long", "loud", "(empty)"}, {"(empty)", "loud", "long", "old"}},
      {M::kSortDuration, {"long", "old", "loud", "(empty)"}, {"(empty)", "loud", "old", "long"}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.sortType);
    EXPECT_EQ(titlesOf(M::sortedCollections(albums, Grouping::Album, entry.sortType, false)),
              entry.expected);
    EXPECT_EQ(titlesOf(M::sortedCollections(albums, Grouping::Album, entry.sortType, true)),
              entry.reversed);
  }
  // Sort type 12 with reverse set returns the input order unchanged.
  EXPECT_EQ(titlesOf(M::sortedCollections(albums, Grouping::Album, 12, true)),
            (Titles{"old", "loud", "long", "(empty)"}));
  // Default order reversed is the input order backwards.
  EXPECT_EQ(titlesOf(M::sortedCollections(albums, Grouping::Album, M::kSortDefault, true)),
            (Titles{"(empty)", "long", "loud", "old"}));
}

// One Artist collection per name, each holding a single song whose title and artist are that name;
// ids count up from 1.
std::vector<CollectionPtr> artists(const std::vector<std::string>& names) {
  std::vector<CollectionPtr> result;
  std::uint64_t id = 1;
  for (const std::string& name : names) {
    result.push_back(std::make_shared<Collection>(
        Grouping::Artist, id, makeItems({{.id = id, .title = name, .artist = name}})));
    ++id;
  }
  return result;
}

TEST(HVMediaSortingManagerCollections, AlphabeticalByTheGroupingsKey) {
  // The list mixes letter case, a name that starts with a digit, and an empty name.
  const auto list = artists({"10cc", "Blur", "", "abba", "Zappa"});
  // With sort type 1, names are ordered ignoring case (abba, Blur, Zappa), and the two names that
  // do not start with a letter come after them in an order left unchecked.
  const Titles sorted = titlesOf(M::sortedCollections(list, Grouping::Artist, 1, false));
  ASSERT_EQ(sorted.size(), 5u);
  // Letters first; 10cc and the nameless artist ("?") among the non-letters after them.
  EXPECT_EQ(Titles(sorted.begin(), sorted.begin() + 3), (Titles{"abba", "Blur", "Zappa"}));
  EXPECT_THAT(Titles(sorted.begin() + 3, sorted.end()),
              ::testing::UnorderedElementsAre("10cc", ""));
  const Titles reversed = titlesOf(M::sortedCollections(list, Grouping::Artist, 1, true));
  // The reversed result must mirror the forward one exactly, including the order of the two names
  // that do not start with a letter.
  EXPECT_EQ(reversed, Titles(sorted.rbegin(), sorted.rend()));
}

TEST(HVMediaSortingManagerCollections, AlphabeticalWithoutAKeyKeepsTheInputOrder) {
  const auto list = artists({"b", "c", "a"});
  // For Title, PodcastTitle and the out-of-range value 9, an alphabetical sort returns the input
  // order in both directions.
  for (const auto grouping : {Grouping::Title, Grouping::PodcastTitle, static_cast<Grouping>(9)}) {
    for (const bool reverse : {false, true}) {
      EXPECT_EQ(titlesOf(M::sortedCollections(list, grouping, M::kSortAlphabetical, reverse)),
                (Titles{"b", "c", "a"}));
    }
  }
}

TEST(HVMediaSortingManagerCollections, PlaylistsSortByName) {
  const std::vector<CollectionPtr> playlists = {
      makePlaylist({.persistentID = 1, .name = "Workout"}, makeItems({{.id = 1, .title = "w"}})),
      makePlaylist({.persistentID = 2, .name = "chill"}, makeItems({{.id = 2, .title = "c"}})),
      makePlaylist({.persistentID = 3, .name = "Dinner"}, makeItems({{.id = 3, .title = "d"}})),
  };
  // Playlists are ordered by name ignoring case (chill, Dinner, Workout), which their songs show
  // as c, d, w.
  EXPECT_EQ(titlesOf(M::sortedCollections(playlists, Grouping::Playlist, 1, false)),
            (Titles{"c", "d", "w"}));
}

TEST(HVMediaSortingManagerCollections, DuplicatesAndNullsAreDropped) {
  const auto list = artists({"a", "b"});
  // Same grouping and persistent ID 1 as list[0], but with no items, so the copy that is kept
  // shows as "a" or "(empty)".
  const auto sameAsFirst =
      std::make_shared<Collection>(Grouping::Artist, 1, std::vector<ItemPtr>{});
  const std::vector<CollectionPtr> input = {list[0], nullptr, list[1], sameAsFirst};
  // Forward, list[0] comes first and is kept, and the null is dropped.
  EXPECT_EQ(titlesOf(M::sortedCollections(input, Grouping::Artist, 0, false)), (Titles{"a", "b"}));
  // In the reversed result sameAsFirst comes before list[0], so it is the copy kept and shows as
  // "(empty)".
  EXPECT_EQ(titlesOf(M::sortedCollections(input, Grouping::Artist, 0, true)),
            (Titles{"(empty)", "b"}));
}

TEST(HVMediaSortingManagerCollections, CollectedItemsGroupByTheGroupingsKey) {
  // Songs 1 and 3 share album 100, and song 2 is alone in album 200.
  const std::vector<ItemPtr> songs = makeItems({
      {.id = 1, .title = "one", .albumID = 100},
      {.id = 2, .title = "two", .albumID = 200},
      {.id = 3, .title = "three", .albumID = 100},
  });
  // Albums come back in no fixed order, so each one is checked by its persistentID.
  const auto albums = M::collectedItems(songs, Grouping::Album);
  ASSERT_EQ(albums.size(), 2u);
  for (const CollectionPtr& collection : albums) {
    EXPECT_EQ(collection->groupingType(), Grouping::Album);
    const Titles expected =
        collection->persistentID() == 100 ? Titles{"one", "three"} : Titles{"two"};
    EXPECT_EQ(titlesOf(collection->items()), expected);
  }
  EXPECT_NE(albums[0]->persistentID(), albums[1]->persistentID());

  for (const auto grouping : {Grouping::Title, Grouping::PodcastTitle}) {
    // Title and PodcastTitle give one collection per song, each with the song's own persistentID.
    const auto perSong = M::collectedItems(songs, grouping);
    ASSERT_EQ(perSong.size(), 3u);
    for (const CollectionPtr& collection : perSong) {
      ASSERT_EQ(collection->count(), 1u);
      EXPECT_EQ(collection->persistentID(), collection->items()[0]->persistentID());
    }
  }
  // Null items are skipped, so input made only of a null gives no collections.
  EXPECT_TRUE(M::collectedItems({nullptr}, Grouping::Album).empty());
}

}  // namespace
}  // namespace hvkit
