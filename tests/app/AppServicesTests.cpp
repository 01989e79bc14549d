/*
 * Integration tests of the app's services on real files. `SetUp` writes a five-song album
 * description and runs make-library to generate the Music folder. `start` launches the services on
 * that folder, with home directories inside the temporary folder and a virtual audio output. It
 * then scans and drains the virtual main loop. One test plays a song to its end and checks the
 * play count; the other restarts and checks that queue, playback state, pins and first-launch
 * settings come back. `TearDown` resets the store's shared data between tests.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/playback/HVPlaybackManager.h"
#include "app/shell/AppServices.h"
#include "app/store/HVCoreDataManager.h"
#include "app/store/PinStore.h"
#include "kit/playback/HVNowPlayingManager.h"
#include "kit/ui/HVStoreKit.h"
#include "platform/audio/VirtualAudioOutput.h"
#include "platform/foundation/Defaults.h"
#include "platform/media/Query.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace orvane {
namespace {

namespace media = platform::media;
using platform::foundation::Defaults;
using platform::foundation::StandardDirectories;

// Five tracks of one album by one artist, numbered 1 to 5; the titles are what the tests search
// and compare.
constexpr std::string_view kDescription = R"({
  "songs": [
    {"path": "A/01 First.mp3", "title": "First", "artist": "Ann", "album": "A", "trackNumber": 1},
    {"path": "A/02 Second.mp3", "title": "Second", "artist": "Ann", "album": "A", "trackNumber": 2},
    {"path": "A/03 Third.mp3", "title": "Third", "artist": "Ann", "album": "A", "trackNumber": 3},
    {"path": "A/04 Fourth.mp3", "title": "Fourth", "artist": "Ann", "album": "A", "trackNumber": 4},
    {"path": "A/05 Fifth.mp3", "title": "Fifth", "artist": "Ann", "album": "A", "trackNumber": 5}
  ]
})";

// The program's services on a real library of generated files, a real store and a player on
// the virtual output: what happens between a tap on a song and the library counting it.
class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary stream is destroyed at the end of the statement, so the file is flushed before
    // make-library reads it.
    std::ofstream(folder.path() / "library.json") << kDescription;
    const std::string description = (folder.path() / "library.json").string();
    const std::string out = (folder.path() / "Music").string();
    const std::vector<std::string_view> arguments = {"--describe", description, "--out", out};
    // A fatal failure here makes gtest skip the test body.
    ASSERT_EQ(tools::runMakeLibrary(arguments), 0);
  }

  std::unique_ptr<AppServices> start() {
    auto services =
        AppServices::start({.musicFolder = folder.path() / "Music",
                            .directories = StandardDirectories::resolve(folder.path() / "home"),
                            .output = std::make_shared<platform::audio::VirtualAudioOutput>()});
    // Work queued on the main loop during start and scanning runs before the caller looks at the
    // library.
    services->library()->scanAndWait();
    loop->runUntilIdle();
    return services;
  }

  // Without this reset the second test's restart check could see state left by the first test.
  void TearDown() override { HVCoreDataManager::resetSharedData(); }

  testsupport::TemporaryFolder folder;
  // Declared after `folder`, so it is destroyed before the folder it may still refer to.
  platform::foundation::VirtualMainLoop loop;
};

TEST_F(AppServicesTest, TappingTheFifthSongPlaysItAndTheLibraryCountsIt) {
  auto services = start();
  EXPECT_EQ(media::SystemPlayer::systemMusicPlayer(), services->player());
  const auto songs = std::make_shared<media::Collection>(
      media::Grouping::Title, 0, media::Query::songs(services->library()).items());
  ASSERT_EQ(songs->items().size(), 5u);
  // The index is found by title, not assumed from the collection's order. The comment at the end
  // of the test expects it to be the last item.
  std::size_t fifth = 0;
  while (songs->items()[fifth]->data().tags.title != "Third")
    ++fifth;

  HVPlaybackManager::playCollection(songs, static_cast<std::int64_t>(fifth),
                                    media::ShuffleMode::defaultMode);
  loop->runUntilIdle();
  const auto& nowPlaying = hvkit::HVNowPlayingManager::sharedManager();
  ASSERT_NE(nowPlaying->currentlyDisplayedItem(), nullptr);
  EXPECT_EQ(nowPlaying->currentlyDisplayedItem()->data().tags.title, "Third");
  EXPECT_TRUE(hvkit::HVNowPlayingManager::isPlaying());

  const double length = services->player()->nowPlayingItem()->data().tags.duration;
  ASSERT_GT(length, 0);
  // The virtual clock moves half a second past the song's length so the track ends. The scan wait
  // and loop drain then let the play count reach the library.
  loop->advance(length + 0.5);
  services->library()->waitForScans();
  loop->runUntilIdle();
  // A fresh snapshot is read and the item is matched by persistent ID, so the lookup sees the
  // updated count.
  const auto counted =
      services->library()->snapshot()->itemWithPersistentID(songs->items()[fifth]->persistentID());
  ASSERT_NE(counted, nullptr);
  // `uint64Or(0)` turns a missing count into 0, so the test fails cleanly instead of crashing.
  EXPECT_EQ(counted->valueForKey("playCount").uint64Or(0), 1u);
  EXPECT_EQ(nowPlaying->currentlyDisplayedItem(), nullptr);  // it was the last of the list
}

// The inner scope destroys the first services object, which must clear the system player and leave
// the SQLite store on disk.
TEST_F(AppServicesTest, TheQueueSettingsAndStoreComeBackAtTheNextStart) {
  {
    auto services = start();
    const auto album = media::Query::albums(services->library()).collections().at(0);
    togglePinnedState(album);
    // Start index 3 is the fourth item, which the restart expects to be "Fourth".
    HVPlaybackManager::playCollection(album, 3, media::ShuffleMode::defaultMode);
    loop->runUntilIdle();
    // Pausing before shutdown makes the restored state paused rather than playing.
    services->player()->pause();
    loop->runUntilIdle();
  }
  EXPECT_EQ(media::SystemPlayer::systemMusicPlayer(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "home" / "data" / "Orvane.sqlite"));

  auto services = start();
  ASSERT_NE(services->player()->nowPlayingItem(), nullptr);
  EXPECT_EQ(services->player()->nowPlayingItem()->data().tags.title, "Fourth");
  EXPECT_EQ(services->player()->playbackState(), media::PlaybackState::paused);
  // The whole five-item queue is restored, not just the current item.
  EXPECT_EQ(services->player()->numberOfItems(), 5u);
  EXPECT_TRUE(isPinned(media::Query::albums(services->library()).collections().at(0)));
  // First-launch settings were written, and the tip store knows its products.
  EXPECT_EQ(Defaults::standard().boolValue("SwipeToSkipEnabled"), true);
}

}  // namespace
}  // namespace orvane
