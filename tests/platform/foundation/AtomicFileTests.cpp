/*
 * Checks that writeFileAtomically replaces a file's contents, keeps its permission bits and leaves
 * no extra entry behind. It also creates missing parent folders. On failure, whether from a size
 * limit or a folder in the way, it returns false with an error and leaves the old contents in
 * place.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/AtomicFile.h"
#include "tests/platform/foundation/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::foundation {
namespace {

using testsupport::readFile;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

// Counts the entries in a folder, so a temporary file left over from a write would show up as one
// more.
std::size_t entriesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
    ++count;
  return count;
}

TEST(AtomicFile, ReplacesTheContentsAndKeepsThePermissions) {
  TemporaryFolder folder;
  const auto path = folder / "playlist.m3u8";
  writeFile(path, "old contents that are longer than the new ones");
  // A distinctive mode is set beforehand; the check later masks st_mode with 07777 so it compares
  // only permission and special bits.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  std::string error;
  ASSERT_TRUE(writeFileAtomically(path, "new", &error)) << error;
  EXPECT_EQ(readFile(path), "new");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(AtomicFile, CreatesMissingFolders) {
  TemporaryFolder folder;
  const auto path = folder / "a" / "b" / "file.json";
  ASSERT_TRUE(writeFileAtomically(path, "{}"));
  EXPECT_EQ(readFile(path), "{}");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TemporaryFolder folder;
  const auto path = folder / "file";
  writeFile(path, "old");
  std::string error;
  {
    // diskFull is scoped to this block, so the checks after it run without the limit.
    FileSizeLimit diskFull(16);
    EXPECT_FALSE(writeFileAtomically(path, std::string(4096, 'n'), &error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(entriesIn(folder.path()), 1u);

  // A folder where the file should go is not replaced.
  std::filesystem::create_directory(folder / "taken");
  EXPECT_FALSE(writeFileAtomically(folder / "taken", "x", &error));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
  // Two entries, the original file and the taken folder, show that no temporary file was left.
  EXPECT_EQ(entriesIn(folder.path()), 2u);
}

}  // namespace
}  // namespace platform::foundation
