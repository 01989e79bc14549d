/*
 * Tests DemoLibrary::ensure and DemoLibrary::holdsMusic. ensure writes a demo music folder under
 * the data folder and returns its path. holdsMusic reports whether a folder contains, at any
 * depth, a file the library reads. The first test scans the written folder with a real
 * MediaLibrary on a virtual main loop and checks its contents, then calls ensure again to show
 * that existing files are left alone.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/shell/DemoLibrary.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/Query.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
namespace media = platform::media;

TEST(DemoLibrary, IsWrittenOnceAndHoldsSeveralAlbumsWithCoversAndLongerTunes) {
  testsupport::TemporaryFolder data;
  // The loop is created before the library opens and is run until idle after scanAndWait, so
  // main-loop work from the scan is done before the queries.
  platform::foundation::VirtualMainLoop loop;
  const fs::path folder = DemoLibrary::ensure(data.path());
  EXPECT_TRUE(DemoLibrary::holdsMusic(folder));

  auto library = media::MediaLibrary::open(
      {.musicFolder = folder, .dataFolder = data.path() / "index", .cacheFolder = data.path()});
  library->scanAndWait();
  loop->runUntilIdle();
  const auto songs = media::Query::songs(library).items();
  // The checks are minimums: at least 20 songs each lasting 10 or more seconds, 6 albums each with
  // artwork, 4 artists and 2 playlists.
  EXPECT_GE(songs.size(), 20u);
  for (const auto& song : songs)
    EXPECT_GE(song->data().tags.duration, 10) << song->data().path;
  const auto albums = media::Query::albums(library).collections();
  EXPECT_GE(albums.size(), 6u);
  for (const auto& album : albums)
    EXPECT_NE(album->representativeItem()->data().artwork, nullptr)
        << album->representativeItem()->data().tags.album;
  EXPECT_GE(media::Query::artists(library).collections().size(), 4u);
  EXPECT_GE(media::Query::playlists(library).collections().size(), 2u);

  // A second start keeps what is there, also what the user changed.
  const fs::path first = songs.front()->data().path;
  const auto written = fs::last_write_time(first);
  // Deleting a playlist before the second ensure shows that ensure does not rewrite the folder:
  // the file stays gone, the first song keeps its write time and the same path comes back.
  fs::remove(folder / "Playlists" / "Focus.m3u8");
  EXPECT_EQ(DemoLibrary::ensure(data.path()), folder);
  EXPECT_EQ(fs::last_write_time(first), written);
  EXPECT_FALSE(fs::exists(folder / "Playlists" / "Focus.m3u8"));
}

TEST(DemoLibrary, AWriteCutShortIsFinishedAtTheNextStart) {
  testsupport::TemporaryFolder data;
  // A subfolder holding only a four-byte RIFF file stands for a write that stopped partway; ensure
  // must still finish the library, shown by the Evening playlist being present.
  fs::create_directories(data.path() / "Demo Library" / "Half");
  testsupport::writeFile(data.path() / "Demo Library" / "Half" / "partial.wav", "RIFF");
  const fs::path folder = DemoLibrary::ensure(data.path());
  EXPECT_TRUE(fs::exists(folder / "Playlists" / "Evening.m3u8"));
}

TEST(DemoLibrary, MusicIsAnyFileTheLibraryReadsAtAnyDepth) {
  testsupport::TemporaryFolder folder;
  EXPECT_FALSE(DemoLibrary::holdsMusic(folder.path() / "missing"));
  EXPECT_FALSE(DemoLibrary::holdsMusic(folder.path()));
  testsupport::writeFile(folder.path() / "notes.txt", "not music");
  fs::create_directories(folder.path() / "a" / "b");
  testsupport::writeFile(folder.path() / "a" / "b" / "cover.jpg", "not music either");
  EXPECT_FALSE(DemoLibrary::holdsMusic(folder.path()));
  // Matching is by extension regardless of case, and even an empty file counts once it sits two
  // folders deep.
  testsupport::writeFile(folder.path() / "a" / "b" / "Song.FLAC", "");
  EXPECT_TRUE(DemoLibrary::holdsMusic(folder.path()));
}

}  // namespace
}  // namespace orvane
