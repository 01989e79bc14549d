/*
 * Runs TerminalPlayback::play end to end against generated files. SetUp writes a JSON description
 * with one playable song and one damaged file, and builds the files with make-library. It then
 * installs a blocking run loop as main and starts AppServices with an mpv output on the "null"
 * device. play() passes a generated file's path and two temporary streams, one for progress text
 * and one for errors, and the tests check the return code and the text written. TearDown releases
 * things in reverse order: services first, then the shared data manager and main loop, then the
 * streams.
 */
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/TerminalPlayback.h"
#include "app/store/HVCoreDataManager.h"
#include "platform/audio/MpvAudioOutput.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace orvane {
namespace {

using platform::foundation::BlockingRunLoop;
using platform::foundation::RunLoop;
using platform::foundation::StandardDirectories;

constexpr std::string_view kDescription = R"({
  "songs": [{"path": "first.mp3", "title": "Tune", "artist": "Ann"}],
  "damaged": [{"path": "Broken.mp3", "kind": "garbage"}]
})";

// Rewinds first so the whole stream is read even after writes moved the position; reads 512-byte
// chunks until fread returns 0.
std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[512];
  while (const auto read = std::fread(buffer, 1, sizeof buffer, file))
    text.append(buffer, read);
  return text;
}

// A file given on the command line, played for real through mpv without a sound device.
class TerminalPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary ofstream flushes and closes at the end of the statement, so the file is
    // complete before make-library reads it.
    std::ofstream(folder.path() / "library.json") << kDescription;
    const std::string description = (folder.path() / "library.json").string();
    const std::string out = (folder.path() / "Files").string();
    const std::vector<std::string_view> arguments = {"--describe", description, "--out", out};
    // An ASSERT in SetUp stops the test if the library could not be built.
    ASSERT_EQ(tools::runMakeLibrary(arguments), 0);
    RunLoop::setMain(loop);
    services =
        AppServices::start({.musicFolder = folder.path() / "Music",
                            .directories = StandardDirectories::resolve(folder.path() / "home"),
                            .output = std::make_shared<platform::audio::MpvAudioOutput>(
                                platform::audio::MpvAudioOutput::Options{"null"})});
  }
  void TearDown() override {
    // Services are destroyed before the shared data manager is reset and the main loop cleared.
    services.reset();
    HVCoreDataManager::resetSharedData();
    RunLoop::setMain(nullptr);
    std::fclose(progress);
    std::fclose(errors);
  }

  int play(const std::string& name) {
    return TerminalPlayback::play(*services, *loop, (folder.path() / "Files" / name).string(),
                                  progress, errors);
  }

  testsupport::TemporaryFolder folder;
  std::shared_ptr<BlockingRunLoop> loop = std::make_shared<BlockingRunLoop>();
  std::unique_ptr<AppServices> services;
  // Both streams are opened when the fixture is constructed, before SetUp, and closed in TearDown.
  std::FILE* progress = std::tmpfile();
  std::FILE* errors = std::tmpfile();
};

TEST_F(TerminalPlaybackTest, PlaysAFileToItsEnd) {
  EXPECT_EQ(play("first.mp3"), 0) << contents(errors);
  EXPECT_NE(contents(progress).find("Playing Tune — Ann"), std::string::npos) << contents(progress);
  // Once playback has finished, the player reports no now-playing item.
  EXPECT_EQ(services->player()->nowPlayingItem(), nullptr);
}

TEST_F(TerminalPlaybackTest, AFileThatCannotBePlayedIsReported) {
  // A damaged file returns 1 and names itself in the error text; a path that does not exist also
  // returns 1.
  EXPECT_EQ(play("Broken.mp3"), 1);
  EXPECT_NE(contents(errors).find("Broken.mp3 did not play to its end"), std::string::npos);
  EXPECT_EQ(play("Missing.mp3"), 1);
}

}  // namespace
}  // namespace orvane
