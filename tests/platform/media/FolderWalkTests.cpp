/*
 * Tests FolderWalk, which walks a folder tree while skipping excluded folders. It calls back for
 * each regular file it visits with its path, name and optional stamp, and it honors a cancel flag.
 * run returns false and logs a line when the root cannot be listed. The walk helper gathers the
 * visits into a map keyed by path, so the results come out sorted whatever order the walk used.
 */
#include <atomic>
#include <filesystem>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/media/FolderWalk.h"
#include "tests/platform/media/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Pair;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

// Every file the walk visits, by path, with its size (-1 when it had no stamp).
std::map<std::string, long long> walk(const fs::path& root, const FolderWalk& walker) {
  // A std::map keeps paths in byte order, and that order is what ElementsAre checks below.
  std::map<std::string, long long> files;
  std::atomic<bool> cancel{false};
  walker.run(root, cancel, [&](const FolderWalk::File& file) {
    // Every visit must report a name equal to the last component of its path.
    EXPECT_EQ(fs::path(file.path()).filename().string(), file.name());
    const auto stamp = file.stamp();
    files[file.path()] = stamp ? static_cast<long long>(stamp->size) : -1;
  });
  return files;
}

// Left out of the walk: hidden files and folders, the excluded Data folder, the dangling link, the
// pipe and the link to a folder. If that link were followed, Ann's files would show up twice. The
// link to a file is visited under its own path, with its target's size of 3.
TEST(FolderWalk, VisitsVisibleFilesAndLinksToFilesOutsideExcludedFolders) {
  TemporaryFolder folder;
  const fs::path root = folder / "Music";
  fs::create_directories(root / "Ann/Deeper");
  fs::create_directories(root / ".Hidden");
  fs::create_directories(root / "Data");
  writeFile(root / "a.mp3", "12345");
  writeFile(root / ".b.mp3", "1");
  writeFile(root / ".Hidden/c.mp3", "1");
  writeFile(root / "Ann/d.mp3", "123");
  writeFile(root / "Ann/Deeper/e.flac", "12");
  writeFile(root / "Data/f.mp3", "1");
  fs::create_symlink(root / "Ann/d.mp3", root / "linked.mp3");
  fs::create_symlink(root / "Ann", root / "Linked Folder");
  fs::create_symlink(root / "nowhere.mp3", root / "dangling.mp3");
  // The pipe is absent from the result, so a name ending in .mp3 is not enough; only regular
  // files, or links to them, are visited.
  ASSERT_EQ(::mkfifo((root / "pipe.mp3").c_str(), 0600), 0);

  // Excluded by another spelling of its path; a trailing slash joins paths with one slash.
  const auto files = walk(root.string() + "/", FolderWalk({root / "Ann" / ".." / "Data"}));
  const std::string base = root.string();
  // The doubled slash from the trailing one does not appear in any path.
  EXPECT_THAT(files, ElementsAre(Pair(base + "/Ann/Deeper/e.flac", 2), Pair(base + "/Ann/d.mp3", 3),
                                 Pair(base + "/a.mp3", 5), Pair(base + "/linked.mp3", 3)));
}

TEST(FolderWalk, StopsWhenCancelledAndSaysWhenTheFolderCannotBeListed) {
  TemporaryFolder folder;
  for (const char* name : {"One/a.mp3", "One/b.mp3", "Two/c.mp3", "d.mp3"}) {
    fs::create_directories((folder / name).parent_path());
    writeFile(folder / name, "1");
  }
  const FolderWalk walker({});
  std::atomic<bool> cancel{false};
  int visits = 0;
  // Cancelling stops the walk after the first file, yet run still returns true, because the folder
  // was listed.
  EXPECT_TRUE(walker.run(folder.path(), cancel, [&](const FolderWalk::File&) {
    ++visits;
    cancel.store(true);
  }));
  EXPECT_EQ(visits, 1);

  cancel.store(false);
  const testing::LogCapture log;
  // A missing root and a root that is a plain file both return false with no visits, and each
  // writes one log line; the first line names the missing path.
  EXPECT_FALSE(walker.run(folder / "missing", cancel, [&](const FolderWalk::File&) { ++visits; }));
  EXPECT_FALSE(walker.run(folder / "d.mp3", cancel, [&](const FolderWalk::File&) { ++visits; }));
  EXPECT_EQ(visits, 1);
  ASSERT_EQ(log.lines().size(), 2U);
  EXPECT_THAT(log.lines()[0], ::testing::HasSubstr((folder / "missing").string()));
}

}  // namespace
}  // namespace platform::media
