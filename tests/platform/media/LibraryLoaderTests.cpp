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
