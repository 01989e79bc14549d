// Damaged and odd files: each read ends in a ReadFailure with a reason, and none crashes.

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/media/TagReader.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using namespace tagtest;
using Kind = ReadFailure::Kind;

// mt19937's output sequence is fixed by the standard, so a seed gives the same bytes on every
// platform and each case reproduces. Each byte is the low 8 bits of one draw.
std::string randomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(engine() & 0xFF);
  return bytes;
}

// kinds lists every failure kind the case accepts, since the reader may give up either while
// parsing or when it finds no audio.
struct DamagedCase {
  std::string name;
  // Makes the file in the folder and gives its path.
  std::function<std::filesystem::path(const testsupport::TemporaryFolder&)> make;
  std::vector<Kind> kinds;  // any of these
};

// name and bytes are captured by value, so the returned function still holds them when the case
// runs. Each call writes the file again.
std::function<std::filesystem::path(const testsupport::TemporaryFolder&)> bytesNamed(
    std::string name, std::string bytes) {
  return [name, bytes](const testsupport::TemporaryFolder& folder) {
    writeFile(folder / name, bytes);
    return folder / name;
  };
}

// Takes at most size bytes from the template, giving a genuine header for the case to follow with
// its own bytes.
std::string templatePrefix(std::string_view extension, std::size_t size) {
  return std::string(audioTemplate(extension).substr(0, size));
}

// Built once at static initialisation, random bytes included. The missing case returns a path to a
// file it never creates.
const DamagedCase kDamaged[] = {
    {"zero length", bytesNamed("empty.mp3", ""), {Kind::Empty}},
    {"missing",
     [](const testsupport::TemporaryFolder& f) { return f / "gone.mp3"; },
     {Kind::Missing}},
    {"a folder",
     [](const testsupport::TemporaryFolder& f) {
       std::filesystem::create_directory(f / "folder.mp3");
       return f / "folder.mp3";
     },
     {Kind::NotARegularFile}},
    {"a pipe, which must not block the open",
     [](const testsupport::TemporaryFolder& f) {
       ::mkfifo((f / "pipe.flac").c_str(), 0600);
       // No writer ever opens the FIFO, so opening it for reading in blocking mode would wait
       // forever. The reader has to reject it by its file type instead.
       return f / "pipe.flac";
     },
     {Kind::NotARegularFile}},
    {"a link that leads to itself",
     [](const testsupport::TemporaryFolder& f) {
       // The link names itself, so resolving it loops and the open fails, while the link itself
       // exists and so is not missing.
       std::filesystem::create_symlink("loop.mp3", f / "loop.mp3");
       return f / "loop.mp3";
     },
     {Kind::Unopenable}},
    {"text named .txt", bytesNamed("notes.txt", "just text"), {Kind::UnknownFormat}},
    {"no extension", bytesNamed("song", std::string(audioTemplate("mp3"))), {Kind::UnknownFormat}},
    {"MP3 named .flac",
     bytesNamed("song.flac", std::string(audioTemplate("mp3"))),
     {Kind::NotReadable, Kind::NoAudio}},
    {"FLAC named .m4a",
     bytesNamed("song.m4a", std::string(audioTemplate("flac"))),
     {Kind::NotReadable, Kind::NoAudio}},
    {"Ogg named .wv",
     bytesNamed("song.wv", std::string(audioTemplate("ogg"))),
     {Kind::NotReadable, Kind::NoAudio}},
    {"WAV named .opus",
     bytesNamed("song.opus", std::string(audioTemplate("wav"))),
     {Kind::NotReadable, Kind::NoAudio}},
    {"random bytes named .mp3",
     bytesNamed("noise.mp3", randomBytes(4096, 1)),
     {Kind::NotReadable, Kind::NoAudio}},
    {"an ID3v2 header, then random bytes",
     bytesNamed("tagged-noise.mp3", std::string("ID3\x04\0\0\0\0\0\0", 10) + randomBytes(4096, 2)),
     {Kind::NotReadable, Kind::NoAudio}},
    {"FLAC's marker, then random bytes",
     bytesNamed("noise.flac", "fLaC" + randomBytes(4096, 3)),
     {Kind::NotReadable, Kind::NoAudio}},
    {"an MP4 header, then random bytes",
     bytesNamed("noise.m4a", templatePrefix("m4a", 32) + randomBytes(4096, 4)),
     {Kind::NotReadable, Kind::NoAudio}},
    {"an Ogg page header, then random bytes",
     bytesNamed("noise.ogg", templatePrefix("ogg", 28) + randomBytes(4096, 5)),
     {Kind::NotReadable, Kind::NoAudio}},
    {"a RIFF header, then random bytes",
     bytesNamed("noise.wav", templatePrefix("wav", 12) + randomBytes(4096, 6)),
     {Kind::NotReadable, Kind::NoAudio}},
    {"a WavPack header, then random bytes",
     bytesNamed("noise.wv", templatePrefix("wv", 32) + randomBytes(4096, 7)),
     {Kind::CutShort}},
    {"WavPack cut in half", bytesNamed("half.wv", templatePrefix("wv", 3000)), {Kind::CutShort}},
};

// Each case gets a fresh folder. The read must end in a ReadFailure whose kind is one of those
// listed and whose reason is not empty, and there must be no embedded cover either.
TEST(TagReaderFailures, DamagedAndOddFilesFailWithAReason) {
  const TagReader reader;
  for (const auto& c : kDamaged) {
    SCOPED_TRACE(c.name);
    const testsupport::TemporaryFolder folder;
    const auto path = c.make(folder);
    const TagReadResult result = reader.read(path);
    const auto* failure = std::get_if<ReadFailure>(&result);
    ASSERT_NE(failure, nullptr);
    EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), failure->kind), c.kinds.end())
        << failure->reason;
    EXPECT_FALSE(failure->reason.empty());
    EXPECT_EQ(reader.readEmbeddedCover(path), std::nullopt);
  }
}

// Writes eight bytes of each template. The folder is shared, but each extension writes its own
// file name.
TEST(TagReaderFailures, FilesCutShortInTheirHeadersFail) {
  const TagReader reader;
  const testsupport::TemporaryFolder folder;
  for (const char* extension : {"mp3", "flac", "ogg", "opus", "m4a", "wav", "aiff", "wv"}) {
    SCOPED_TRACE(extension);
    const auto path = folder / (std::string("cut.") + extension);
    writeFile(path, templatePrefix(extension, 8));
    EXPECT_TRUE(std::holds_alternative<ReadFailure>(reader.read(path)));
  }
}

// Cut at many points and with bytes overwritten, every template must read as something
// or fail cleanly: AddressSanitizer turns any overrun into a crash here.
TEST(TagReaderFailures, NoCutOrCorruptionCrashesTheReader) {
  const TagReader reader;
  const testsupport::TemporaryFolder folder;
  // The fixed seed makes the corruptions repeat from run to run.
  std::mt19937 engine(42);
  for (const char* extension : {"mp3", "flac", "ogg", "opus", "m4a", "wav", "aiff", "wv"}) {
    SCOPED_TRACE(extension);
    const std::string original(audioTemplate(extension));
    const auto path = folder / (std::string("damaged.") + extension);
    for (int step = 1; step < 20; ++step) {
      // Cuts run from 1/20 to 19/20 of the template, and multiplying before dividing keeps small
      // templates from being cut at 0. A 2000-byte template is cut at 100, 200 and so on up to
      // 1900.
      const std::size_t cut = original.size() * static_cast<std::size_t>(step) / 20;
      writeFile(path, original.substr(0, cut));
      const TagReadResult cutResult = reader.read(path);
      if (const auto* tags = std::get_if<SongTags>(&cutResult)) {
        EXPECT_GE(tags->duration, 0.0);
      }

      // Each step corrupts a fresh copy of the template, so the damage does not build up across
      // steps. The 16 overwrites land at random positions, which may repeat.
      std::string corrupted = original;
      for (int i = 0; i < 16; ++i) {
        corrupted[engine() % corrupted.size()] = static_cast<char>(engine() & 0xFF);
      }
      writeFile(path, corrupted);
      const TagReadResult corruptResult = reader.read(path);
      if (const auto* tags = std::get_if<SongTags>(&corruptResult)) {
        EXPECT_GE(tags->duration, 0.0);
        // A corrupted header must not yield a duration beyond 48 hours.
        EXPECT_LE(tags->duration, 48.0 * 3600.0);
      }
      // The result is ignored: this call only has to return without crashing.
      reader.readEmbeddedCover(path);
    }
  }
}

TEST(TagReaderFailures, FilesOverTheSizeCapAreNotOpened) {
  const testsupport::TemporaryFolder folder;
  const auto path = copyTemplate(folder, "flac");
  const auto size = std::filesystem::file_size(path);

  // A cap one byte below the file's size refuses the file, and a cap equal to its size reads it,
  // so the limit is inclusive.
  ReadLimits limits;
  limits.maxFileSize = size - 1;
  const auto result = TagReader(limits).read(path);
  ASSERT_TRUE(std::holds_alternative<ReadFailure>(result));
  EXPECT_EQ(std::get<ReadFailure>(result).kind, Kind::TooLarge);

  limits.maxFileSize = size;
  EXPECT_TRUE(std::holds_alternative<SongTags>(TagReader(limits).read(path)));
}

}  // namespace
}  // namespace platform::media
