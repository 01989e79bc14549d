/*
 * Tests SystemPlayer with a MediaLibrary built on disk by the library generator. These tests cover
 * listening verdicts, and play and skip counts that are kept in the user database. They also cover
 * items outside the library, queue and mode state saved to a state file and restored by a later
 * player, damaged state files, and state that holds a location that is not UTF-8. Most tests use
 * SystemPlayerLibraryTest: SetUp generates and scans the library and looks up tunes A, B and C.
 * The last test plays a real generated file through MpvAudioOutput on a signalling main loop.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/MpvAudioOutput.h"
#include "platform/foundation/Date.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/PlayerListening.h"
#include "platform/media/PlayerStateFile.h"
#include "tests/platform/audio/SignallingMainLoop.h"
#include "tests/platform/media/LogCapture.h"
#include "tests/platform/media/SystemPlayerFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::TemporaryFolder;

// Three 20-second tunes and a one-second song, written by the library generator.
constexpr std::string_view kDescription = R"({
  "songs": [
    {"path": "Tunes/A.wav", "title": "A", "album": "Tunes", "duration": 20},
    {"path": "Tunes/B.wav", "title": "B", "album": "Tunes", "duration": 20},
    {"path": "Tunes/C.wav", "title": "C", "album": "Tunes", "duration": 20},
    {"path": "Short.mp3", "title": "Short"}
  ]
})";

// Returns nullptr if the generator fails; otherwise returns a library that has already been
// scanned.
std::shared_ptr<MediaLibrary> makeLibrary(const TemporaryFolder& folder) {
  // The unnamed ofstream is destroyed at the end of this statement, so the file is flushed and
  // closed before the generator reads it.
  std::ofstream(folder / "library.json") << kDescription;
  const std::string description = (folder / "library.json").string();
  const std::string out = (folder / "Music").string();
  const std::vector<std::string_view> arguments = {"--describe", description, "--out", out};
  if (orvane::tools::runMakeLibrary(arguments) != 0) return nullptr;
  auto library = MediaLibrary::open({.musicFolder = folder / "Music",
                                     .dataFolder = folder / "data",
                                     .cacheFolder = folder / "cache"});
  library->scanAndWait();
  return library;
}

// Linear search over the current snapshot. Returns the first item with that exact title, or
// nullptr.
ItemPtr songTitled(const MediaLibrary& library, std::string_view title) {
  for (const auto& item : library.snapshot()->allItems()) {
    if (item->data().tags.title == title) return item;
  }
  return nullptr;
}

class SystemPlayerLibraryTest : public testing::SystemPlayerTest {
 protected:
  void SetUp() override {
    library = makeLibrary(folder);
    ASSERT_NE(library, nullptr);
    for (const char* title : {"A", "B", "C"}) {
      tunes.push_back(songTitled(*library, title));
      ASSERT_NE(tunes.back(), nullptr);
      // Listening tests below measure against 20-second tunes, so a tune whose read length differs
      // by more than 0.1 second stops the test here.
      ASSERT_NEAR(tunes.back()->data().tags.duration, 20.0, 0.1);
    }
  }

  std::shared_ptr<SystemPlayer> makeLibraryPlayer() {
    // Unlike makePlayer alone, this player is given the state file, so it saves and restores its
    // queue there.
    return makePlayer({.library = library, .stateFile = stateFile});
  }

  // folder is declared before stateFile on purpose: members are initialised in declaration order,
  // and stateFile is built from folder.
  TemporaryFolder folder{"orvane-player"};
  fs::path stateFile = folder / "state" / "player.json";
  std::shared_ptr<MediaLibrary> library;
  std::vector<ItemPtr> tunes;
};

TEST(PlayerListeningTest, VerdictsFollowTheTimeHeard) {
  struct Case {
    double heard;
    double duration;
    ListeningVerdict verdict;
  };
  // Expected thresholds: up to 2 seconds counts as nothing, from 2.5 as a skip, and half the
  // length counts as a play. For example, 10 of 20 and 1.5 of 3 are plays. For a long song 240
  // seconds is enough, so 240 of 600 is a play while 239 is a skip. With an unknown length (0),
  // only the 240-second rule applies.
  for (const Case c : {
           Case{0, 20, ListeningVerdict::none},
           Case{2, 20, ListeningVerdict::none},
           Case{2.5, 20, ListeningVerdict::skip},
           Case{9.9, 20, ListeningVerdict::skip},
           Case{10, 20, ListeningVerdict::play},
           Case{1.5, 3, ListeningVerdict::play},  // half of a short song
           Case{239, 600, ListeningVerdict::skip},
           Case{240, 600, ListeningVerdict::play},  // four minutes of a long one
           Case{240, 0, ListeningVerdict::play},    // unknown length
           Case{100, 0, ListeningVerdict::skip},
       }) {
    SCOPED_TRACE(::testing::Message() << c.heard << " of " << c.duration);
    EXPECT_EQ(PlayerListening::verdict(c.heard, c.duration), c.verdict);
  }
  // Worked trace: 10 to 15 adds 5, and resuming at 0 and asking at 4 gives 5 + 4 = 9. Suspending
  // at 3 gives 5 + 3 = 8. Resuming at 50 and suspending at 40 adds nothing, and heardAt while
  // suspended ignores its argument, so the total stays 8.
  PlayerListening listening;
  listening.begin();
  listening.resume(10);
  listening.suspend(15);
  listening.resume(0);  // heard again from the start
  EXPECT_DOUBLE_EQ(listening.heardAt(4), 9.0);
  listening.suspend(3);  // a jump back is not negative listening
  listening.resume(50);
  listening.suspend(40);
  EXPECT_DOUBLE_EQ(listening.heardAt(0), 8.0);
}

// Each case plays tune A from the start, runs a script and then leaves A. It then checks how A's
// play and skip counts changed against the verdict thresholds tested above.
TEST_F(SystemPlayerLibraryTest, PlaysAndSkipsAreCountedByTimeHeard) {
  using Script = std::function<void(SystemPlayer&)>;
  struct Case {
    const char* name;
    Script listen;  // then the song is left by skipping, unless it ended
    int plays;
    int skips;
  };
  // The lambdas capture this reference to the fixture's virtual loop.
  auto& loop = *main;
  const std::vector<Case> cases = {
      {"half heard", [&](SystemPlayer&) { loop.advance(10.5); }, 1, 0},
      {"a few seconds", [&](SystemPlayer&) { loop.advance(5); }, 0, 1},
      {"two seconds", [&](SystemPlayer&) { loop.advance(2); }, 0, 0},
      {"to its end", [&](SystemPlayer&) { loop.advance(20.5); }, 1, 0},
      {"jumped past half",
       [&](SystemPlayer& p) {
         // The jump to 15 is position, not listening: only the 3 seconds heard afterwards count,
         // which is a skip.
         p.setCurrentPlaybackTime(15);
         loop.advance(3);
       },
       0, 1},
      {"fast forward is not listening",
       [&](SystemPlayer& p) {
         // The 2 seconds at rate 4 are not counted; only the 3 seconds at rate 1 count, which is a
         // skip.
         p.setCurrentPlaybackRate(4);
         loop.advance(2);
         p.setCurrentPlaybackRate(1);
         loop.advance(3);
       },
       0, 1},
      {"paused time is not listening",
       [&](SystemPlayer& p) {
         loop.advance(4);
         p.pause();
         loop.advance(100);
       },
       0, 1},
      {"heard in two stretches",
       [&](SystemPlayer& p) {
         loop.advance(6);
         // The two stretches of 6 seconds add up to 12 of 20, over half, so the result is one play
         // even though no single stretch reached half.
         p.skipToBeginning();
         loop.advance(6);
       },
       1, 0},
      {"stopped after half",
       [&](SystemPlayer& p) {
         loop.advance(11);
         // Stop leaves A as the current item, so the loop still skips it below. The expected
         // counts show that this skip adds nothing after the play.
         p.stop();
       },
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts are compared with their values before each case, since all cases share one library
    // and A's counts keep rising.
    const ItemPtr& a = tunes[0];
    const auto plays = a->user().playCount();
    const auto skips = a->user().skipCount();
    const auto before = foundation::Date::now();
    // A fresh player without a state file, so every case starts at A, position 0.
    auto player = makePlayer({.library = library});
    player->setQueueWithDescriptor(QueueDescriptor(tunes));
    player->play();
    c.listen(*player);
    // Only A is skipped. In the case that plays A to its end, B is already current and no skip is
    // made.
    if (now(*player) == "A") player->skipToNextItem();
    const auto after = foundation::Date::now();

    EXPECT_EQ(a->user().playCount(), plays + c.plays);
    EXPECT_EQ(a->user().skipCount(), skips + c.skips);
    if (c.plays > 0) {
      EXPECT_GE(a->user().lastPlayedDate(), before);
      EXPECT_LE(a->user().lastPlayedDate(), after);
    }
    if (c.skips > 0) {
      EXPECT_GE(a->user().lastSkippedDate(), before);
      EXPECT_LE(a->user().lastSkippedDate(), after);
    }
    // Nothing else was counted.
    EXPECT_EQ(tunes[1]->user().playCount() + tunes[1]->user().skipCount(), 0U);
  }
  // The counts are in the user database: a fresh library reads them.
  const auto plays = tunes[0]->user().playCount();
  // The first library is released before the same folders are opened again, so the counts must
  // come from what was written to disk.
  library.reset();
  auto reopened = MediaLibrary::open({.musicFolder = folder / "Music",
                                      .dataFolder = folder / "data",
                                      .cacheFolder = folder / "cache"});
  EXPECT_EQ(songTitled(*reopened, "A")->user().playCount(), plays);
}

TEST_F(SystemPlayerLibraryTest, ItemsOutsideTheLibraryPlayButAreNotCounted) {
  fs::create_directories(folder / "Elsewhere");
  fs::copy_file(folder / "Music" / "Tunes" / "A.wav", folder / "Elsewhere" / "Out.wav");
  // A copy of a library file in a folder outside Music, so it is the same audio but not a library
  // item.
  const ItemPtr outside = library->outsideItem((folder / "Elsewhere" / "Out.wav").string());
  ASSERT_NE(outside, nullptr);
  ASSERT_EQ(outside->persistentID(), 0U);

  auto player = makeLibraryPlayer();
  player->setQueueWithDescriptor(QueueDescriptor(std::vector<ItemPtr>{outside, tunes[1]}));
  player->play();
  // Its tags were read, so its length is known and it plays to its end.
  const double length = outside->valueForKey("playbackDuration").toDouble().value_or(0);
  ASSERT_GT(length, 0);
  // Advancing half a second past the length lets the item end by itself instead of by a skip.
  main->advance(length + 0.5);
  EXPECT_EQ(now(*player), "B");
  // The item was played to its end, yet its play count stays 0 because it has no library id.
  EXPECT_EQ(outside->user().playCount(), 0U);
  EXPECT_THAT(output->calls(), Contains(HasSubstr("Elsewhere/Out.wav")));
}

TEST_F(SystemPlayerLibraryTest, QueuePositionAndModesSurviveARestart) {
  fs::create_directories(folder / "Elsewhere");
  fs::copy_file(folder / "Music" / "Short.mp3", folder / "Elsewhere" / "Out.mp3");
  const ItemPtr outside = library->outsideItem((folder / "Elsewhere" / "Out.mp3").string());
  ASSERT_NE(outside, nullptr);
  std::vector<std::string> order;
  {
    auto player = makeLibraryPlayer();
    auto items = tunes;
    items.push_back(outside);
    QueueDescriptor descriptor(items);
    // The queue starts at B while shuffle is set. The restored player below is expected at index 0
    // with B current.
    descriptor.setStartItem(tunes[1]);
    player->setQueueWithDescriptor(descriptor);
    player->setShuffleMode(ShuffleMode::songs);
    player->setRepeatMode(RepeatMode::all);
    player->play();
    main->advance(7);
    player->pause();
    // Lets pending main-loop work run after the pause, before the order is read and the player is
    // destroyed.
    main->runUntilIdle();
    order = playOrder(*player);
  }
  const auto plays = tunes[1]->user().playCount();

  auto player = makeLibraryPlayer();
  EXPECT_EQ(player->playbackState(), PlaybackState::paused);
  EXPECT_EQ(now(*player), "B");
  EXPECT_EQ(player->indexOfNowPlayingItem(), 0U);
  EXPECT_EQ(playOrder(*player), order);
  EXPECT_EQ(player->shuffleMode(), ShuffleMode::songs);
  EXPECT_EQ(player->repeatMode(), RepeatMode::all);
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 7.0);
  // Restoring leaves the output empty; the item is opened only by play().
  EXPECT_FALSE(output->currentEntry().has_value());  // nothing opened until asked

  // It plays on from there, and the time heard before the restart still counts.
  player->play();
  // The output is expected to open the item at the restored 7 seconds.
  EXPECT_DOUBLE_EQ(output->position(), 7.0);
  main->advance(4);
  player->skipToNextItem();
  // 7 seconds before the restart plus 4 after make 11 of 20, over half, so the skip counts as a
  // play. The 4 seconds alone would be a skip.
  EXPECT_EQ(tunes[1]->user().playCount(), plays + 1);
}

TEST_F(SystemPlayerLibraryTest, ChangesAreSavedAsTheyHappen) {
  struct Case {
    const char* name;
    std::function<void(SystemPlayer&)> change;
    bool runLoop;  // false: the player goes before the next turn
    const char* now;
    RepeatMode repeat;
  };
  auto& loop = *main;
  // In the first case 1 + 21 = 22 seconds pass, past A's 20, so B is current by ending, not by a
  // skip.
  const std::vector<Case> cases = {
      {"the next item by playing on", [&](SystemPlayer&) { loop.advance(21); }, true, "B",
       RepeatMode::none},
      {"a skip", [](SystemPlayer& p) { p.skipToNextItem(); }, true, "B", RepeatMode::none},
      {"a mode", [](SystemPlayer& p) { p.setRepeatMode(RepeatMode::one); }, true, "A",
       RepeatMode::one},
      {"a skip just before shutting down", [](SystemPlayer& p) { p.skipToNextItem(); }, false, "B",
       RepeatMode::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's file so each restored player reflects only its own case. A
    // missing file is not an error for std::filesystem::remove.
    std::filesystem::remove(stateFile);
    {
      auto player = makeLibraryPlayer();
      player->setQueueWithDescriptor(QueueDescriptor(tunes));
      player->play();
      loop.advance(1);
      c.change(*player);
      // Without a loop turn, the player is destroyed straight after the change, and the state must
      // still show it.
      if (c.runLoop) loop.runUntilIdle();
    }
    auto restored = makeLibraryPlayer();
    EXPECT_EQ(now(*restored), c.now);
    EXPECT_EQ(restored->repeatMode(), c.repeat);
    // Every restored player is paused, whatever state the previous player was in.
    EXPECT_EQ(restored->playbackState(), PlaybackState::paused);
  }
}

TEST_F(SystemPlayerLibraryTest, SongsThatAreGoneAreDroppedFromTheSavedQueue) {
  // Writes a tune's library id as decimal text for the JSON below.
  const auto id = [&](int i) { return std::to_string(tunes[i]->persistentID()); };
  // Play order: C, (unknown song), A, (missing file); the unknown song was playing.
  const std::string saved = R"({"version": 1, "entries": [{"id": )" + id(0) +
                            R"(}, {"id": 12345}, {"location": "/nowhere/gone.mp3"}, {"id": )" +
                            id(2) + R"(}], "order": [3, 1, 0, 2], "current": 1,
      "position": 12, "heard": 3, "shuffleMode": 2, "repeatMode": 1})";
  fs::create_directories(stateFile.parent_path());
  testsupport::writeFile(stateFile, saved);

  // Entries are A, an unknown id, a missing file and C, and the order 3, 1, 0, 2 plays them as C,
  // unknown, A, gone. current 1 points at the unknown song. After loading, only C and A remain,
  // and current moves on to A. The saved 12 seconds belonged to the dropped song, so the position
  // is 0.
  auto player = makeLibraryPlayer();
  EXPECT_THAT(playOrder(*player), ElementsAre("C", "A"));
  EXPECT_EQ(now(*player), "A");  // the next one still there
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0.0);
  EXPECT_EQ(player->playbackState(), PlaybackState::paused);
}

TEST_F(SystemPlayerLibraryTest, ADamagedStateFileIsSetAsideNotLost) {
  // The cases are not JSON, no entries, an order with index 0 twice and a null current, a current
  // of 4 with one entry, and an entry with neither id nor location.
  for (const std::string& damaged : {
           std::string("{not json"),
           std::string(R"({"version": 1})"),
           std::string(R"({"version": 1, "entries": [{"id": 1}, {"id": 2}], "order": [0, 0],
                           "current": null, "shuffleMode": 1, "repeatMode": 1})"),
           std::string(R"({"version": 1, "entries": [{"id": 1}], "order": [0], "current": 4,
                           "shuffleMode": 1, "repeatMode": 1})"),
           std::string(R"({"version": 1, "entries": [{}], "order": [0], "current": 0,
                           "shuffleMode": 1, "repeatMode": 1})"),
       }) {
    SCOPED_TRACE(damaged);
    // Clearing the whole state folder removes set-aside files from earlier cases, so exactly one
    // new one can be counted.
    fs::remove_all(stateFile.parent_path());
    fs::create_directories(stateFile.parent_path());
    testsupport::writeFile(stateFile, damaged);
    platform::testing::LogCapture log;

    auto player = makeLibraryPlayer();
    // A damaged file leaves the player with an empty queue, stopped, and a log line containing
    // "damaged".
    EXPECT_EQ(player->numberOfItems(), 0U);
    EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
    EXPECT_THAT(log.lines(), Contains(HasSubstr("damaged")));
    std::vector<fs::path> aside;
    for (const auto& file : fs::directory_iterator(stateFile.parent_path())) {
      // The set-aside copy is named player.json.damaged- followed by a suffix the test does not
      // check. It must keep the damaged text byte for byte.
      if (file.path().filename().string().starts_with("player.json.damaged-")) {
        aside.push_back(file.path());
      }
    }
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(testsupport::readFile(aside[0]), damaged);

    // Saving afterwards writes a fresh file and leaves the damaged one alone.
    player->setQueueWithDescriptor(QueueDescriptor(tunes));
    // Saving must create a new player.json next to the set-aside file without touching it.
    player->saveState();
    EXPECT_TRUE(fs::exists(stateFile));
    EXPECT_EQ(testsupport::readFile(aside[0]), damaged);
  }
}

TEST(PlayerStateFileTest, ALocationThatIsNotUTF8DoesNotStopTheSave) {
  TemporaryFolder folder{"orvane-player-state"};
  PlayerSavedState state;
  // The second entry's location holds bytes that are not valid UTF-8. The write must still
  // succeed, and error receives the reason if it fails.
  state.entries = {{.persistentID = 7}, {.location = "/music/\xff\xfe.mp3"}};
  state.order = {1, 0};
  state.current = 1;
  state.position = 3;
  const auto path = folder / "player.json";
  std::string error;
  ASSERT_TRUE(PlayerStateFile::write(path, state, &error)) << error;
  // Only the id, order, current index and position are checked after reading; the location's bytes
  // after the round trip are not compared.
  const auto read = PlayerStateFile::read(path);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->entries.size(), 2U);
  EXPECT_EQ(read->entries[0].persistentID, 7U);
  EXPECT_EQ(read->order, (std::vector<std::size_t>{1, 0}));
  EXPECT_EQ(read->current, 1U);
  EXPECT_DOUBLE_EQ(read->position, 3.0);
}

TEST(SystemPlayerEndToEndTest, PlaysARealFileThroughMpvAndCountsIt) {
  TemporaryFolder folder{"orvane-player-mpv"};
  // A signalling main loop makes mpv's events reach the player. It is uninstalled only after the
  // block below has destroyed the player, output and library.
  auto loop = audio::testing::SignallingMainLoop::make();
  {
    auto library = makeLibrary(folder);
    ASSERT_NE(library, nullptr);
    const ItemPtr song = songTitled(*library, "Short");
    ASSERT_NE(song, nullptr);
    const auto plays = song->user().playCount();

    auto output = std::make_shared<audio::MpvAudioOutput>(audio::MpvAudioOutput::Options{"null"});
    auto player = SystemPlayer::create(
        {.output = output, .library = library, .session = std::make_shared<audio::AudioSession>()});
    // Notifications are turned on before observing, so the observer sees the item change when play
    // begins and again when the queue runs out.
    player->beginGeneratingPlaybackNotifications();
    std::vector<std::string> heard;
    auto observer = foundation::NotificationCenter::defaultCenter().observe(
        SystemPlayer::kNowPlayingItemDidChangeNotification, [&](const foundation::Notification&) {
          heard.push_back(player->nowPlayingItem() ? player->nowPlayingItem()->data().tags.title
                                                   : "-");
        });
    player->setQueueWithDescriptor(QueueDescriptor(std::vector<ItemPtr>{song}));
    player->prepareToPlay();
    player->play();
    // runUntil returns false if the condition is not met, which fails the expectation instead of
    // hanging. The condition turns true when the one-song queue has ended.
    EXPECT_TRUE(loop->runUntil([&] { return player->nowPlayingItem() == nullptr; }));

    EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
    // "Short" is recorded when play begins and "-" when the queue has no item left.
    EXPECT_THAT(heard, ElementsAre("Short", "-"));
    // The song was played to its end, so its count rises by one.
    EXPECT_EQ(song->user().playCount(), plays + 1);
  }
  loop->uninstall();
}

}  // namespace
}  // namespace platform::media
