/*
 * Runs MediaLibrary end to end over a music folder built by runMakeLibrary from the JSON
 * description: five songs, two playlists (one inside nested folders) and two damaged files. Each
 * test opens the library with data and cache folders under its temporary folder, scans, and checks
 * the snapshot, queries and stored state. Several tests destroy the library and open a new one on
 * the same folders to show what lasts across a restart. Notifications and the folder watcher's
 * delay go through VirtualMainLoop, whose runUntilIdle and advance let a test run pending
 * main-loop tasks and move its clock by hand.
 */
#include <filesystem>
#include <fstream>
#include <future>
#include <string_view>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/Query.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/foundation/Waiting.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using foundation::Value;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testsupport::TemporaryFolder;

// A small library: two albums in three formats, a compilation, a folder cover, a playlist
// folder with a missing entry and a stream, and two damaged files.
constexpr std::string_view kDescription = R"({
  "songs": [
    {"path": "Ann/First/01 Alpha.mp3", "title": "Alpha", "artist": "Ann", "album": "First",
     "albumArtist": "Ann", "trackNumber": 1, "discNumber": 1, "year": 1999, "cover": "#c04020",
     "rating": 4, "playCount": 7},
    {"path": "Ann/First/02 Beta.flac", "title": "Beta", "artist": "Ann", "album": "First",
     "albumArtist": "Ann", "trackNumber": 2, "discNumber": 1, "releaseDate": "1999-06-01",
     "cover": "#c04020"},
    {"path": "Ann/First/03 Gamma.m4a", "title": "Gamma", "artist": "Ann", "album": "First",
     "albumArtist": "Ann", "trackNumber": 1, "discNumber": 2, "genre": "Rock"},
    {"path": "Bob/Second/01 Delta.ogg", "title": "Delta", "artist": "Bob", "album": "Second",
     "cover": {"color": "#2040c0", "file": "folder.png"}},
    {"path": "Mix/01 Echo.mp3", "title": "Echo", "artist": "Cy", "album": "Hits",
     "albumArtist": "Various Artists", "compilation": true}
  ],
  "playlists": [
    {"path": "Playlists/Moods/Calm.m3u8",
     "entries": ["../../Ann/First/02 Beta.flac", "../../Gone/Missing.mp3",
                 {"location": "http://radio.invalid/live", "title": "Radio"}]},
    {"path": "Top.m3u", "entries": ["Bob/Second/01 Delta.ogg"]}
  ],
  "damaged": [
    {"path": "Unsorted/cut.flac", "kind": "truncated"},
    {"path": "Unsorted/empty.mp3", "kind": "empty"}
  ]
})";

class MediaLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unnamed std::ofstream is flushed and closed at the end of this statement, before the
    // tool reads the file.
    std::ofstream(folder / "library.json") << kDescription;
    const std::string description = (folder / "library.json").string();
    const std::string out = music.string();
    const std::vector<std::string_view> arguments = {"--describe", description, "--out", out};
    // A failed ASSERT in SetUp stops the test before its body runs, so no test runs without its
    // music folder.
    ASSERT_EQ(orvane::tools::runMakeLibrary(arguments), 0);
  }

  std::shared_ptr<MediaLibrary> open() {
    // Every open uses the same data and cache folders, so a second open after a restart finds what
    // the first one stored.
    return MediaLibrary::open({.musicFolder = music,
                               .dataFolder = folder / "data",
                               .cacheFolder = folder / "cache",
                               .batchSize = 2});
  }

  // A linear search by title; the titles in the description are unique. It returns nullptr when
  // the song is absent, which tests use to check removal.
  static ItemPtr song(const MediaLibrary& library, std::string_view title) {
    for (const auto& item : library.snapshot()->allItems()) {
      if (item->data().tags.title == title) return item;
    }
    return nullptr;
  }

  TemporaryFolder folder;
  fs::path music = folder / "Music";
  foundation::VirtualMainLoop main;
};

TEST_F(MediaLibraryTest, FirstScanIndexesSongsAndRecordsDamagedFiles) {
  const auto library = open();
  // Before any scan the snapshot is empty, even though the music folder is full.
  EXPECT_TRUE(library->snapshot()->allItems().empty());
  int changes = 0;
  auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
      MediaLibrary::kDidChangeNotification, [&](const auto&) { ++changes; });

  // Five added songs, and two failures: cut.flac and empty.mp3.
  const ScanReport report = library->scanAndWait();
  EXPECT_EQ(report.added, 5U);
  EXPECT_EQ(report.failures.size(), 2U);
  for (const auto& failure : report.failures)
    EXPECT_FALSE(failure.reason.empty());
  main->runUntilIdle();
  EXPECT_EQ(changes, 1);  // the notification arrives on the main loop
  foundation::NotificationCenter::defaultCenter().removeObserver(observer);

  const auto snapshot = library->snapshot();
  EXPECT_EQ(snapshot->libraryItemCount(), 5U);
  const auto alpha = song(*library, "Alpha");
  ASSERT_NE(alpha, nullptr);
  EXPECT_NE(alpha->persistentID(), 0U);
  EXPECT_EQ(alpha->valueForKey("albumTitle"), Value("First"));
  // The tags' rating and play count are taken the first time the file is seen.
  EXPECT_EQ(alpha->valueForKey("rating"), Value(std::uint64_t{4}));
  EXPECT_EQ(alpha->valueForKey("playCount"), Value(std::uint64_t{7}));
  // On a library's first scan a song is dated by its file.
  const auto modified = fs::last_write_time(music / "Ann/First/01 Alpha.mp3");
  // Converts the file_clock time to system-clock seconds since 1970 so it can be compared with
  // dateAdded; the test allows one second of difference.
  const double fileSeconds =
      std::chrono::duration<double>(std::chrono::file_clock::to_sys(modified).time_since_epoch())
          .count();
  EXPECT_NEAR(alpha->data().dateAdded.timeIntervalSince1970(), fileSeconds, 1.0);
  EXPECT_TRUE(alpha->valueForKey("assetURL").stringValue().starts_with("file:///"));

  // Album order by disc and track; the compilation stays one album.
  auto albums = Query::albums(library);
  const auto collections = albums.collections();
  // First, Second and Hits; Echo's compilation counts as one album.
  ASSERT_EQ(collections.size(), 3U);
  std::vector<std::string> first;
  for (const auto& item : collections[0]->items())
    first.push_back(item->data().tags.title);
  // Sorting is by disc, then track: Alpha (disc 1, track 1), Beta (disc 1, track 2), then Gamma
  // (disc 2, track 1), even though Gamma's track number is lower than Beta's.
  EXPECT_THAT(first, ElementsAre("Alpha", "Beta", "Gamma"));
}

TEST_F(MediaLibraryTest, RescansAreIncrementalAndIdentitiesLast) {
  std::uint64_t alphaID = 0;
  {
    const auto library = open();
    library->scanAndWait();
    alphaID = song(*library, "Alpha")->persistentID();
    const auto before = library->snapshot();
    const ScanReport again = library->scanAndWait();
    // A second scan over unchanged files adds and updates nothing.
    EXPECT_EQ(again.added + again.updated, 0U);
    EXPECT_FALSE(again.playlistsChanged);
    EXPECT_EQ(library->snapshot(), before);  // nothing changed: the same state, no reload
    EXPECT_EQ(again.unchanged, 7U);          // five songs and the two damaged files
    EXPECT_EQ(song(*library, "Alpha")->persistentID(), alphaID);
  }
  // Removing a file forgets it; putting it back brings the same song back, read afresh.
  const fs::path alpha = music / "Ann/First/01 Alpha.mp3";
  const fs::path aside = folder / "alpha.mp3";
  // The file is moved out of the music folder so the next scan finds it gone, and it is kept aside
  // so it can come back unchanged.
  fs::rename(alpha, aside);
  const auto library = open();  // a restart
  // Before any scan, the restarted library's snapshot comes from the database and still holds
  // Alpha with its old ID.
  EXPECT_EQ(song(*library, "Alpha")->persistentID(), alphaID);
  EXPECT_EQ(library->scanAndWait().removed, 1U);
  EXPECT_EQ(song(*library, "Alpha"), nullptr);
  fs::rename(aside, alpha);
  // It counts as added, not updated, because the removal made the library forget the file.
  EXPECT_EQ(library->scanAndWait().added, 1U);
  ASSERT_NE(song(*library, "Alpha"), nullptr);
  // The song gets its old ID back, so its identity outlasts its entry in the library.
  EXPECT_EQ(song(*library, "Alpha")->persistentID(), alphaID);
  EXPECT_EQ(library->snapshot()->libraryItemCount(), 5U);
}

TEST_F(MediaLibraryTest, WritesReachTheDatabaseAndSurviveARestart) {
  {
    const auto library = open();
    library->scanAndWait();
    const auto beta = song(*library, "Beta");
    const auto& writable = beta;
    EXPECT_TRUE(writable->setValue(Value(2U), "likedState"));
    EXPECT_TRUE(writable->setValue(Value(3U), "rating"));
    // A rating of 9 is refused while 3 above was accepted.
    EXPECT_FALSE(writable->setValue(Value(9U), "rating"));
    // Tags such as the title cannot be written through setValue.
    EXPECT_FALSE(writable->setValue(Value("x"), "title"));
    EXPECT_TRUE(library->recordPlay(*beta, foundation::Date(1000)));
    EXPECT_TRUE(library->recordSkip(*beta, foundation::Date(2000)));
    // A new state's copy of the song shows the same values at once.
    const auto before = library->snapshot();
    library->reloadInBackground();
    library->waitForScans();
    // The reload must give a new snapshot, so the check below reads a fresh copy of the song and
    // not the one written to.
    ASSERT_NE(library->snapshot(), before);
    EXPECT_EQ(song(*library, "Beta")->valueForKey("likedState"), Value(std::uint64_t{2}));
  }
  // Closed cleanly: the next open may skip both files' checks, and uses the marks up.
  const std::vector<fs::path> marks = {folder / "data" / "library.sqlite-clean",
                                       folder / "data" / "userdata.sqlite-clean"};
  // The library was destroyed at the end of the block, and the clean close left a mark beside each
  // database file.
  for (const auto& mark : marks)
    EXPECT_TRUE(fs::exists(mark)) << mark;
  const auto library = open();
  // Opening consumes the marks, so a crash before the next clean close leaves none.
  for (const auto& mark : marks)
    EXPECT_FALSE(fs::exists(mark)) << mark;
  const auto beta = song(*library, "Beta");
  EXPECT_EQ(beta->valueForKey("likedState"), Value(std::uint64_t{2}));
  EXPECT_EQ(beta->valueForKey("rating"), Value(std::uint64_t{3}));
  // Beta's tags carry no play count, so 1 is the play recorded above.
  EXPECT_EQ(beta->valueForKey("playCount"), Value(std::uint64_t{1}));
  EXPECT_EQ(beta->valueForKey("lastPlayedDate"), Value(foundation::Date(1000)));
  EXPECT_EQ(beta->valueForKey("skipCount"), Value(std::uint64_t{1}));
}

TEST_F(MediaLibraryTest, PlaylistFilesAndFoldersAreImported) {
  const auto library = open();
  const ScanReport report = library->scanAndWait();
  // Only Gone/Missing.mp3 is a problem; the stream entry is accepted.
  EXPECT_EQ(report.playlistProblems.size(), 1U);  // the missing entry
  auto query = Query::playlists(library);
  std::map<std::string, CollectionPtr> byName;
  for (const auto& playlist : query.collections()) {
    byName[playlist->valueForKey("name").stringValue()] = playlist;
  }
  // The folders Playlists and Moods become folder playlists beside the Calm and Top files.
  ASSERT_THAT(byName, ::testing::SizeIs(4));  // Playlists, Moods, Calm, Top
  const auto& calm = byName.at("Calm");
  // Calm lists three entries but holds two: the missing file is dropped and the stream is kept.
  ASSERT_EQ(calm->count(), 2U);
  EXPECT_EQ(calm->items()[0]->data().tags.title, "Beta");
  EXPECT_TRUE(calm->items()[1]->data().isCloudItem);
  EXPECT_EQ(calm->valueForKey("parentPersistentID"),
            byName.at("Moods")->valueForKey("persistentID"));
  EXPECT_EQ(byName.at("Moods")->valueForKey("isFolder"), Value(true));
  // Moods itself lists nothing, so its two songs are Calm's.
  EXPECT_EQ(byName.at("Moods")->count(), 2U);  // a folder holds its playlists' songs
  // Top.m3u sits at the top of the music folder, so it has no parent and its parent ID is 0.
  EXPECT_EQ(byName.at("Top")->valueForKey("parentPersistentID"), Value(std::uint64_t{0}));

  // Playlists keep their IDs across scans.
  const auto calmID = calm->persistentID();
  library->scanAndWait();
  auto again = Query::playlists(library);
  again.addFilterPredicate(PropertyPredicate::equalTo("name", Value("Calm")));
  ASSERT_EQ(again.collections().size(), 1U);
  EXPECT_EQ(again.collections()[0]->persistentID(), calmID);
}

TEST_F(MediaLibraryTest, CoversAreDecodedScaledAndKept) {
  const auto library = open();
  library->scanAndWait();
  const auto alpha = song(*library, "Alpha");  // embedded cover
  ASSERT_NE(alpha->artwork(), nullptr);
  // No image is on disk yet, because nothing has been asked for.
  EXPECT_FALSE(alpha->artwork()->bestImageFromDisk());
  const auto image = alpha->artwork()->imageWithSize({50, 50}, 2.0);
  ASSERT_TRUE(image);
  // 50 points at scale 2.0 give 100 pixels on the longer side.
  EXPECT_EQ(std::max(image->pixelWidth(), image->pixelHeight()), 100);
  // Away from the lighter band across the middle of the generated covers.
  const auto pixel = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 8);
  // Alpha's generated cover is #c04020; the tolerance of 8 leaves room for compression and
  // scaling.
  EXPECT_NEAR(pixel.red, 0xc0, 8);
  EXPECT_NEAR(pixel.blue, 0x20, 8);
  // Once decoded, the scaled image is kept on disk.
  EXPECT_TRUE(alpha->artwork()->bestImageFromDisk());

  const auto delta = song(*library, "Delta");  // folder.png beside it
  const auto folderCover = delta->artwork()->imageWithSize({10, 10}, 1.0);
  ASSERT_TRUE(folderCover);
  // Delta's folder.png is #2040c0; the pixel at (5, 1) lies near the top, away from the middle
  // band.
  EXPECT_NEAR(folderCover->pixelAt(5, 1).blue, 0xc0, 8);
  // Echo has neither an embedded cover nor a folder image.
  EXPECT_FALSE(song(*library, "Echo")->artwork()->imageWithSize({10, 10}));  // none
}

TEST_F(MediaLibraryTest, ItemsOutsideTheLibrary) {
  const auto library = open();
  library->scanAndWait();
  // An empty string, an ftp URL and a file that does not exist all give nullptr.
  EXPECT_EQ(library->outsideItem(""), nullptr);
  EXPECT_EQ(library->outsideItem("ftp://example.invalid/a.mp3"), nullptr);
  EXPECT_EQ(library->outsideItem((folder / "nothing.mp3").string()), nullptr);
  // A library file given by path is the library's song.
  EXPECT_TRUE(library->outsideItem((music / "Ann/First/01 Alpha.mp3").string())
                  ->isEqual(*song(*library, "Alpha")));

  const auto stream = library->outsideItem("https://radio.invalid/live");
  ASSERT_NE(stream, nullptr);
  // A stream outside the library has persistent ID 0.
  EXPECT_EQ(stream->persistentID(), 0U);
  EXPECT_TRUE(stream->data().isCloudItem);
  // Outside items accept user values such as likedState.
  EXPECT_TRUE(stream->setValue(Value(2U), "likedState"));
  // Known to the user database from now on: favourites list it once the library reloaded.
  library->waitForScans();
  auto favourites = Query::songs(library);
  // Without this, the query would leave out items outside the library such as the stream.
  favourites.setShouldIncludeNonLibraryEntities(true);
  favourites.addFilterPredicate(PropertyPredicate::equalTo("likedState", Value(2U)));
  ASSERT_EQ(favourites.items().size(), 1U);
  EXPECT_TRUE(favourites.items()[0]->isEqual(*stream));
}

TEST_F(MediaLibraryTest, PlaylistsMadeInTheProgramTakeSongsAndLast) {
  std::uint64_t id = 0;
  {
    const auto library = open();
    library->scanAndWait();
    // createPlaylist answers through a callback, so the promise carries the playlist and the error
    // text back, and get blocks until the callback has run.
    std::promise<std::pair<PlaylistPtr, std::string>> answer;
    library->createPlaylist("Road/Trip", [&](PlaylistPtr playlist, const std::string& error) {
      answer.set_value({std::move(playlist), error});
    });
    auto [playlist, error] = answer.get_future().get();
    ASSERT_NE(playlist, nullptr) << error;
    EXPECT_TRUE(playlist->data().cloudGlobalID.starts_with("pl.u-"));
    EXPECT_TRUE(playlist->isEditable());
    // The slash stays part of the name; no folder is made from it.
    EXPECT_EQ(playlist->name(), "Road/Trip");
    EXPECT_EQ(playlist->count(), 0U);
    id = playlist->persistentID();

    EXPECT_TRUE(
        library->addItemsToPlaylist(*playlist, {song(*library, "Beta"), song(*library, "Alpha")}));
    // Adding Beta again gives three entries in the order Beta, Alpha, Beta.
    EXPECT_TRUE(library->addItemsToPlaylist(*playlist, {song(*library, "Beta")}));
    // Waits for the write and the reload that follows it, so the snapshot below holds the new
    // entries.
    library->waitForScans();
    const auto updated = library->snapshot()->playlistWithPersistentID(id);
    ASSERT_NE(updated, nullptr);
    ASSERT_EQ(updated->count(), 3U);  // a song may appear twice
    EXPECT_EQ(updated->items()[1]->data().tags.title, "Alpha");

    // Imported playlists cannot be changed.
    auto imported = Query::playlists(library);
    imported.addFilterPredicate(PropertyPredicate::equalTo("name", Value("Top")));
    // The playlists query gives collections, so the cast is needed to pass a Playlist to
    // addItemsToPlaylist.
    const auto top = std::dynamic_pointer_cast<const Playlist>(imported.collections().at(0));
    // Playlists imported from files are not editable, so adding to Top is refused.
    EXPECT_FALSE(library->addItemsToPlaylist(*top, {song(*library, "Beta")}));
  }
  const auto library = open();
  // After the restart, the playlist is found by the same ID with all three entries.
  const auto playlist = library->snapshot()->playlistWithPersistentID(id);
  ASSERT_NE(playlist, nullptr);
  EXPECT_EQ(playlist->count(), 3U);
  EXPECT_EQ(playlist->name(), "Road/Trip");
}

TEST_F(MediaLibraryTest, FilesFromOutsideAreCopiedInNeverReplacingOne) {
  const auto library = open();
  library->scanAndWait();
  const fs::path outside = folder / "Gift.mp3";
  fs::copy_file(music / "Ann/First/01 Alpha.mp3", outside);
  const auto first = library->addFileToLibrary(outside);
  const auto second = library->addFileToLibrary(outside);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, music / "Imported/Gift.mp3");
  // The second copy gets the name Gift 2.mp3 rather than overwriting the first.
  EXPECT_EQ(*second, music / "Imported/Gift 2.mp3");
  EXPECT_TRUE(fs::exists(outside));  // the original stays where it was
  // library.json is not an audio file, so it is refused.
  EXPECT_FALSE(library->addFileToLibrary(folder / "library.json"));
  library->waitForScans();
  // The five songs plus the two imported copies.
  EXPECT_EQ(library->snapshot()->libraryItemCount(), 7U);
}

TEST_F(MediaLibraryTest, ChangesInTheMusicFolderStartOneScanAfterTheyCalmDown) {
  const auto library = open();
  library->scanAndWait();
  main->runUntilIdle();
  int changes = 0;
  auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
      MediaLibrary::kDidChangeNotification, [&](const auto&) { ++changes; });
  // 2.0 seconds of quiet must pass after the last change before a scan starts.
  library->startWatching(2.0);
  ASSERT_TRUE(library->isWatching());

  fs::create_directories(music / "New");
  fs::copy_file(music / "Ann/First/01 Alpha.mp3", music / "New/Copy.mp3");
  // The watcher's thread hands the change to the main loop.
  const auto deadline = std::chrono::steady_clock::now() + foundation::kSafetyWait;
  // The watcher posts from its own thread, so the test polls until a task appears, bounded by
  // kSafetyWait.
  while (main->pendingTaskCount() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  main->runUntilIdle();
  // Only 1.0 of the 2.0 seconds has passed, so no scan has started yet.
  main->advance(1.0);
  library->waitForScans();
  main->runUntilIdle();
  EXPECT_EQ(changes, 0);  // still waiting for the changes to calm down
  // After 2.5 seconds in total the quiet period is over and one scan runs.
  main->advance(1.5);
  library->waitForScans();
  main->runUntilIdle();
  EXPECT_EQ(changes, 1);
  // The five songs plus New/Copy.mp3.
  EXPECT_EQ(library->snapshot()->libraryItemCount(), 6U);
  library->stopWatching();
  foundation::NotificationCenter::defaultCenter().removeObserver(observer);
}

}  // namespace
}  // namespace platform::media
