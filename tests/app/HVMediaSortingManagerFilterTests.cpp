/*
 * Tests two parts of HVMediaSortingManager. The recent filters pick the items and collections
 * added or played within a window before a given moment. sortedResults ranks entities by how the
 * text at a key matches a search term. Songs carry only the fields a test reads: a missing added
 * date becomes the reference date, and a missing last-played date stays unset. The recent filters
 * run under an en_US locale in UTC, so the calendar month and week before kNow begin at known
 * instants.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/HVMediaSortingManager.h"
#include "platform/media/Collection.h"
#include "platform/media/Entity.h"
#include "platform/media/ItemData.h"
#include "platform/media/Playlist.h"
#include "platform/media/UserState.h"
#include "tests/platform/foundation/LocaleForTesting.h"

namespace orvane {
namespace {

using platform::foundation::Date;
using platform::foundation::ScopedLocale;
using platform::media::Collection;
using platform::media::CollectionPtr;
using platform::media::Entity;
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

// 2026-03-15 12:00 UTC: a month before is 15 February 12:00, a week before 8 March 12:00.
const Date kNow = Date::fromUnixSeconds(1'773'576'000);
// These two sit exactly on the window edges, and the windows are strict: a date equal to them is
// left out, one a second later is kept.
const Date kMonthBefore = Date::fromUnixSeconds(1'771'156'800);
const Date kWeekBefore = Date::fromUnixSeconds(1'772'971'200);

ItemPtr song(std::uint64_t id, std::string title, std::optional<Date> added = std::nullopt,
             std::optional<Date> lastPlayed = std::nullopt) {
  auto data = std::make_shared<ItemData>();
  data->persistentID = id;
  data->tags.title = std::move(title);
  // With no added date the item takes the reference date, which lies outside every window used
  // here.
  data->dateAdded = added.value_or(Date::referenceDate());
  auto user = std::make_shared<UserState>();
  if (lastPlayed) user->setLastPlayedDate(*lastPlayed);
  return std::make_shared<Item>(std::move(data), std::move(user));
}

Titles titlesOf(const std::vector<ItemPtr>& items) {
  Titles result;
  for (const ItemPtr& item : items)
    result.push_back(item->data().tags.title);
  return result;
}

Titles titlesOf(const std::vector<CollectionPtr>& collections) {
  Titles result;
  for (const CollectionPtr& collection : collections)
    result.push_back(collection->representativeItem()->data().tags.title);
  return result;
}

TEST(HVMediaSortingManagerRecent, AddedWithinOneCalendarMonthStrictly) {
  const ScopedLocale locale("en_US", "UTC");
  const std::vector<ItemPtr> songs = {
      song(1, "exactly a month", kMonthBefore),
      song(2, "a second later", kMonthBefore.addingSeconds(1)),
      // Within 30 days, but not within the calendar month before 15 March.
      song(3, "14 February", kMonthBefore.addingSeconds(-86'400)),
      song(4, "never", std::nullopt),
      song(5, "today", kNow),
      song(2, "a second later again", kMonthBefore.addingSeconds(1)),
      nullptr,
  };
  // Only ids 2 and 5 qualify. The second item with id 2 is dropped as a duplicate, the null entry
  // is skipped, and the results keep input order.
  EXPECT_EQ(titlesOf(M::recentlyAddedItems(songs, kNow)), (Titles{"a second later", "today"}));
}

TEST(HVMediaSortingManagerRecent, PlayedWithinOneWeekStrictly) {
  const ScopedLocale locale("en_US", "UTC");
  const std::vector<ItemPtr> songs = {
      song(1, "exactly a week", std::nullopt, kWeekBefore),
      song(2, "never played", kNow),
      song(3, "yesterday", std::nullopt, kNow.addingSeconds(-86'400)),
      song(4, "a second later", std::nullopt, kWeekBefore.addingSeconds(1)),
  };
  // Results follow input order, not recency, and a song added now but never played is left out.
  EXPECT_EQ(titlesOf(M::recentlyPlayedItems(songs, kNow)), (Titles{"yesterday", "a second later"}));
}

TEST(HVMediaSortingManagerRecent, CollectionsQualifyByTheirLatestSong) {
  const ScopedLocale locale("en_US", "UTC");
  const auto collection = [](std::uint64_t id, std::vector<ItemPtr> items) {
    return std::make_shared<Collection>(Grouping::Album, id, std::move(items));
  };
  const std::vector<CollectionPtr> albums = {
      collection(1, {song(11, "old then new", kMonthBefore.addingSeconds(-5), kWeekBefore),
                     song(12, "new", kNow, kNow)}),
      collection(2, {song(21, "old", kMonthBefore, kWeekBefore)}),
      collection(3, {song(31, "never", std::nullopt, std::nullopt)}),
      std::make_shared<Collection>(Grouping::Album, 4, std::vector<ItemPtr>{}),
  };
  // Album 1 qualifies through its newer song, album 2's only song sits on both edges, album 3 has
  // no dates and the empty album 4 is skipped; album 1 shows its first song's title.
  EXPECT_EQ(titlesOf(M::recentlyAddedCollections(albums, kNow)), Titles{"old then new"});
  EXPECT_EQ(titlesOf(M::recentlyPlayedCollections(albums, kNow)), Titles{"old then new"});
}

TEST(HVMediaSortingManagerRecent, NowDefaultsToTheMomentOfTheCall) {
  // The overloads without a moment measure from the time of the call: an hour back is inside both
  // windows and forty days back is outside both.
  const Date now = Date::now();
  const std::vector<ItemPtr> songs = {
      song(1, "an hour ago", now.addingSeconds(-3'600), now.addingSeconds(-3'600)),
      song(2, "forty days ago", now.addingSeconds(-40 * 86'400), now.addingSeconds(-40 * 86'400)),
  };
  EXPECT_EQ(titlesOf(M::recentlyAddedItems(songs)), Titles{"an hour ago"});
  EXPECT_EQ(titlesOf(M::recentlyPlayedItems(songs)), Titles{"an hour ago"});
}

// Ids rise from 1, so songs with repeated titles still count as distinct items.
std::vector<ItemPtr> songsTitled(const Titles& titles) {
  std::vector<ItemPtr> items;
  std::uint64_t id = 1;
  for (const std::string& title : titles)
    items.push_back(song(id++, title));
  return items;
}

TEST(HVMediaSortingManagerSearch, RanksExactThenPrefixThenContainsThenTheRest) {
  struct Case {
    std::string term;
    Titles input;
    Titles expected;
  };
  // Love is the exact match, Lovesong the prefix, and Beloved and Glove love contain the term;
  // Other and the empty title match nothing and come last.
  const Case cases[] = {
      {"love",
       {"Other", "Glove love", "Lovesong", "", "Love", "Beloved"},
       {"Love", "Lovesong", "Beloved", "Glove love", "Other", ""}},
      // Case does not count; equal ranks fall back to the smart alphabetical compare.
      {"LOVE",
       {"Lovesong", "Loveless", "aloe", "Lovebirds", "love"},
       {"love", "Lovebirds", "Loveless", "Lovesong", "aloe"}},
      // Digits after letters within a rank, as everywhere.
      {"song",
       {"99 songs", "Songbird", "Song", "A song"},
       {"Song", "Songbird", "A song", "99 songs"}},
      // The ligature "ﬁ" makes "ﬁne" equal to the term ignoring case, yet once lower-cased
      // it neither begins with nor contains "fine": its equality still ranks it first.
      {"fine",
       {"other", "Fine day", "define", "ﬁne", "Fin"},
       {"ﬁne", "Fine day", "define", "Fin", "other"}},
      // An empty term keeps the input order.
      {"", {"b", "", "a"}, {"b", "", "a"}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.term);
    // Ranking reads the title key of each song and compares texts without regard to case.
    EXPECT_EQ(titlesOf(M::sortedResults(songsTitled(entry.input), "title", entry.term)),
              entry.expected);
  }
}

TEST(HVMediaSortingManagerSearch, OrderDoesNotDependOnTheInputOrder) {
  struct Case {
    std::string term;
    Titles titles;
  };
  const Case cases[] = {
      {"love",
       {"Love", "Lovesong", "Glove love", "Other", "", "Beloved", "LOVE me", "zz", "Loveless",
        "a love", "10 love songs"}},
      // "ﬁne" equals the term ignoring case, yet neither begins with nor contains it once
      // lower-cased.
      {"fine", {"ﬁne", "Fine day", "define", "ﬁne print", "Fin", "", "Fine"}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.term);
    Titles titles = entry.titles;
    // The first result becomes the expected order for all later inputs.
    const Titles expected = titlesOf(M::sortedResults(songsTitled(titles), "title", entry.term));
    ASSERT_EQ(expected.size(), titles.size());
    // Rotating on every turn and reversing on every third turn gives many different input orders;
    // each one must give the same list, so ties are settled by the texts and not by position.
    for (std::size_t turn = 0; turn < 2 * titles.size(); ++turn) {
      std::rotate(titles.begin(), titles.begin() + 1, titles.end());
      if (turn % 3 == 0) std::reverse(titles.begin(), titles.end());
      EXPECT_EQ(titlesOf(M::sortedResults(songsTitled(titles), "title", entry.term)), expected);
    }
  }
}

TEST(HVMediaSortingManagerSearch, ReadsPlaylistsThemselvesAndOtherEntitiesThroughTheirSong) {
  const auto playlist = [](std::uint64_t id, std::string name) {
    PlaylistData data;
    data.persistentID = id;
    data.name = std::move(name);
    // Each playlist holds a single song titled Love, with id 90 plus the playlist's id.
    return std::make_shared<Playlist>(std::make_shared<PlaylistData>(std::move(data)),
                                      std::vector<ItemPtr>{song(90 + id, "Love")},
                                      std::make_shared<UserState>());
  };
  const auto album = [](std::uint64_t id, std::string firstTitle) {
    // The first song of each album carries the given title and the second is titled Love; their
    // ids are ten times the album's id, plus 0 or 1.
    return std::make_shared<Collection>(
        Grouping::Album, id,
        std::vector<ItemPtr>{song(id * 10, std::move(firstTitle)), song(id * 10 + 1, "Love")});
  };
  // The null entry is skipped and only the first of the two entries with id 3 is kept, so each
  // ranking below returns five entities.
  const std::vector<std::shared_ptr<const Entity>> mixed = {
      playlist(1, "Loved tracks"), album(2, "Glove"), song(3, "Love"),
      playlist(4, "Rock"),         album(5, "Other"), nullptr,
      song(3, "Love (same song)")};
  Titles names;
  // Each line joins the name and title values, so a playlist shows both its name and its first
  // song's title.
  for (const auto& entity : M::sortedResults(mixed, "name", "love"))
    names.push_back(entity->valueForKey("name").stringValue() +
                    entity->valueForKey("title").stringValue());
  // Songs and albums have no "name": they rank as empty texts, last, in input order.
  EXPECT_EQ(names, (Titles{"Loved tracksLove", "RockLove", "Glove", "Love", "Other"}));

  // By "title" a playlist reads its own value, which is its first song's here; albums read
  // their first song. The three exact "Love"s keep their input order.
  std::vector<std::uint64_t> ids;
  for (const auto& entity : M::sortedResults(mixed, "title", "love"))
    ids.push_back(entity->persistentID());
  // Playlist 1, song 3 and playlist 4 read an exact Love, album 2 reads Glove, which contains the
  // term, and album 5 reads Other, which does not.
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{1, 3, 4, 2, 5}));
}

}  // namespace
}  // namespace orvane
