#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/LibraryLoader.h"
#include "platform/media/NameKey.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::media {
namespace {

using foundation::Date;
using testsupport::TemporaryFolder;

struct Song {
  std::string path;
  std::string albumArtist;
  std::string artist;
  std::string album;
  bool compilation = false;
};

class LibraryLoaderTest : public ::testing::Test {
 protected:
  void put(const std::vector<Song>& songs) {
    auto batch = library.beginBatch();
    std::int64_t modified = 1'600'000'000'000'000'000;
    for (const Song& song : songs) {
      SongTags tags;
      tags.title = song.path;
      tags.albumArtist = song.albumArtist;
      tags.artist = song.artist;
      tags.album = song.album;
      tags.compilation = song.compilation;
      tags.composer = song.artist;
      tags.genre = song.album;
      batch.putSong(song.path, {100, modified += 1'000'000'000}, tags, MediaType::Music);
    }
    batch.commit();
  }

  std::shared_ptr<const LibrarySnapshot> load() {
    LibraryLoader loader(std::make_shared<FileArtwork::Context>(folder / "covers"), states, nullptr,
                         std::make_shared<TitleOrder>("en_US"));
    return loader.load(library, user);
  }

  static ItemPtr song(const LibrarySnapshot& snapshot, const std::string& path) {
    for (const auto& item : snapshot.allItems()) {
      if (item->data().path == path) return item;
    }
    return nullptr;
  }

  TemporaryFolder folder;
  LibraryDatabase library = LibraryDatabase::open(folder / "library.sqlite");
  UserDatabase user = UserDatabase::open(folder / "userdata.sqlite");
  UserStateTable states;
};

// Names are hashed once per distinct name while loading; every song must still get the IDs
// that its own names give, however alike the names of different songs are.
TEST_F(LibraryLoaderTest, GroupIDsAreThoseOfEachSongsNames) {
  const std::vector<Song> songs = {
      {"/m/ann.mp3", "", "Ann", "Hits"},
      {"/m/bob.mp3", "", "Bob", "Hits"},           // another artist's album of that name
      {"/m/ann-again.mp3", "ann", "Zed", "HITS"},  // Ann's album, spelled otherwise
      {"/m/cy.mp3", "", "Cy", "Hits", true},       // a compilation: one album for all artists
      {"/m/di.mp3", "", "Di", "Hits", true},
      {"/m/various.mp3", "Various", "Eve", "Hits", true},
      {"/m/loose.mp3", "", "Ann", ""},   // no album: ID 0
      {"/m/split1.mp3", "a", "", "bc"},  // parts that join alike
      {"/m/split2.mp3", "ab", "", "c"},
      {"/m/blank.mp3", "", "", ""},
  };
  put(songs);
  const auto snapshot = load();
  std::set<std::uint64_t> albums;
  for (const Song& expected : songs) {
    SCOPED_TRACE(expected.path);
    const auto item = song(*snapshot, expected.path);
    ASSERT_NE(item, nullptr);
    const ItemData& d = item->data();
    EXPECT_EQ(d.albumPersistentID, albumHash(expected.albumArtist, expected.artist, expected.album,
                                             expected.compilation));
    EXPECT_EQ(d.artistPersistentID, nameHash(expected.artist));
    EXPECT_EQ(d.albumArtistPersistentID, nameHash(expected.albumArtist));
    EXPECT_EQ(d.composerPersistentID, nameHash(expected.artist));
    EXPECT_EQ(d.genrePersistentID, nameHash(expected.album));
    albums.insert(d.albumPersistentID);
  }
  // Ann's twice, the compilation twice, and the two albums without a title as 0.
  EXPECT_EQ(albums.size(), songs.size() - 3);
}

// A library of thousands of songs, whose title order comes from the loader's second thread:
// every song gets the item, IDs, state and place in title order that its own data gives.
TEST_F(LibraryLoaderTest, ALargeLibraryKeepsEverySongsOwnData) {
  std::vector<Song> songs;
  for (int i = 0; i < 6000; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "/m/%05d.mp3", (i * 7919) % 6000);
    songs.push_back(
        {path, "", "Artist " + std::to_string(i % 97), "Album " + std::to_string(i % 13)});
  }
  put(songs);
  // One song with a play, to see that states stay with their songs.
  const std::vector<IdentityRequest> request = {{"/m/04242.mp3", Date(1000)}};
  const SongIdentity played = user.assignIdentities(request).front();
  ASSERT_TRUE(user.recordPlay(played.persistentID, Date(2000)));

  const auto snapshot = load();
  ASSERT_EQ(snapshot->allItems().size(), songs.size());
  std::set<std::uint64_t> ids;
  std::set<const UserState*> distinctStates;
  std::map<std::string, const Song*> byPath;
  for (const Song& expected : songs)
    byPath[expected.path] = &expected;
  for (const auto& item : snapshot->allItems()) {
    const ItemData& d = item->data();
    const Song& expected = *byPath.at(d.path);
    ASSERT_EQ(d.tags.title, expected.path);
    ASSERT_EQ(d.artistPersistentID, nameHash(expected.artist));
    ASSERT_EQ(d.albumPersistentID,
              albumHash(expected.albumArtist, expected.artist, expected.album, false));
    ASSERT_EQ(d.assetURL, LibraryLoader::fileURL(expected.path));
    ASSERT_EQ(item->user().playCount(), d.path == "/m/04242.mp3" ? 1U : 0U) << d.path;
    ids.insert(item->persistentID());
    distinctStates.insert(&item->user());
  }
  EXPECT_EQ(ids.size(), songs.size());
  EXPECT_EQ(distinctStates.size(), songs.size());
  // Titles are the paths, so title order is path order.
  const auto& order = snapshot->itemsInTitleOrder();
  for (std::size_t i = 1; i < order.size(); ++i)
    ASSERT_LT(snapshot->allItems()[order[i - 1]]->data().path,
              snapshot->allItems()[order[i]]->data().path);
}

// A reload reads the user database while the main thread may write to it; each write goes
// to the database and to the song's shared state. A record read just before a write must not
// undo it in the state: the state is made from the record once, then kept.
TEST_F(LibraryLoaderTest, AReloadNeverUndoesAWriteMadeAfterItReadTheRecords) {
  put({{"/m/a.mp3", "", "Artist", "Album"}});
  const auto first = load();
  const ItemPtr played = song(*first, "/m/a.mp3");
  ASSERT_TRUE(played);
  EXPECT_EQ(played->user().rating(), 0U);

  // The write reached the state; the reload read the record from before it.
  played->sharedUser()->setRating(4);
  played->sharedUser()->setLikedState(2);
  const auto second = load();
  const ItemPtr again = song(*second, "/m/a.mp3");
  EXPECT_EQ(&again->user(), &played->user());
  EXPECT_EQ(again->user().rating(), 4U);
  EXPECT_EQ(again->user().likedState(), 2U);

  // A song first seen by this load takes what its record says.
  const std::vector<IdentityRequest> request = {{"/m/b.mp3", Date(1000)}};
  const SongIdentity identity = user.assignIdentities(request).front();
  ASSERT_TRUE(user.setRating(identity.persistentID, 3));
  put({{"/m/b.mp3", "", "Artist", "Album"}});
  EXPECT_EQ(song(*load(), "/m/b.mp3")->user().rating(), 3U);
}

// A user database that lost its records (it was damaged and replaced) leaves songs without
// identity: they get one, dated by their file, and keep it on the next load.
TEST_F(LibraryLoaderTest, SongsTheUserDatabaseLacksGetAnIdentity) {
  put({{"/m/known.mp3", "", "Ann", "Hits"}, {"/m/new.mp3", "", "Ann", "Hits"}});
  const std::vector<IdentityRequest> known = {{"/m/known.mp3", Date(1000)}};
  const SongIdentity identity = user.assignIdentities(known).front();
  ASSERT_TRUE(user.recordPlay(identity.persistentID, Date(2000)));

  const auto first = load();
  const auto kept = song(*first, "/m/known.mp3");
  const auto made = song(*first, "/m/new.mp3");
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(kept->persistentID(), identity.persistentID);
  EXPECT_EQ(kept->user().playCount(), 1U);
  EXPECT_EQ(kept->data().dateAdded, Date(1000));
  EXPECT_NE(made->persistentID(), 0U);
  EXPECT_NE(made->persistentID(), identity.persistentID);
  EXPECT_EQ(made->user().playCount(), 0U);
  EXPECT_DOUBLE_EQ(made->data().dateAdded.timeIntervalSince1970(), 1'600'000'002.0);
  // Written down: the next load and a play find it.
  EXPECT_EQ(song(*load(), "/m/new.mp3")->persistentID(), made->persistentID());
  EXPECT_TRUE(user.recordPlay(made->persistentID(), Date(3000)));
}

TEST(LibraryLoaderFileURL, EncodesEverythingButUnreservedCharacters) {
  const struct {
    std::string path;
    std::string url;
  } cases[] = {
      {"/Music/Ann/01-Song_2.v1~x.mp3", "file:///Music/Ann/01-Song_2.v1~x.mp3"},
      {"/Music/A B/#1 100%?.mp3", "file:///Music/A%20B/%231%20100%25%3F.mp3"},
      {"/Música/Ёлка.flac", "file:///M%C3%BAsica/%D0%81%D0%BB%D0%BA%D0%B0.flac"},
      {std::string("/a\0b\xff", 5), "file:///a%00b%FF"},
      {"", "file://"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LibraryLoader::fileURL(c.path), c.url);
  }
}

}  // namespace
}  // namespace platform::media
