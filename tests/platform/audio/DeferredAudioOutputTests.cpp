/*
 * Tests an output that builds its real output only when first needed. Here that happens through a
 * factory lambda that counts calls, can be made to throw, and keeps the VirtualAudioOutput it
 * made. Settings made before then are held and handed on, and prepare builds the output ahead of
 * time. A factory that throws is reported as an unavailable device on a later loop turn, and the
 * next call tries again.
 */
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/DeferredAudioOutput.h"
#include "platform/audio/VirtualAudioOutput.h"
#include "tests/platform/audio/RecordingListener.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::audio {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingListener;

class DeferredAudioOutputTest : public ::testing::Test {
 protected:
  DeferredAudioOutputTest() { output.setListener(listener); }

  foundation::VirtualMainLoop loop;
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
  int makes = 0;
  bool failing = false;
  std::shared_ptr<VirtualAudioOutput> made;
  // The factory bumps makes before it may throw, so makes counts attempts, failed ones too.
  DeferredAudioOutput output{[this]() -> std::shared_ptr<AudioOutput> {
                               ++makes;
                               if (failing) throw std::runtime_error("no sound device");
                               made = std::make_shared<VirtualAudioOutput>();
                               return made;
                             },
                             false};
};

// What a player asks of an output before it plays anything makes nothing, and what was set
// meanwhile reaches the output once it is made.
TEST_F(DeferredAudioOutputTest, NothingIsMadeUntilSomethingIsLoadedOrPlayed) {
  output.setVolume(0.25);
  output.pause();
  output.stop();
  output.seek(12);
  EXPECT_TRUE(output.isPaused());
  EXPECT_DOUBLE_EQ(output.rate(), 1.0);
  EXPECT_DOUBLE_EQ(output.volume(), 0.25);
  EXPECT_DOUBLE_EQ(output.position(), 0.0);
  EXPECT_DOUBLE_EQ(output.duration(), 0.0);
  EXPECT_FALSE(output.supportsNegativeRate());
  EXPECT_EQ(makes, 0);

  output.load(1, "/music/a.mp3", 10);
  output.play();
  EXPECT_EQ(makes, 1);
  ASSERT_TRUE(made);
  EXPECT_DOUBLE_EQ(made->volume(), 0.25);
  // The made output is a virtual one, so advancing the virtual loop 4 seconds plays 4 seconds and
  // delivers the queued started event.
  loop->advance(4);
  EXPECT_THAT(listener->events, ElementsAre("started 1"));
  EXPECT_DOUBLE_EQ(output.position(), 4.0);
  EXPECT_FALSE(output.isPaused());

  output.setVolume(0.5);
  EXPECT_DOUBLE_EQ(made->volume(), 0.5);
  EXPECT_EQ(makes, 1);
}

TEST_F(DeferredAudioOutputTest, PrepareMakesItOnceAhead) {
  output.prepare();
  output.prepare();
  EXPECT_EQ(makes, 1);
  EXPECT_TRUE(output.isMade());
}

// A failure is heard as an unavailable device, in a later turn; the call does nothing and a
// later one tries again.
TEST_F(DeferredAudioOutputTest, AnOutputThatCannotBeMadeIsReportedAndTriedAgain) {
  failing = true;
  output.load(1, "/music/a.mp3", 10);
  EXPECT_THAT(listener->events, IsEmpty());
  loop->advance(0);
  EXPECT_THAT(listener->events, ElementsAre("device no sound device"));
  EXPECT_FALSE(output.isMade());
  // setRate also tries to make the output and fails, returning false. That is the second attempt,
  // which is why makes reaches 3 after the next load and two device events are heard.
  EXPECT_FALSE(output.setRate(2.0));

  failing = false;
  output.load(2, "/music/b.mp3", 10);
  EXPECT_TRUE(output.isMade());
  EXPECT_EQ(makes, 3);
  loop->advance(0);
  EXPECT_THAT(listener->events,
              ElementsAre("device no sound device", "device no sound device", "started 2"));
}

}  // namespace
}  // namespace platform::audio
