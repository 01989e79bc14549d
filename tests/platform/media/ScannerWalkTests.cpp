/*
 * Builds a small music folder with the library generator, then checks which of its files a scan
 * takes. The generator writes two songs from a JSON description. The test then copies one of them
 * into the library's data and cache folders and adds playlist files under several spellings of the
 * extension. The library it opens reaches its data folder through a path with "..". The scan must
 * add only the two generated songs, report no failures and find exactly the playlists Ann, Mix and
 * Old.
 */
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/media/MediaLibrary.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAre;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

// Which files of a music folder a scan takes: audio and playlist files by their names, and
// nothing in the program's own folders, however the path to those is spelled.
TEST(ScannerWalk, TakesFilesByNameOutsideTheProgramsOwnFolders) {
  foundation::VirtualMainLoop main;
  TemporaryFolder folder;
  const fs::path music = folder / "Music";
  writeFile(folder / "library.json", R"({"songs": [
    {"path": "Ann/One.mp3", "title": "One"}, {"path": "Ann/Two.flac", "title": "Two"}]})");
  const std::string description = (folder / "library.json").string();
  const std::string out = music.string();
  // The string_views point into description and out, so those strings are kept as named locals
  // that outlive the generator call.
  const std::vector<std::string_view> arguments = {"--describe", description, "--out", out};
  ASSERT_EQ(orvane::tools::runMakeLibrary(arguments), 0);

  // Good audio where no scan may look.
  for (const char* copy : {"Data/Three.mp3", "Cache/Four.mp3"}) {
    // Each copy is a byte copy of One.mp3. If the scan took them, added would be 4 and titles
    // would hold extra entries.
    fs::create_directories((music / copy).parent_path());
    fs::copy_file(music / "Ann/One.mp3", music / copy);
  }
  // The upper-case extension is expected to count: Mix is among the playlists looked for below.
  writeFile(music / "Ann/Mix.M3U8", "One.mp3\n");
  writeFile(music / "Ann/Old.m3u", "Two.flac\n");
  // Neither this file, whose name only contains the extension, nor the next one, whose whole name
  // is the extension, may appear in the expected playlist names.
  writeFile(music / "Ann/notes.m3u8.txt", "One.mp3\n");
  writeFile(music / "Ann/.m3u8", "One.mp3\n");

  // The data folder is spelled as Music/Ann/../Data, which names the same folder the copy loop
  // wrote Data/Three.mp3 into. The scan must still skip it.
  const auto library = MediaLibrary::open({.musicFolder = music,
                                           .dataFolder = music / "Ann" / ".." / "Data",
                                           .cacheFolder = music / "Cache"});
  const ScanReport report = library->scanAndWait();
  EXPECT_EQ(report.added, 2U);
  EXPECT_TRUE(report.failures.empty());

  // Items are read from a snapshot taken after scanAndWait has returned.
  const auto snapshot = library->snapshot();
  std::vector<std::string> titles;
  for (const auto& item : snapshot->allItems())
    titles.push_back(item->data().tags.title);
  EXPECT_THAT(titles, UnorderedElementsAre("One", "Two"));
  std::vector<std::string> playlists;
  for (const auto& playlist : snapshot->playlists())
    playlists.push_back(playlist->name());
  // Ann matches the name of the folder holding the songs; it is expected alongside the two
  // playlist files.
  EXPECT_THAT(playlists, UnorderedElementsAre("Ann", "Mix", "Old"));
}

}  // namespace
}  // namespace platform::media
