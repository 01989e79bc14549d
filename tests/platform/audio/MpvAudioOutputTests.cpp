/*
 * Plays real files through mpv with the null audio driver and checks the events an MpvAudioOutput
 * reports on the main loop. The fixture writes embedded templates and a picture into a temporary
 * folder. It installs a SignallingMainLoop so a test can wait for events posted from another
 * thread without sleeping, and it uninstalls that loop on teardown. Cases cover playing to the
 * end, a queued follower, unplayable files, a missing driver, pause and seek, load and stop,
 * refused rate and volume values, and destruction while playing.
 */
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/MpvAudioOutput.h"
#include "platform/foundation/EmbeddedResource.h"
#include "tests/platform/audio/RecordingListener.h"
#include "tests/platform/audio/SignallingMainLoop.h"
#include "tests/support/TemporaryFolder.h"

// Embedded resources the fixture writes out; each has a path, bytes and a size, as write() uses
// them.
std::span<const platform::foundation::EmbeddedResource> audioTestTemplates();
std::span<const platform::foundation::EmbeddedResource> audioTestPicture();

namespace platform::audio {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::RecordingListener;
using testing::SignallingMainLoop;

// A mono 16-bit WAV file of a quiet tone lasting `seconds`.
std::string toneWav(int seconds) {
  // Builds a 44-byte header and then the samples, all little-endian through put. For example,
  // seconds = 60 gives 480000 samples, a data chunk of 960000 bytes and a RIFF size of 960036.
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(seconds);
  std::string out;
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  out += "RIFF";
  put(36 + samples * 2, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  // Byte rate 16000, then block align 2 and 16 bits per sample, all for one 2-byte channel.
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // An amplitude of 2000, out of the 32767 a sample can hold, keeps the 440 Hz tone quiet.
    const double value = 2000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate);
    // Casting through int16_t and masking keeps the two's-complement low 16 bits, so negative
    // samples come out as proper 16-bit values.
    put(static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xffff, 2);
  }
  return out;
}

class MpvAudioOutputTest : public ::testing::Test {
 protected:
  MpvAudioOutputTest() {
    for (const auto& resource : audioTestTemplates())
      write(resource);
    for (const auto& resource : audioTestPicture())
      write(resource);
  }
  ~MpvAudioOutputTest() override { loop->uninstall(); }

  std::string path(std::string_view name) const { return (folder / name).string(); }

  std::unique_ptr<MpvAudioOutput> makeOutput(std::shared_ptr<RecordingListener> recorder,
                                             std::string driver = "null") {
    // The driver defaults to "null", which the seek test notes buffers a fifth of a second;
    // passing another name is how the missing-device test is built.
    auto output = std::make_unique<MpvAudioOutput>(MpvAudioOutput::Options{std::move(driver)});
    output->setListener(recorder);
    return output;
  }

  // Runs the main loop until `recorder` has heard `event`.
  bool waitFor(const RecordingListener& recorder, const std::string& event) {
    // runUntil returns false when the safety wait runs out before the event is heard, and
    // ASSERT_TRUE then stops the test.
    return loop->runUntil([&] {
      for (const auto& heard : recorder.events) {
        if (heard == event) return true;
      }
      return false;
    });
  }

  std::shared_ptr<SignallingMainLoop> loop = SignallingMainLoop::make();
  testsupport::TemporaryFolder folder{"orvane-audio"};
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

 private:
  void write(const foundation::EmbeddedResource& resource) {
    testsupport::writeFile(folder / resource.path,
                           {reinterpret_cast<const char*>(resource.bytes), resource.size});
  }
};

TEST_F(MpvAudioOutputTest, PlaysAFileToItsEnd) {
  struct Case {
    const char* file;
    double knownDuration;
    const char* end;
  };
  // A known duration of 0 gives nothing to compare with. The flac, given a known 10, ends well
  // short of that and so is reported as endedEarly.
  for (const Case c :
       {Case{"template.mp3", 1.0, "ended 1 finished"}, Case{"template.ogg", 0, "ended 1 finished"},
        Case{"template.flac", 10, "ended 1 endedEarly"}}) {
    SCOPED_TRACE(c.file);
    auto recorder = std::make_shared<RecordingListener>();
    auto output = makeOutput(recorder);
    output->load(1, path(c.file), c.knownDuration);
    output->play();
    ASSERT_TRUE(waitFor(*recorder, c.end)) << ::testing::PrintToString(recorder->events);
    EXPECT_THAT(recorder->events, ElementsAre("started 1", c.end));
  }
}

TEST_F(MpvAudioOutputTest, QueuedItemFollowsTheCurrentOne) {
  auto output = makeOutput(listener);
  output->load(7, path("template.mp3"), 1.0);
  output->queueNext(8, path("template.flac"), 1.0);
  output->play();
  ASSERT_TRUE(waitFor(*listener, "ended 8 finished"));
  EXPECT_THAT(listener->events,
              ElementsAre("started 7", "ended 7 finished", "started 8", "ended 8 finished"));
  // With both items ended nothing is current, so position and duration fall back to 0.
  EXPECT_DOUBLE_EQ(output->position(), 0);
  EXPECT_DOUBLE_EQ(output->duration(), 0);
}

TEST_F(MpvAudioOutputTest, UnplayableFilesFailWithTheirReasonAndTheQueuedItemPlays) {
  testsupport::writeFile(folder / "notes.mp3", "these are words, not sound\n");
  struct Case {
    std::string file;
    const char* reason;
  };
  for (const Case& c :
       {Case{"missing.mp3", "loading failed"}, Case{"notes.mp3", "unrecognized file format"},
        Case{"quadrants.jpg", "no audio or video data played"}}) {
    SCOPED_TRACE(c.file);
    auto recorder = std::make_shared<RecordingListener>();
    auto output = makeOutput(recorder);
    output->load(1, path(c.file));
    output->queueNext(2, path("template.mp3"));
    output->play();
    ASSERT_TRUE(waitFor(*recorder, "ended 2 finished"));
    // Exactly one failure: the queued item must not fail as well.
    ASSERT_EQ(recorder->reasons.size(), 1u);
    EXPECT_THAT(recorder->reasons[0], HasSubstr(c.reason));
    EXPECT_THAT(recorder->events,
                ElementsAre("failed 1 " + recorder->reasons[0], "started 2", "ended 2 finished"));
  }
}

TEST_F(MpvAudioOutputTest, MissingSoundDeviceIsReportedNotFailed) {
  auto output = makeOutput(listener, "no-such-driver");
  output->load(1, path("template.mp3"));
  output->queueNext(2, path("template.flac"));
  output->play();
  // A missing driver gives a device event instead of a failure, so the loop waits for the last
  // event to be one.
  ASSERT_TRUE(loop->runUntil(
      [&] { return !listener->events.empty() && listener->events.back().starts_with("device "); }));
  EXPECT_THAT(listener->events.back(), HasSubstr("audio output initialization failed"));
  EXPECT_THAT(listener->reasons, IsEmpty());
  // The queued item is not started once the device is unavailable.
  EXPECT_THAT(listener->events, ::testing::Not(Contains("started 2")));
}

TEST_F(MpvAudioOutputTest, PauseHoldsThePositionAndSeekMovesIt) {
  testsupport::writeFile(folder / "long.wav", toneWav(60));
  auto output = makeOutput(listener);
  output->load(1, path("long.wav"), 60);
  output->play();
  ASSERT_TRUE(waitFor(*listener, "started 1"));
  EXPECT_DOUBLE_EQ(output->duration(), 60);

  output->pause();
  output->seek(12);
  EXPECT_DOUBLE_EQ(output->position(), 12) << "the target, until mpv has moved there";
  // Another output playing a whole file to its end lets real time pass.
  auto witness = std::make_shared<RecordingListener>();
  auto other = makeOutput(witness);
  other->load(1, path("template.mp3"));
  other->play();
  ASSERT_TRUE(waitFor(*witness, "ended 1 finished"));
  // mpv counts what the device has buffered (a fifth of a second for the null driver) as not
  // yet played.
  EXPECT_NEAR(output->position(), 12, 0.25);
  EXPECT_TRUE(output->isPaused());
  EXPECT_THAT(listener->events, ElementsAre("started 1"));

  // Without the seek the file would outlast the safety limit.
  output->seek(59.5);
  output->play();
  ASSERT_TRUE(waitFor(*listener, "ended 1 finished")) << ::testing::PrintToString(listener->events);
  EXPECT_THAT(listener->events, ElementsAre("started 1", "ended 1 finished"));
}

TEST_F(MpvAudioOutputTest, LoadAndStopEndThePlayingItemAsStopped) {
  testsupport::writeFile(folder / "long.wav", toneWav(60));
  auto output = makeOutput(listener);
  output->load(1, path("long.wav"), 60);
  output->play();
  ASSERT_TRUE(waitFor(*listener, "started 1"));
  output->load(2, path("long.wav"), 60);
  ASSERT_TRUE(waitFor(*listener, "started 2"));
  output->stop();
  ASSERT_TRUE(waitFor(*listener, "ended 2 stopped"));
  EXPECT_THAT(listener->events,
              ElementsAre("started 1", "ended 1 stopped", "started 2", "ended 2 stopped"));
}

TEST_F(MpvAudioOutputTest, RateAndVolumeStayInMpvsRange) {
  auto output = makeOutput(listener);
  EXPECT_FALSE(output->supportsNegativeRate());
  for (const double refused : {-2.0, 0.0, 1000.0, std::nan("")}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(output->setRate(refused));
  }
  // Each refused rate leaves the rate at its starting 1.
  EXPECT_DOUBLE_EQ(output->rate(), 1);
  EXPECT_TRUE(output->setRate(2));
  EXPECT_DOUBLE_EQ(output->rate(), 2);
  output->setVolume(0.25);
  EXPECT_DOUBLE_EQ(output->volume(), 0.25);
  // A volume above 1 is clamped to 1 rather than refused.
  output->setVolume(4);
  EXPECT_DOUBLE_EQ(output->volume(), 1);
  EXPECT_DOUBLE_EQ(output->position(), 0);
  output->seek(5);  // nothing loaded: ignored
  EXPECT_DOUBLE_EQ(output->position(), 0);
}

TEST_F(MpvAudioOutputTest, DestroyingWhilePlayingIsSafeAndSilencesLaterEvents) {
  testsupport::writeFile(folder / "long.wav", toneWav(60));
  auto output = makeOutput(listener);
  output->load(1, path("long.wav"), 60);
  output->queueNext(2, path("template.mp3"));
  output->play();
  ASSERT_TRUE(waitFor(*listener, "started 1"));
  output->seek(30);
  // Destroying the output just after a seek, with an item queued, must post nothing the listener
  // later hears. The single loop pass below runs whatever was already posted.
  output.reset();
  loop->runUntil([] { return true; });
  EXPECT_THAT(listener->events, ElementsAre("started 1"));
}

}  // namespace
}  // namespace platform::audio
