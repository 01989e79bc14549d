/*
 * Exercises song, album, artist and playlist queries over fixed library snapshots. The checks
 * cover title and sort-title order with letter sections, grouping of songs into albums and
 * artists, filtering before grouping, songs outside the library on request, empty answers with no
 * source, and reading the source's current snapshot on each call. Each test adds songs to a
 * SnapshotBuilder and wraps the result with source. It then compares titles, sections and
 * persistent IDs of what the query returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/media/Query.h"
#include "tests/platform/media/SnapshotFixture.h"

namespace platform::media {
namespace {

using foundation::Value;
using ::testing::ElementsAre;
using testing::FixedSnapshot;
using testing::SnapshotBuilder;
using testing::titles;

// Calls build on each call, so the snapshot holds whatever the builder held at that moment.
std::shared_ptr<const SnapshotSource> source(SnapshotBuilder& builder) {
  return std::make_shared<FixedSnapshot>(builder.build());
}

TEST(Query, SongsComeInTitleOrderWithEverythingElseUnderHashLast) {
  SnapshotBuilder b;
  b.song("beta");
  b.song("10 Years");
  b.song("Alpha");
  b.song("Zebra").sortTitle = "Aardvark";  // the sort title decides
  b.song("Ёлка");                          // outside the English alphabet
  b.song("");
  b.song("2 Days");
  const auto query = Query::songs(source(b));
  // Titles that start with a digit, a letter outside the English alphabet, or nothing at all go
  // after the lettered songs. Among them, "2 Days" must come before "10 Years".
  EXPECT_THAT(titles(query.items()),
              ElementsAre("Zebra", "Alpha", "beta", "2 Days", "10 Years", "Ёлка", ""));
  // Each section is a title, a start position and a length. "A" covers positions 0 and 1, "B"
  // covers 2, and "#" covers 3 to 6.
  EXPECT_THAT(query.itemSections(), ElementsAre(QuerySection{"A", 0, 2}, QuerySection{"B", 2, 1},
                                                QuerySection{"#", 3, 4}));
}

TEST(Query, AlbumsAreOrderedByNameAndHoldTheirSongsByDiscAndTrack) {
  SnapshotBuilder b;
  auto track = [&](std::string title, std::string album, std::uint32_t disc, std::uint32_t no) {
    auto& t = b.song(std::move(title), "Artist", std::move(album));
    t.discNumber = disc;
    t.trackNumber = no;
  };
  track("Two-One", "Beta", 2, 1);
  track("One-Two", "Beta", 1, 2);
  track("One-One", "Beta", 1, 1);
  // Disc and track zero mean the song has no place numbers.
  track("Only", "alpha", 0, 0);
  b.song("Loose", "Artist");  // no album: album ID 0, under "#"
  auto query = Query::albums(source(b));
  const auto albums = query.collections();
  // Expects three groups: "alpha", "Beta", and the songs with no album. Lower-case "alpha" coming
  // first shows that case is ignored when ordering names.
  ASSERT_EQ(albums.size(), 3U);
  EXPECT_THAT(titles(albums[0]->items()), ElementsAre("Only"));
  // Songs are ordered by disc, then track: (1,1), (1,2), (2,1).
  EXPECT_THAT(titles(albums[1]->items()), ElementsAre("One-One", "One-Two", "Two-One"));
  EXPECT_EQ(albums[2]->persistentID(), 0U);
  EXPECT_EQ(albums[1]->groupingType(), Grouping::Album);
  // The representative item is the first song in the group's own order.
  EXPECT_EQ(albums[1]->representativeItem()->data().tags.title, "One-One");
  EXPECT_THAT(
      query.collectionSections(),
      ElementsAre(QuerySection{"A", 0, 1}, QuerySection{"B", 1, 1}, QuerySection{"#", 2, 1}));
  // Item sections count songs while collection sections count albums, so "B" holds one album but
  // three songs.
  EXPECT_THAT(query.itemSections(), ElementsAre(QuerySection{"A", 0, 1}, QuerySection{"B", 1, 3},
                                                QuerySection{"#", 4, 1}));
  // Items of a grouped query follow the groups.
  EXPECT_THAT(titles(query.items()), ElementsAre("Only", "One-One", "One-Two", "Two-One", "Loose"));
  // Each collection remembers a query that finds just its songs.
  ASSERT_NE(albums[1]->query(), nullptr);
  EXPECT_EQ(albums[1]->query()->items().size(), 3U);
}

// Albums come in name order, "First" before "Second", and songs within each album come in track
// order.
TEST(Query, ArtistGroupsListSongsAlbumByAlbum) {
  SnapshotBuilder b;
  b.song("z2", "Ann", "Second").trackNumber = 2;
  b.song("a9", "Ann", "First").trackNumber = 9;
  b.song("m1", "Ann", "Second").trackNumber = 1;
  b.song("x", "bob", "Other");
  const auto artists = Query::artists(source(b)).collections();
  ASSERT_EQ(artists.size(), 2U);
  EXPECT_THAT(titles(artists[0]->items()), ElementsAre("a9", "m1", "z2"));
  // An artist's ID is nameHash of the upper-cased name, so "Ann" gives nameHash("ANN").
  EXPECT_EQ(artists[0]->persistentID(), nameHash("ANN"));
}

TEST(Query, PredicatesFilterBeforeGrouping) {
  SnapshotBuilder b;
  b.song("Halo", "Beyoncé", "I Am").genre = "Pop";
  b.song("Crazy in Love", "Beyoncé", "Dangerously").genre = "Pop";
  b.song("Yellow", "Coldplay", "Parachutes").genre = "Rock";
  auto src = source(b);

  auto contains = Query::songs(src);
  // The search term is upper case and has no accent, yet it matches the accented artist name on
  // both songs, which come back in title order.
  contains.addFilterPredicate(PropertyPredicate::contains("artist", "BEYONCE"));
  EXPECT_THAT(titles(contains.items()), ElementsAre("Crazy in Love", "Halo"));

  auto genre = Query::albums(src);
  genre.addFilterPredicate(PropertyPredicate::equalTo("genre", Value("Rock")));
  ASSERT_EQ(genre.collections().size(), 1U);
  EXPECT_THAT(titles(genre.collections()[0]->items()), ElementsAre("Yellow"));

  // Numbers compare by value whatever their kind: the library stores media types unsigned.
  auto music = Query::songs(src);
  // Both predicates must hold for a song to match. A signed 1 must match the stored unsigned media
  // type.
  music.addFilterPredicate(PropertyPredicate::equalTo("mediaType", Value(1)));
  music.addFilterPredicate(PropertyPredicate::equalTo("isCloudItem", Value(false)));
  EXPECT_EQ(music.items().size(), 3U);
  // Predicates combine with AND, so asking for media type 2 on top of media type 1 leaves nothing.
  music.addFilterPredicate(PropertyPredicate::equalTo("mediaType", Value(2)));
  EXPECT_TRUE(music.items().empty());
}

TEST(Query, SongsOutsideTheLibraryOnlyWhenAskedFor) {
  SnapshotBuilder b;
  b.song("Inside");
  b.outsideSong("Stream", "https://radio.example/stream");
  auto query = Query::songs(source(b));
  EXPECT_THAT(titles(query.items()), ElementsAre("Inside"));
  query.setShouldIncludeNonLibraryEntities(true);
  // Turning the flag on in the same query changes its next answer, with no new query needed.
  EXPECT_THAT(titles(query.items()), ElementsAre("Inside", "Stream"));
}

TEST(Query, PlaylistsQueryFiltersPlaylistsByTheirOwnProperties) {
  SnapshotBuilder b;
  b.song("a");
  b.song("b");
  PlaylistData folder{.persistentID = 7, .name = "Folder", .isFolder = true};
  PlaylistData road{.persistentID = 8, .name = "Road Trip", .parentPersistentID = 7};
  PlaylistData chill{.persistentID = 9, .name = "chill"};
  // Playlists are added in an order that differs from the expected one, so the sort by name,
  // ignoring case, is what produces "chill, Folder, Road Trip".
  b.playlist(road, {0, 1});
  b.playlist(folder, {0, 1});
  b.playlist(chill, {1});
  auto src = source(b);

  auto all = Query::playlists(src);
  std::vector<std::string> names;
  for (const auto& c : all.collections())
    names.push_back(c->valueForKey("name").stringValue());
  EXPECT_THAT(names, ElementsAre("chill", "Folder", "Road Trip"));

  auto inFolder = Query::playlists(src);
  // Filters on the playlist's own parent field, not on its songs; only "Road Trip" names folder 7.
  inFolder.addFilterPredicate(PropertyPredicate::equalTo("parentPersistentID", Value(7U)));
  ASSERT_EQ(inFolder.collections().size(), 1U);
  EXPECT_EQ(inFolder.collections()[0]->persistentID(), 8U);

  auto named = Query::playlists(src);
  named.addFilterPredicate(PropertyPredicate::contains("name", "TRIP"));
  // "Road Trip" matches "TRIP" without regard to case and is not a folder.
  named.addFilterPredicate(PropertyPredicate::equalTo("isFolder", Value(false)));
  ASSERT_EQ(named.collections().size(), 1U);
  EXPECT_EQ(named.collections()[0]->kind(), Entity::Kind::Playlist);
}

TEST(Query, AnswersNothingBeforeALibraryIsOpen) {
  // With a null source, every answer must be empty, including when a predicate is present, and
  // nothing throws.
  auto query = Query::albums(nullptr);
  query.addFilterPredicate(PropertyPredicate::contains("title", "a"));
  EXPECT_TRUE(query.items().empty());
  EXPECT_TRUE(query.collections().empty());
  EXPECT_TRUE(query.collectionSections().empty());
}

TEST(Query, ResultsFollowTheSnapshotAtTheTimeOfTheCall) {
  SnapshotBuilder first;
  first.song("Old");
  SnapshotBuilder second;
  second.song("New");
  // A source whose snapshot the test swaps between calls.
  class Switching final : public SnapshotSource {
   public:
    std::shared_ptr<const LibrarySnapshot> current;
    std::shared_ptr<const LibrarySnapshot> snapshot() const override { return current; }
  };
  auto src = std::make_shared<Switching>();
  src->current = first.build();
  const auto query = Query::songs(src);
  EXPECT_THAT(titles(query.items()), ElementsAre("Old"));
  // The query keeps the source, not a snapshot, so the swap shows up in the next call to items.
  src->current = second.build();
  EXPECT_THAT(titles(query.items()), ElementsAre("New"));
}

}  // namespace
}  // namespace platform::media
