/*
 * Tests SystemPlayer playback on the fixture's virtual output and loop. Items whose location is
 * marked failing must be passed over and logged once each. After kMaxFailuresInARow failures in a
 * row, playback stops. A missing sound device leaves the queue paused where it was. Further tests
 * cover held seeks at positive and negative rates, clamping of playback time, gapless queueing of
 * the next item by repeat mode, volume shared with the audio session, and stop resetting the
 * position. matching() filters captured log lines by a substring.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/media/LogCapture.h"
#include "tests/platform/media/SystemPlayerFixture.h"

namespace platform::media {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using testing::SystemPlayerTest;

// Keeps the lines in their original order, so a SizeIs check counts how often one location was
// logged.
std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

TEST_F(SystemPlayerTest, AnItemThatCannotBeDecodedIsSkippedOnce) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<const char*> bad;
    const char* nowAfterStart;
  };
  // Cases: the bad item B is reached by playing on from A, B is itself the start item so C becomes
  // current, or B and C fail one after the other.
  for (const Case& c : {
           Case{"reached by playing on", "A", {"/music/B.mp3"}, "A"},
           Case{"the start item", "B", {"/music/B.mp3"}, "C"},
           Case{"two in a row", "A", {"/music/B.mp3", "/music/C.mp3"}, "A"},
       }) {
    SCOPED_TRACE(c.name);
    platform::testing::LogCapture log;
    auto player = makePlayer();
    for (const char* bad : c.bad)
      failingOutput->failing.insert(bad);
    const auto items = songs({"A", "B", "C", "D"}, 10);
    QueueDescriptor descriptor(items);
    // The start letter's offset from 'A' picks the item, so "B" gives index 1.
    descriptor.setStartItem(items[c.start[0] - 'A']);
    player->setQueueWithDescriptor(descriptor);
    player->play();
    main->runUntilIdle();
    EXPECT_EQ(now(*player), c.nowAfterStart);
    EXPECT_EQ(player->playbackState(), PlaybackState::playing);

    // Play on to the end: every failing item is passed over and reported once.
    std::vector<std::string> heard;
    // At most 60 one-second steps, enough for four 10-second songs. Each distinct title heard in a
    // row is recorded once.
    for (int second = 0; second < 60 && player->nowPlayingItem(); ++second) {
      if (heard.empty() || heard.back() != now(*player)) heard.push_back(now(*player));
      main->advance(1);
    }
    for (const char* bad : c.bad) {
      EXPECT_THAT(matching(log.lines(), bad), SizeIs(1)) << ::testing::PrintToString(log.lines());
      // Characters 7 onward of "/music/B.mp3" begin with "B", the title of the bad item, which
      // must never have been current.
      EXPECT_THAT(heard, ::testing::Not(Contains(std::string(bad).substr(7, 1))));
    }
    EXPECT_EQ(heard.back(), "D");
    EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
  }
}

TEST_F(SystemPlayerTest, SeveralFailuresInARowStopPlayback) {
  // The cases cover no repeat, repeat all and repeat one; in every case seven items all fail to
  // decode.
  for (const RepeatMode repeat : {RepeatMode::none, RepeatMode::all, RepeatMode::one}) {
    SCOPED_TRACE(static_cast<int>(repeat));
    platform::testing::LogCapture log;
    auto player = makePlayer();
    player->setRepeatMode(repeat);
    const auto items = songs({"A", "B", "C", "D", "E", "F", "G"}, 10);
    for (const auto& item : items)
      failingOutput->failing.insert(item->data().path);
    player->setQueueWithDescriptor(QueueDescriptor(items));
    player->play();
    main->runUntilIdle();

    EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
    EXPECT_FALSE(output->currentEntry().has_value());
    // Exactly kMaxFailuresInARow decode failures are logged before the player gives up, even when
    // repeat could go on forever.
    EXPECT_THAT(matching(log.lines(), "cannot decode"), SizeIs(SystemPlayer::kMaxFailuresInARow));
    EXPECT_THAT(log.lines(), Contains(HasSubstr("in a row")));
    // The queue is left as it was.
    EXPECT_EQ(player->numberOfItems(), items.size());
  }
}

TEST_F(SystemPlayerTest, AMissingSoundDeviceLeavesTheQueuePaused) {
  platform::testing::LogCapture log;
  auto player = makePlayer();
  // With the device gone, play leaves the player paused at B with the whole queue intact, and the
  // reason "no card" is logged once.
  output->setDeviceAvailable(false, "no card");
  const auto items = songs({"A", "B", "C"});
  QueueDescriptor descriptor(items);
  descriptor.setStartItem(items[1]);
  player->setQueueWithDescriptor(descriptor);
  player->play();
  main->runUntilIdle();

  EXPECT_EQ(player->playbackState(), PlaybackState::paused);
  EXPECT_EQ(now(*player), "B");
  EXPECT_THAT(playOrder(*player), ElementsAre("A", "B", "C"));
  EXPECT_THAT(matching(log.lines(), "no card"), SizeIs(1));

  // Once the device is back, play starts where it was.
  output->setDeviceAvailable(true);
  player->play();
  main->advance(3);
  EXPECT_EQ(player->playbackState(), PlaybackState::playing);
  EXPECT_EQ(now(*player), "B");
  // Once the device is back, play starts B from 0, so 3 seconds later the time is 3.
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 3.0);
}

TEST_F(SystemPlayerTest, HeldSeekRatesAndBack) {
  struct Case {
    float rate;
    bool outputPlaysBackwards;
    PlaybackState state;
  };
  // Positive rates are expected to seek forward and negative rates backward. The last case uses an
  // output that can play backwards itself, while all others must still move backward without that.
  for (const Case c : {
           Case{2, false, PlaybackState::seekingForward},
           Case{4, false, PlaybackState::seekingForward},
           Case{8, false, PlaybackState::seekingForward},
           Case{16, false, PlaybackState::seekingForward},
           Case{-2, false, PlaybackState::seekingBackward},
           Case{-4, false, PlaybackState::seekingBackward},
           Case{-8, false, PlaybackState::seekingBackward},
           Case{-16, false, PlaybackState::seekingBackward},
           Case{-4, true, PlaybackState::seekingBackward},
       }) {
    SCOPED_TRACE(::testing::Message() << c.rate << (c.outputPlaysBackwards ? " native" : ""));
    auto virtualOutput = std::make_shared<audio::VirtualAudioOutput>(
        audio::VirtualAudioOutput::Options{.negativeRates = c.outputPlaysBackwards});
    // This player gets its own output, so the fixture's output and failingOutput are not this
    // player's.
    auto player = makePlayer({.output = virtualOutput});
    player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B"}, 200)));
    player->play();
    player->setCurrentPlaybackTime(100);

    player->setCurrentPlaybackRate(c.rate);
    EXPECT_EQ(player->playbackState(), c.state);
    EXPECT_EQ(player->currentPlaybackRate(), c.rate);
    main->advance(2);
    // After 2 seconds the time is 100 + 2 × rate; for example, rate -16 gives 68.
    EXPECT_NEAR(player->currentPlaybackTime(), 100 + 2 * c.rate, 1e-6);

    player->setCurrentPlaybackRate(1);
    EXPECT_EQ(player->playbackState(), PlaybackState::playing);
    EXPECT_EQ(player->currentPlaybackRate(), 1.0f);
    const double back = player->currentPlaybackTime();
    main->advance(2);
    EXPECT_NEAR(player->currentPlaybackTime(), back + 2, 1e-6);

    // Ending a held seek that began paused pauses again.
    player->setCurrentPlaybackRate(c.rate);
    // Setting rate 0 while seeking ends the held seek paused, with the time frozen and A still
    // current.
    player->setCurrentPlaybackRate(0);
    EXPECT_EQ(player->playbackState(), PlaybackState::paused);
    EXPECT_EQ(player->currentPlaybackRate(), 0.0f);
    const double paused = player->currentPlaybackTime();
    main->advance(2);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), paused);
    EXPECT_EQ(now(*player), "A");
  }
}

TEST_F(SystemPlayerTest, SeekingBackwardsStopsAtTheStart) {
  auto player = makePlayer();
  player->setQueueWithDescriptor(QueueDescriptor(songs({"A"}, 200)));
  player->play();
  player->setCurrentPlaybackTime(10);
  // 5 seconds at -16 from 10 would reach -70; the time is expected to stop at 0 with A still
  // current and still seeking backward.
  player->setCurrentPlaybackRate(-16);
  main->advance(5);
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0.0);
  EXPECT_EQ(now(*player), "A");
  EXPECT_EQ(player->playbackState(), PlaybackState::seekingBackward);
}

TEST_F(SystemPlayerTest, PlaybackTimeIsClampedToTheItem) {
  struct Case {
    double asked;
    double got;
  };
  auto player = makePlayer();
  player->setQueueWithDescriptor(QueueDescriptor(songs({"A"}, 100)));
  // Negative times go to 0 and times past the length go to 100. NaN is expected to give 100 as
  // well.
  for (const Case c : {Case{-5, 0}, Case{30, 30}, Case{1000, 100}, Case{NAN, 100}}) {
    SCOPED_TRACE(c.asked);
    player->setCurrentPlaybackTime(c.asked);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), c.got);
  }
  // Before the item is opened, and after: the output starts there.
  player->setCurrentPlaybackTime(42);
  // The time set before the item was opened becomes the position the output starts at.
  player->prepareToPlay();
  EXPECT_DOUBLE_EQ(output->position(), 42.0);
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 42.0);
}

TEST_F(SystemPlayerTest, TheNextItemIsQueuedOnTheOutputForGaplessPlay) {
  struct Case {
    RepeatMode repeat;
    std::size_t start;
    const char* queued;  // nullptr: nothing
  };
  // No repeat from A queues B, and no repeat from the last item queues nothing. Repeat all from C
  // queues A, and repeat one from B queues B itself.
  for (const Case c :
       {Case{RepeatMode::none, 0, "/music/B.mp3"}, Case{RepeatMode::none, 2, nullptr},
        Case{RepeatMode::all, 2, "/music/A.mp3"}, Case{RepeatMode::one, 1, "/music/B.mp3"}}) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.repeat) << " from " << c.start);
    auto player = makePlayer();
    player->setRepeatMode(c.repeat);
    const auto items = songs({"A", "B", "C"});
    QueueDescriptor descriptor(items);
    descriptor.setStartItem(items[c.start]);
    player->setQueueWithDescriptor(descriptor);
    player->play();
    std::vector<std::string> queued;
    for (const auto& call : output->calls()) {
      // The location is the text after the call's last space, as in "/music/B.mp3".
      if (call.starts_with("queueNext")) queued.push_back(call.substr(call.rfind(' ') + 1));
    }
    if (c.queued == nullptr) {
      EXPECT_THAT(queued, ::testing::IsEmpty());
      EXPECT_FALSE(output->queuedEntry().has_value());
    } else {
      EXPECT_THAT(queued, ElementsAre(c.queued));
      EXPECT_TRUE(output->queuedEntry().has_value());
    }
  }
}

TEST_F(SystemPlayerTest, AQueuedItemNoLongerWantedEndsTheQueue) {
  auto player = makePlayer();
  player->setRepeatMode(RepeatMode::all);
  player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B"}, 10)));
  // Skipping before play makes B the first item played. With repeat all, A is queued on the output
  // to follow it.
  player->skipToNextItem();
  player->play();
  main->advance(5);
  // A was queued to follow B; without repeat it must not play.
  player->setRepeatMode(RepeatMode::none);
  main->advance(6);
  // B's 10 seconds end after 5 + 6 = 11. The queued A must not start, so the player stops with
  // nothing current and the output empty.
  EXPECT_EQ(player->nowPlayingItem(), nullptr);
  EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
  EXPECT_FALSE(output->currentEntry().has_value());
}

TEST_F(SystemPlayerTest, VolumeGoesThroughTheAudioSession) {
  auto player = makePlayer();
  std::vector<double> heard;
  // The observer should hear every change, whether it came from the player or from the session.
  auto observation = session->observeOutputVolume([&](double volume) { heard.push_back(volume); });
  player->setVolume(0.25);
  EXPECT_DOUBLE_EQ(output->volume(), 0.25);
  session->setOutputVolume(0.75);
  EXPECT_DOUBLE_EQ(player->volume(), 0.75);
  EXPECT_DOUBLE_EQ(output->volume(), 0.75);
  // A volume above 1 is clamped to 1.0, which is what the output gets and the observer hears.
  player->setVolume(3);
  EXPECT_DOUBLE_EQ(output->volume(), 1.0);
  EXPECT_THAT(heard, ElementsAre(0.25, 0.75, 1.0));

  // A new player starts at the session's volume.
  session->setOutputVolume(0.5);
  // makePlayer makes a fresh output here, so output now refers to the second player's output,
  // which starts at the session's 0.5.
  auto second = makePlayer();
  EXPECT_DOUBLE_EQ(output->volume(), 0.5);
}

TEST_F(SystemPlayerTest, StopKeepsTheItemAtItsStart) {
  auto player = makePlayer();
  player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B"})));
  player->play();
  main->advance(30);
  // After 30 seconds into A, stop puts the time back to 0 and the rate to 0 but keeps A current.
  player->stop();
  EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
  EXPECT_EQ(now(*player), "A");
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0.0);
  EXPECT_EQ(player->currentPlaybackRate(), 0.0f);
  main->advance(200);  // nothing plays on
  EXPECT_EQ(now(*player), "A");
  player->play();
  main->advance(1);
  // Play starts again from 0, so the time is 1 after one second.
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 1.0);
}

}  // namespace
}  // namespace platform::media
