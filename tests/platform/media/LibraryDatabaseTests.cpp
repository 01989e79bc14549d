/*
 * Exercises LibraryDatabase against a real SQLite file in a temporary folder. Songs and playlists
 * written through a write batch or replacePlaylists must read back equal, also after the file is
 * reopened. Stamps and failures act as one record per path, which an incremental scan compares
 * against the files on disk. A batch is all or nothing: a batch dropped without commit, a second
 * batch opened while one is live, and a duplicate playlist id all leave the earlier state in
 * place. A file that is not a database is moved aside and replaced by an empty one, and a forked
 * child killed mid-batch shows that a crash loses only the uncommitted batch.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/media/LibraryDatabase.h"
#include "platform/sqlite/SqliteError.h"
#include "tests/platform/media/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using foundation::Date;
using testsupport::TemporaryFolder;
using Stamps = std::unordered_map<std::string, LibraryDatabase::StampEntry>;

// Every field set to something other than its default.
SongTags fullTags() {
  SongTags tags;
  tags.title = "Hoppípolla";
  tags.sortTitle = "Hoppipolla";
  tags.artist = "Sigur Rós";
  tags.sortArtist = "Sigur Ros";
  tags.album = "Takk...";
  tags.sortAlbum = "Takk";
  tags.albumArtist = "The Band";
  tags.sortAlbumArtist = "Band, The";
  tags.composer = "Jónsi";
  tags.sortComposer = "Jonsi";
  tags.genre = "Post-Rock";
  tags.grouping = "Morning";
  tags.comments = "line one\nline two";
  // Over 5000 bytes with non-ASCII text at the end, to check that long text survives storage byte
  // for byte.
  tags.lyrics = std::string(5000, 'l') + " 日本語";
  tags.year = 2005;
  tags.releaseDate = Date(149'731'200);
  tags.trackNumber = 3;
  tags.trackCount = 11;
  tags.discNumber = 1;
  tags.discCount = 2;
  tags.compilation = true;
  tags.explicitContent = true;
  tags.podcast = true;
  tags.duration = 268.453;
  tags.sampleRate = 44100;
  tags.bitrate = 320;
  tags.channels = 2;
  tags.hasEmbeddedCover = true;
  tags.rating = 4;
  // The largest std::uint64_t, so the stored column must keep the full unsigned range.
  tags.playCount = std::numeric_limits<std::uint64_t>::max();
  return tags;
}

// Only the title is set, so a round trip of this value also checks that every default survives
// storage.
SongTags titled(std::string title) {
  SongTags tags;
  tags.title = std::move(title);
  return tags;
}

// The tests do not rely on any order from loadSongs, so songs are sorted by path before comparing
// them with expected lists written in path order.
std::vector<StoredSong> sortedSongs(LibraryDatabase& library) {
  std::vector<StoredSong> songs = library.loadSongs();
  std::sort(songs.begin(), songs.end(),
            [](const StoredSong& a, const StoredSong& b) { return a.path < b.path; });
  return songs;
}

class LibraryDatabaseTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  fs::path path = folder / "library.sqlite";
};

TEST_F(LibraryDatabaseTest, SongsKeepEveryFieldAcrossReopening) {
  // The entries cover full tags against defaults, a zero and a negative stamp part, each media
  // type used here, and a path with escaped non-ASCII bytes and both kinds of quote.
  const std::vector<StoredSong> expected = {
      {"/music/a/full.flac",
       {123'456'789, 1'700'000'000'123'456'789},
       fullTags(),
       MediaType::Podcast},
      {"/music/b/bare.mp3", {0, -5}, SongTags{}, MediaType::Music},
      {"/music/c/\xC3\xA9t\xC3\xA9 \xE2\x80\x94 'quoted' \"x\".m4b",
       {1, 2},
       titled("Book"),
       MediaType::AudioBook},
  };
  {
    // This handle lives in its own block and is destroyed before the reopen below, so the final
    // read comes through a separate handle.
    LibraryDatabase library = LibraryDatabase::open(path);
    EXPECT_FALSE(library.damage());
    LibraryWriteBatch batch = library.beginBatch();
    for (const StoredSong& song : expected)
      batch.putSong(song.path, song.stamp, song.tags, song.mediaType);
    batch.commit();
  }
  LibraryDatabase library = LibraryDatabase::open(path);
  EXPECT_EQ(sortedSongs(library), expected);
}

TEST_F(LibraryDatabaseTest, StampsFailuresAndRemovalsDriveTheIncrementalScan) {
  LibraryDatabase library = LibraryDatabase::open(path);
  const FileStamp a{100, 1}, b{200, 2}, c{300, 3}, bChanged{201, 9};
  {
    LibraryWriteBatch batch = library.beginBatch();
    batch.putSong("/m/a.mp3", a, titled("A"), MediaType::Music);
    batch.putSong("/m/b.mp3", b, titled("B"), MediaType::Music);
    batch.putFailure("/m/c.mp3", c, "not an audio file", Date(50));
    batch.commit();
  }
  EXPECT_EQ(library.fileStamps(),
            (Stamps{{"/m/a.mp3", {a, false}}, {"/m/b.mp3", {b, false}}, {"/m/c.mp3", {c, true}}}));
  EXPECT_EQ(library.loadFailures(),
            (std::vector<ScanFailure>{{"/m/c.mp3", c, "not an audio file", Date(50)}}));
  {
    // b got damaged, c got repaired, a went away.
    LibraryWriteBatch batch = library.beginBatch();
    // A path that was a song becomes a failure, and c.mp3 goes the other way; each path still
    // appears only once in fileStamps.
    batch.putFailure("/m/b.mp3", bChanged, "truncated frame", Date(60));
    batch.putSong("/m/c.mp3", c, titled("C"), MediaType::Music);
    const std::vector<std::string> gone = {"/m/a.mp3", "/m/never-known.mp3"};
    // A path the database never knew is in the list, and the call must not throw for it.
    batch.removePaths(gone);
    batch.commit();
  }
  EXPECT_EQ(library.fileStamps(),
            (Stamps{{"/m/b.mp3", {bChanged, true}}, {"/m/c.mp3", {c, false}}}));
  const std::vector<StoredSong> songs = library.loadSongs();
  ASSERT_EQ(songs.size(), 1U);
  EXPECT_EQ(songs[0].tags.title, "C");
  EXPECT_EQ(library.loadFailures(),
            (std::vector<ScanFailure>{{"/m/b.mp3", bChanged, "truncated frame", Date(60)}}));
  // Replacing a song keeps one row per path.
  {
    LibraryWriteBatch batch = library.beginBatch();
    batch.putSong("/m/c.mp3", c, titled("C, retagged"), MediaType::Music);
    batch.commit();
  }
  // Writing c.mp3 again replaces its row; the count stays 1 and the title is the new one.
  ASSERT_EQ(library.loadSongs().size(), 1U);
  EXPECT_EQ(library.loadSongs()[0].tags.title, "C, retagged");
}

TEST_F(LibraryDatabaseTest, ABatchLeftWithoutCommitChangesNothing) {
  LibraryDatabase library = LibraryDatabase::open(path);
  {
    LibraryWriteBatch batch = library.beginBatch();
    batch.putSong("/m/kept.mp3", {1, 1}, titled("Kept"), MediaType::Music);
    batch.commit();
  }
  {
    LibraryWriteBatch batch = library.beginBatch();
    batch.putSong("/m/new.mp3", {2, 2}, titled("New"), MediaType::Music);
    // The date argument is omitted here.
    batch.putFailure("/m/bad.mp3", {3, 3}, "bad");
    const std::vector<std::string> gone = {"/m/kept.mp3"};
    batch.removePaths(gone);
    // One batch at a time.
    EXPECT_THROW(library.beginBatch(), sqlite::SqliteError);
  }
  // The batch was destroyed without commit, so the put, the failure and even the removal of
  // kept.mp3 are all undone.
  EXPECT_EQ(library.fileStamps(), (Stamps{{"/m/kept.mp3", {{1, 1}, false}}}));
  // The connection is free for the next batch.
  LibraryWriteBatch next = library.beginBatch();
  // A batch with no writes may still be committed.
  next.commit();
}

TEST_F(LibraryDatabaseTest, PlaylistsRoundTripInOrderAndAreReplacedWhole) {
  // The first id sets the top bit, which needs the full unsigned 64-bit range. The list also holds
  // a folder, a playlist with a parent path, repeated entries with and without titles, and an
  // empty playlist.
  const std::vector<StoredPlaylist> first = {
      {1ULL << 63 | 5, "/m/Road", "Road", "", true, {}},
      {42,
       "/m/Road/Drive.m3u8",
       "Drive",
       "/m/Road",
       false,
       {{"/m/b.mp3", "Bee"}, {"https://radio.example/stream", std::nullopt}, {"/m/b.mp3", {}}}},
      {7, "/m/Empty.m3u", "Empty", "", false, {}},
  };
  LibraryDatabase library = LibraryDatabase::open(path);
  library.replacePlaylists(first);
  EXPECT_EQ(library.loadPlaylists(), first);

  const std::vector<StoredPlaylist> second = {
      {7, "/m/Empty.m3u", "Not empty now", "", false, {{"/m/c.mp3", "Sea"}}},
  };
  library.replacePlaylists(second);
  // Reopening shows the replacement went through to the file and dropped the two playlists that
  // second lacks.
  EXPECT_EQ(LibraryDatabase::open(path).loadPlaylists(), second);

  // A duplicate id fails the whole replacement.
  const std::vector<StoredPlaylist> clashing = {first[1], first[1]};
  EXPECT_THROW(library.replacePlaylists(clashing), sqlite::SqliteError);
  // The failed replacement left the previous set untouched.
  EXPECT_EQ(library.loadPlaylists(), second);
}

TEST_F(LibraryDatabaseTest, ADamagedIndexIsReplacedByAnEmptyOne) {
  // 4096 bytes of 'x' do not form a SQLite file, so open must treat the file as damaged.
  testsupport::writeFile(path, std::string(4096, 'x'));
  // Captures the warnings logged while the damaged file is handled, so they are not printed.
  platform::testing::LogCapture log;
  LibraryDatabase library = LibraryDatabase::open(path);
  ASSERT_TRUE(library.damage().has_value());
  // The moved file still holds the original bytes, so nothing was lost by the replacement.
  EXPECT_EQ(testsupport::readFile(library.damage()->movedTo), std::string(4096, 'x'));
  EXPECT_TRUE(library.fileStamps().empty());
  LibraryWriteBatch batch = library.beginBatch();
  batch.putSong("/m/a.mp3", {1, 1}, titled("A"), MediaType::Music);
  batch.commit();
  EXPECT_EQ(library.loadSongs().size(), 1U);
}

// The child commits one batch, then dies by SIGKILL halfway through a second batch that is
// big enough to have spilled into the WAL. The parent must find exactly the first batch.
TEST_F(LibraryDatabaseTest, AKilledScanLeavesEveryCommittedBatchAndNothingElse) {
  constexpr int kFirstBatch = 300;
  // 3000 songs with 4000-byte lyrics come to about 12 MB, well past the 4,000,000-byte WAL size
  // the parent checks.
  constexpr int kSecondBatch = 3000;
  // The pipe makes the parent wait until the child has written the whole second batch before it
  // checks the WAL and kills the child.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    LibraryDatabase library = LibraryDatabase::open(path);
    {
      LibraryWriteBatch batch = library.beginBatch();
      for (int i = 0; i < kFirstBatch; ++i)
        batch.putSong("/m/first/" + std::to_string(i), {1, i}, titled("first"), MediaType::Music);
      batch.commit();
    }
    LibraryWriteBatch batch = library.beginBatch();
    SongTags big = titled("second");
    big.lyrics = std::string(4000, 'w');
    for (int i = 0; i < kSecondBatch; ++i)
      batch.putSong("/m/second/" + std::to_string(i), {2, i}, big, MediaType::Music);
    // This overwrites a first-batch path, so a leaked uncommitted change would show up as a
    // changed stamp or as a failure.
    batch.putFailure("/m/first/0", {9, 9}, "replaced in the lost batch");
    const char signal = 1;
    [[maybe_unused]] auto written = write(ready[1], &signal, 1);
    pause();  // killed here, with the batch open
    // _exit skips the forked copy's destructors and atexit handlers.
    _exit(0);
  }
  close(ready[1]);
  char signal = 0;
  // Blocks until the child's single byte arrives, which means its second batch is open and
  // written.
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  close(ready[0]);
  // The uncommitted batch reached the WAL file, so recovery really has something to undo.
  EXPECT_GT(fs::file_size(path.string() + "-wal"), 4'000'000U);
  // SIGKILL gives the child no chance to roll back, commit or close the database.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Confirms the child died from the signal and did not exit on its own.
  ASSERT_TRUE(WIFSIGNALED(status));

  LibraryDatabase library = LibraryDatabase::open(path);
  EXPECT_FALSE(library.damage());
  const Stamps stamps = library.fileStamps();
  // Exactly the 300 committed songs: none of the 3000 from the lost batch.
  EXPECT_EQ(stamps.size(), static_cast<std::size_t>(kFirstBatch));
  for (const auto& [songPath, entry] : stamps) {
    EXPECT_TRUE(songPath.starts_with("/m/first/")) << songPath;
    EXPECT_FALSE(entry.failed) << songPath;
  }
  // The stamp {1, 0} from the first batch, not {9, 9} from the failure written in the lost batch.
  EXPECT_EQ(stamps.at("/m/first/0").stamp, (FileStamp{1, 0}));
  EXPECT_TRUE(library.loadFailures().empty());
}

}  // namespace
}  // namespace platform::media
