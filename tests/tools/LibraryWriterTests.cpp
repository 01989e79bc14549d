/*
 * Exercises writeLibrary end to end. Each test builds a JSON description, passes it through
 * readLibraryDescription and writeLibrary into a temporary folder, then reads the files back as
 * raw bytes, as decoded PNGs or through TagLib. The tests cover when an existing folder is refused
 * or overwritten, playlist text, cover files, deliberately damaged files and WAV melody synthesis,
 * whose byte layout is also checked directly.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tools/TagReadback.h"
#include "tools/make-library/DescriptionReader.h"
#include "tools/make-library/LibraryWriter.h"
#include "tools/make-library/MelodySynthesizer.h"
#include "tools/make-library/Templates.h"

namespace orvane::tools {
namespace {

using testsupport::readFile;

namespace fs = std::filesystem;
using testing::readBackTags;
using testsupport::readFile;
using testsupport::TemporaryFolder;

// Parses before writing, so a description error throws before anything touches the folder;
// overwrite defaults to false, like an unforced run.
void write(const std::string& json, const fs::path& folder, bool overwrite = false) {
  writeLibrary(readLibraryDescription(json), folder, overwrite);
}

// Decodes PNG bytes held in a string and returns the top-left pixel.
platform::graphics::Pixel cornerOf(const std::string& png) {
  const auto image = platform::graphics::Image::decode(
      std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  return image.pixelAt(0, 0);
}

TEST(LibraryWriter, RefusesAFolderThatHoldsAnythingUnlessForced) {
  TemporaryFolder folder;
  testsupport::writeFile(folder.path() / "mine.txt", "the user's own file");
  const std::string song = R"({"songs": [{"path": "mine.txt.mp3", "title": "New"}]})";

  // A folder holding any file at all is refused without force, even though no written path clashes
  // with it, and nothing is written.
  EXPECT_THROW(write(song, folder.path()), LibraryWriteError);
  EXPECT_FALSE(fs::exists(folder.path() / "mine.txt.mp3"));

  // With force the song is written while the unrelated file is kept byte for byte.
  write(song, folder.path(), true);
  EXPECT_EQ(readBackTags(folder.path() / "mine.txt.mp3")["title"], "New");
  EXPECT_EQ(readFile(folder.path() / "mine.txt"), "the user's own file");
}

TEST(LibraryWriter, ForceReplacesOnlyTheFilesItWrites) {
  TemporaryFolder folder;
  write(R"({"songs": [{"path": "a.mp3", "title": "First"}]})", folder.path());
  // Rewriting into a folder the tool itself filled still needs force, and the first title must
  // survive the refused attempt.
  EXPECT_THROW(write(R"({"songs": [{"path": "a.mp3", "title": "Second"}]})", folder.path()),
               LibraryWriteError);
  EXPECT_EQ(readBackTags(folder.path() / "a.mp3")["title"], "First");

  write(R"({"songs": [{"path": "a.mp3", "title": "Second"}]})", folder.path(), true);
  EXPECT_EQ(readBackTags(folder.path() / "a.mp3")["title"], "Second");
}

TEST(LibraryWriter, RefusesAnOutPathThatIsAFile) {
  TemporaryFolder folder;
  testsupport::writeFile(folder.path() / "file", "x");
  // A path naming a regular file fails even with force, and the file is left as it was.
  EXPECT_THROW(write(R"({"songs": []})", folder.path() / "file", true), LibraryWriteError);
  EXPECT_EQ(readFile(folder.path() / "file"), "x");
}

TEST(LibraryWriter, MakesAMissingFolderAndItsSubfolders) {
  TemporaryFolder folder;
  const auto out = folder.path() / "new" / "library";
  // Both the missing out folder and the Cyrillic subfolders inside it are created; reading the
  // title back shows that the UTF-8 path and the UTF-8 tag both survive.
  write(R"({"songs": [{"path": "Артист/Альбом/01 Песня.opus", "title": "Песня"}]})", out);
  EXPECT_EQ(readBackTags(out / "Артист/Альбом/01 Песня.opus")["title"], "Песня");
}

TEST(LibraryWriter, WritesPlaylistsAsExtendedM3u8) {
  TemporaryFolder folder;
  // Entries come as bare strings or as objects. A bare string gets no EXTINF line, an object with
  // seconds but no title gets an empty title after the comma, and a title without seconds gets -1,
  // so Radio becomes #EXTINF:-1,Radio. A playlist with no entries is just the header.
  write(R"({"playlists": [{"path": "Lists/Road Trip.m3u8", "entries": [
      "../A/01 One.mp3",
      {"location": "../A/02 Two.flac", "title": "Ada Novak - Two", "seconds": 215},
      {"location": "../Gone/03.mp3", "seconds": 9},
      {"location": "https://radio.example.com/live", "title": "Radio"}
    ]}, {"path": "Empty.m3u8"}]})",
        folder.path());
  EXPECT_EQ(readFile(folder.path() / "Lists/Road Trip.m3u8"),
            "#EXTM3U\n"
            "../A/01 One.mp3\n"
            "#EXTINF:215,Ada Novak - Two\n"
            "../A/02 Two.flac\n"
            "#EXTINF:9,\n"
            "../Gone/03.mp3\n"
            "#EXTINF:-1,Radio\n"
            "https://radio.example.com/live\n");
  EXPECT_EQ(readFile(folder.path() / "Empty.m3u8"), "#EXTM3U\n");
}

TEST(LibraryWriter, FolderCoversAreWrittenOnceBesideTheSongsAndNotEmbedded) {
  TemporaryFolder folder;
  write(R"({"songs": [
      {"path": "A/1.mp3", "cover": {"color": "#2040c0", "file": "folder.png"}},
      {"path": "A/2.m4a", "cover": {"color": "#2040c0", "file": "folder.png"}},
      {"path": "B/1.flac", "cover": {"color": "#10e010", "file": "front.png"}},
      {"path": "C/1.flac"}
    ]})",
        folder.path());
  // Pixel lists the components in the reverse of the hex colour's order, so #2040c0 is expected as
  // c0, 40, 20 followed by ff.
  EXPECT_EQ(cornerOf(readFile(folder.path() / "A/folder.png")),
            (platform::graphics::Pixel{0xc0, 0x40, 0x20, 0xff}));
  EXPECT_EQ(cornerOf(readFile(folder.path() / "B/front.png")),
            (platform::graphics::Pixel{0x10, 0xe0, 0x10, 0xff}));
  // No song may carry an embedded cover, including the two songs that share A/folder.png.
  for (const auto* song : {"A/1.mp3", "A/2.m4a", "B/1.flac", "C/1.flac"}) {
    EXPECT_EQ(readBackTags(folder.path() / song).count("cover"), 0U) << song;
  }
  std::vector<std::string> inC;
  for (const auto& entry : fs::directory_iterator(folder.path() / "C")) {
    inC.push_back(entry.path().filename().string());
  }
  // A song without a cover leaves nothing but itself in its folder.
  EXPECT_EQ(inC, std::vector<std::string>{"1.flac"});
}

TEST(LibraryWriter, DamagedFilesAreDamagedAsDescribed) {
  TemporaryFolder folder;
  const std::string description = R"({"damaged": [
      {"path": "cut.mp3", "kind": "truncated"},
      {"path": "none.flac", "kind": "empty"},
      {"path": "flac.mp3", "kind": "wrongExtension"},
      {"path": "noise.m4a", "kind": "garbage"}
    ]})";
  // The same description is written into two folders so the garbage bytes can be compared between
  // runs.
  write(description, folder.path() / "one");
  write(description, folder.path() / "two");
  const auto one = folder.path() / "one";

  const auto mp3 = audioTemplate(AudioFormat::Mp3);
  const auto cut = readFile(one / "cut.mp3");
  EXPECT_FALSE(cut.empty());
  // Truncation keeps a non-empty prefix of the MP3 template that is shorter than half of it.
  EXPECT_LT(cut.size(), mp3.size() / 2);
  EXPECT_TRUE(mp3.starts_with(cut));

  EXPECT_TRUE(fs::exists(one / "none.flac"));
  EXPECT_EQ(fs::file_size(one / "none.flac"), 0U);

  // wrongExtension stores the FLAC template's bytes under an .mp3 name.
  EXPECT_EQ(readFile(one / "flac.mp3"), audioTemplate(AudioFormat::Flac));

  const auto m4a = audioTemplate(AudioFormat::Mp4);
  const auto noise = readFile(one / "noise.m4a");
  ASSERT_EQ(noise.size(), m4a.size());
  EXPECT_EQ(noise.substr(0, 64), m4a.substr(0, 64));  // a valid header…
  EXPECT_NE(noise.substr(64), m4a.substr(64));        // …then random bytes
  // The noise must be identical in both folders, so the random bytes are the same on every run.
  EXPECT_EQ(noise, readFile(folder.path() / "two" / "noise.m4a"));
}

TEST(LibraryWriter, WavSongsWithADurationAreSynthesisedAndTagged) {
  TemporaryFolder folder;
  // Tune gets 2.5 s of synthesised audio; Plain, which has no duration, is expected at about one
  // second; both are checked within 20 ms.
  write(R"({"songs": [{"path": "Tune.wav", "title": "Tune", "duration": 2.5},
                      {"path": "Plain.wav", "title": "Plain"}]})",
        folder.path());
  EXPECT_NEAR(testing::readBackLengthMilliseconds(folder.path() / "Tune.wav"), 2500, 20);
  EXPECT_NEAR(testing::readBackLengthMilliseconds(folder.path() / "Plain.wav"), 1000, 20);
  EXPECT_EQ(readBackTags(folder.path() / "Tune.wav")["title"], "Tune");
}

TEST(MelodySynthesizer, IsDeterministicAndDiffersBetweenMelodies) {
  const auto wav = synthesizeMelodyWav(5, 1.0);
  // The size is a 44-byte header plus two bytes per sample, so one second at kMelodySampleRate
  // gives 44 + 2 × kMelodySampleRate bytes, which fits one 16-bit channel.
  EXPECT_EQ(wav.size(), 44U + 2U * kMelodySampleRate);
  EXPECT_TRUE(wav.starts_with("RIFF"));
  // The same melody number and length give identical bytes, and another number gives different
  // ones.
  EXPECT_EQ(wav, synthesizeMelodyWav(5, 1.0));
  EXPECT_NE(wav, synthesizeMelodyWav(6, 1.0));

  // Not silence: some sample reaches a clearly audible level.
  int loudest = 0;
  // Rebuilds each little-endian signed 16-bit sample from its two bytes, starting just after the
  // header.
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[i]) |
                                                  (static_cast<std::uint8_t>(wav[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 3000);
}

}  // namespace
}  // namespace orvane::tools
