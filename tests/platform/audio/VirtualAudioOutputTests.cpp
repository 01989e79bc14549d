/*
 * Tests the virtual output, which times each item on the virtual main loop's clock and reports
 * events on later loop turns. The fixture installs that loop and gives the output a recording
 * listener. It keeps the output in a unique_ptr so a test can destroy it. Cases cover queueing,
 * pause, seek, rates, early ends, injected failures, a lost device, stop, dropped events and the
 * call log, plus the early-end rule of AudioOutput.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/VirtualAudioOutput.h"
#include "tests/platform/audio/RecordingListener.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::audio {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingListener;

class VirtualAudioOutputTest : public ::testing::Test {
 protected:
  VirtualAudioOutputTest() { output->setListener(listener); }

  foundation::VirtualMainLoop loop;
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
  std::unique_ptr<VirtualAudioOutput> output = std::make_unique<VirtualAudioOutput>();
};

TEST_F(VirtualAudioOutputTest, ItemEndsOnceItsDurationHasPlayed) {
  output->load(1, "/music/a.mp3", 10);
  EXPECT_THAT(listener->events, IsEmpty()) << "events come in a later turn";
  output->play();
  // Advancing 9.5 of 10 seconds delivers started but not ended; the last half second below reaches
  // the end.
  loop->advance(9.5);
  EXPECT_THAT(listener->events, ElementsAre("started 1"));
  EXPECT_DOUBLE_EQ(output->position(), 9.5);
  EXPECT_DOUBLE_EQ(output->duration(), 10);

  loop->advance(0.5);
  EXPECT_THAT(listener->events, ElementsAre("started 1", "ended 1 finished"));
  // Once the item ends with nothing queued, no entry is current and position resets to 0.
  EXPECT_EQ(output->currentEntry(), std::nullopt);
  EXPECT_DOUBLE_EQ(output->position(), 0);
}

TEST_F(VirtualAudioOutputTest, QueuedItemFollowsAtTheEndWithoutAGap) {
  output->load(1, "a", 10);
  output->queueNext(2, "b", 4);
  output->play();
  // At exactly 10 seconds item 1 ends and item 2 starts within the same advance, at position 0.
  loop->advance(10);
  EXPECT_THAT(listener->events, ElementsAre("started 1", "ended 1 finished", "started 2"));
  EXPECT_EQ(output->currentEntry(), 2u);
  EXPECT_DOUBLE_EQ(output->position(), 0);

  loop->advance(4);
  EXPECT_THAT(listener->events,
              ElementsAre("started 1", "ended 1 finished", "started 2", "ended 2 finished"));
}

TEST_F(VirtualAudioOutputTest, QueueingAnotherItemReplacesTheQueuedOne) {
  output->load(1, "a", 10);
  output->queueNext(2, "b", 4);
  output->queueNext(3, "c", 4);
  output->play();
  loop->advance(10);
  EXPECT_THAT(listener->events, ElementsAre("started 1", "ended 1 finished", "started 3"));
}

TEST_F(VirtualAudioOutputTest, QueueingWithNothingCurrentLoads) {
  output->queueNext(5, "e", 3);
  EXPECT_EQ(output->currentEntry(), 5u);
  EXPECT_EQ(output->queuedEntry(), std::nullopt);
}

TEST_F(VirtualAudioOutputTest, PauseStopsTheClockOfTheItem) {
  output->load(1, "a", 10);
  output->play();
  loop->advance(3);
  output->pause();
  loop->advance(100);
  // The 100 paused seconds do not count: 3 have played, so 7 remain, and the end comes at 6.9 +
  // 0.1.
  EXPECT_DOUBLE_EQ(output->position(), 3);
  EXPECT_THAT(listener->events, ElementsAre("started 1"));
  EXPECT_TRUE(output->isPaused());

  output->play();
  loop->advance(6.9);
  EXPECT_THAT(listener->events, ElementsAre("started 1"));
  loop->advance(0.1);
  EXPECT_THAT(listener->events, ElementsAre("started 1", "ended 1 finished"));
}

TEST_F(VirtualAudioOutputTest, NothingPlaysBeforePlay) {
  output->load(1, "a", 10);
  loop->advance(60);
  EXPECT_DOUBLE_EQ(output->position(), 0);
  // Load alone reports started once the loop runs, but the position stays at 0 until play.
  EXPECT_THAT(listener->events, ElementsAre("started 1"));
}

TEST_F(VirtualAudioOutputTest, SeekMovesThePositionAndTheEnd) {
  output->load(1, "a", 10);
  output->seek(4);  // while paused
  EXPECT_DOUBLE_EQ(output->position(), 4);
  output->play();
  loop->advance(1);
  output->seek(8);
  EXPECT_DOUBLE_EQ(output->position(), 8);
  loop->advance(1.5);
  EXPECT_DOUBLE_EQ(output->position(), 9.5);
  output->seek(-3);
  // A negative seek clamps to 0, and the NaN seek below is ignored, leaving 0.
  EXPECT_DOUBLE_EQ(output->position(), 0);
  output->seek(std::nan(""));
  EXPECT_DOUBLE_EQ(output->position(), 0);
  output->seek(50);  // past the end: the item ends
  loop->runUntilIdle();
  EXPECT_THAT(listener->events, ElementsAre("started 1", "ended 1 finished"));
}

TEST_F(VirtualAudioOutputTest, RateScalesHowFastTheItemPlays) {
  struct Case {
    double rate;
    double secondsToEnd;
  };
  // Each case plays 10 seconds of item at a given rate: 10 / 2 = 5, 10 / 16 = 0.625 and 10 / 0.5 =
  // 20 real seconds. Half that time reaches position 5, and the end comes no sooner than the full
  // time.
  for (const Case c : {Case{2, 5}, Case{16, 0.625}, Case{0.5, 20}}) {
    SCOPED_TRACE(c.rate);
    auto recorder = std::make_shared<RecordingListener>();
    VirtualAudioOutput fresh;
    fresh.setListener(recorder);
    fresh.load(1, "a", 10);
    ASSERT_TRUE(fresh.setRate(c.rate));
    fresh.play();
    loop->advance(c.secondsToEnd * 0.5);
    EXPECT_DOUBLE_EQ(fresh.position(), 5);
    loop->advance(c.secondsToEnd * 0.5 - 0.001);
    EXPECT_THAT(recorder->events, ElementsAre("started 1"));
    loop->advance(0.001);
    EXPECT_THAT(recorder->events, ElementsAre("started 1", "ended 1 finished"));
  }
}

TEST_F(VirtualAudioOutputTest, RateChangeMidwayKeepsThePositionReached) {
  output->load(1, "a", 10);
  output->play();
  loop->advance(4);
  ASSERT_TRUE(output->setRate(2));
  EXPECT_DOUBLE_EQ(output->position(), 4);
  // The 4 seconds played leave 6, which at rate 2 take 3 real seconds.
  loop->advance(3);
  EXPECT_THAT(listener->events, ElementsAre("started 1", "ended 1 finished"));
}

TEST_F(VirtualAudioOutputTest, RefusedRatesChangeNothing) {
  EXPECT_FALSE(output->supportsNegativeRate());
  ASSERT_TRUE(output->setRate(2));
  // Infinity is refused too, and each refused rate keeps the earlier 2.
  for (const double rate : {-2.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(rate);
    EXPECT_FALSE(output->setRate(rate));
    EXPECT_DOUBLE_EQ(output->rate(), 2);
  }
}

TEST_F(VirtualAudioOutputTest, NegativeRatePlaysBackToTheStartWhenAllowed) {
  VirtualAudioOutput backwards({.negativeRates = true});
  backwards.setListener(listener);
  EXPECT_TRUE(backwards.supportsNegativeRate());
  backwards.load(1, "a", 10);
  backwards.seek(6);
  backwards.play();
  ASSERT_TRUE(backwards.setRate(-4));
  // At rate -4, one second moves the position from 6 back to 2. Ten more seconds would pass 0, so
  // the position stops at 0, and no ended event comes.
  loop->advance(1);
  EXPECT_DOUBLE_EQ(backwards.position(), 2);
  loop->advance(10);
  EXPECT_DOUBLE_EQ(backwards.position(), 0);
  EXPECT_THAT(listener->events, ElementsAre("started 1"));
}

TEST_F(VirtualAudioOutputTest, ItemThatStopsWellShortOfItsKnownDurationEndsEarly) {
  struct Case {
    double known;
    double actual;
    const char* event;
  };
  // With a known 200, an actual 100 is early and 199 is not. With a known 10, 7.5 is early and 8.5
  // is not. A known 0 never counts as early.
  for (const Case c : {Case{200, 100, "ended 1 endedEarly"}, Case{200, 199, "ended 1 finished"},
                       Case{10, 7.5, "ended 1 endedEarly"}, Case{10, 8.5, "ended 1 finished"},
                       Case{0, 8.5, "ended 1 finished"}}) {
    SCOPED_TRACE(c.actual);
    auto recorder = std::make_shared<RecordingListener>();
    VirtualAudioOutput fresh;
    fresh.setListener(recorder);
    // setActualDuration makes entry 1 stop at c.actual, whatever known duration load is given.
    fresh.setActualDuration(1, c.actual);
    fresh.load(1, "a", c.known);
    fresh.play();
    loop->advance(c.actual);
    EXPECT_THAT(recorder->events, ElementsAre("started 1", c.event));
  }
}

TEST_F(VirtualAudioOutputTest, InjectedFailureReportsItsReasonAndMovesOnToTheQueuedItem) {
  output->failOnLoad(2, "unreadable");
  output->load(1, "a", 5);
  output->queueNext(2, "b", 5);
  output->play();
  loop->advance(5);
  // Item 2 was set to fail on load, so when item 1 ends the queued item 2 fails instead of
  // starting, and nothing is current.
  EXPECT_THAT(listener->events,
              ElementsAre("started 1", "ended 1 finished", "failed 2 unreadable"));
  EXPECT_EQ(output->currentEntry(), std::nullopt);

  output->load(2, "b", 5);
  output->queueNext(3, "c", 5);  // too late: 2 already failed, nothing was queued
  loop->runUntilIdle();
  EXPECT_EQ(output->currentEntry(), 3u);

  listener->events.clear();
  output->stop();
  output->failOnLoad(4, "unreadable");
  output->queueNext(4, "d", 5);
  loop->runUntilIdle();
  // Stop ends item 3 as stopped; queueing item 4 then loads it at once, and its injected failure
  // follows.
  EXPECT_THAT(listener->events, ElementsAre("ended 3 stopped", "failed 4 unreadable"));
}

TEST_F(VirtualAudioOutputTest, MissingDeviceIsReportedAndDropsTheItems) {
  output->load(1, "a", 5);
  output->queueNext(2, "b", 5);
  // Losing the device drops both the current and the queued item and reports the reason.
  output->setDeviceAvailable(false, "sound server gone");
  loop->runUntilIdle();
  EXPECT_THAT(listener->events, ElementsAre("started 1", "device sound server gone"));
  EXPECT_EQ(output->currentEntry(), std::nullopt);
  EXPECT_EQ(output->queuedEntry(), std::nullopt);

  output->load(3, "c", 5);
  loop->runUntilIdle();
  EXPECT_EQ(listener->events.back(), "device sound server gone");

  output->setDeviceAvailable(true);
  output->load(3, "c", 5);
  loop->runUntilIdle();
  EXPECT_EQ(listener->events.back(), "started 3");
}

TEST_F(VirtualAudioOutputTest, LoadAndStopEndTheCurrentItemAsStopped) {
  output->load(1, "a", 5);
  output->queueNext(2, "b", 5);
  // Loading item 3 over item 1 ends 1 as stopped and discards the queued item 2, which never
  // starts.
  output->load(3, "c", 5);
  output->play();
  loop->advance(1);
  output->stop();
  loop->advance(10);
  EXPECT_THAT(listener->events,
              ElementsAre("started 1", "ended 1 stopped", "started 3", "ended 3 stopped"));
  EXPECT_DOUBLE_EQ(output->position(), 0);
  EXPECT_DOUBLE_EQ(output->duration(), 0);
}

TEST_F(VirtualAudioOutputTest, EventsQueuedWhenTheOutputGoesAreDropped) {
  output->load(1, "a", 5);
  output.reset();
  loop->advance(10);
  EXPECT_THAT(listener->events, IsEmpty());
}

TEST_F(VirtualAudioOutputTest, EventsReachTheListenerInstalledWhenTheyArrive) {
  output->load(1, "a", 5);
  auto later = std::make_shared<RecordingListener>();
  output->setListener(later);
  loop->runUntilIdle();
  // The started event is posted at load, but it goes to the listener that is set by the time it
  // runs.
  EXPECT_THAT(later->events, ElementsAre("started 1"));
  later.reset();
  output->stop();
  loop->runUntilIdle();  // a listener that is gone misses events without harm
  // The first listener was replaced before any event ran, so it hears nothing.
  EXPECT_THAT(listener->events, IsEmpty());
}

TEST_F(VirtualAudioOutputTest, RecordsEveryCall) {
  output->load(1, "/a.mp3", 5);
  output->queueNext(2, "/b.mp3");
  output->play();
  output->seek(12.5);
  output->setRate(-2);
  output->setVolume(0.5);
  output->setVolume(3);
  output->pause();
  output->stop();
  // The log records each request as given, even a refused rate of -2 and a volume of 3. The state
  // below holds clamped values: 3 leaves the volume at 1, NaN changes nothing, and -1 clamps to 0.
  EXPECT_THAT(output->calls(),
              ElementsAre("load 1 /a.mp3", "queueNext 2 /b.mp3", "play", "seek 12.5", "rate -2",
                          "volume 0.5", "volume 3", "pause", "stop"));
  EXPECT_DOUBLE_EQ(output->volume(), 1);
  output->setVolume(std::nan(""));
  EXPECT_DOUBLE_EQ(output->volume(), 1);
  output->setVolume(-1);
  EXPECT_DOUBLE_EQ(output->volume(), 0);
}

TEST(AudioOutputEarlyEnd, ComparesTheEndWithTheKnownDuration) {
  struct Case {
    double end;
    double known;
    bool early;
  };
  const double nan = std::nan("");
  // 269.9 of 300 is early but 270.1 is not, and 7.9 of 10 is early but 8.5 is not. 0.1 of 1 is not
  // early while 0.5 of 10 is. A known duration of zero, below zero or NaN never gives an early
  // end, nor does a NaN end.
  for (const Case c : {Case{269.9, 300, true}, Case{270.1, 300, false}, Case{297.9, 300, false},
                       Case{300, 300, false}, Case{7.9, 10, true}, Case{8.5, 10, false},
                       Case{0.1, 1, false}, Case{0.5, 10, true}, Case{5, 0, false},
                       Case{5, -1, false}, Case{5, nan, false}, Case{nan, 300, false}}) {
    SCOPED_TRACE(::testing::Message() << c.end << " of " << c.known);
    EXPECT_EQ(AudioOutput::isEarlyEnd(c.end, c.known), c.early);
  }
}

}  // namespace
}  // namespace platform::audio
