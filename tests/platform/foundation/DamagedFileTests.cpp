/*
 * Checks moveDamagedFileAside, which renames a file to its name plus a .damaged- suffix built from
 * a UTC timestamp and returns the new path. A fixed time point makes the names predictable. When
 * the timestamped name is taken, -2, then -3, is appended, so earlier copies are never
 * overwritten. A missing source gives nullopt and fills the error string.
 */
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/DamagedFile.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::foundation {
namespace {

using testsupport::readFile;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

TEST(DamagedFile, MovesAsideUnderAFreeTimestampedName) {
  TemporaryFolder folder;
  const auto path = folder / "userdata.sqlite";
  // 2024-03-05 06:07:08 UTC
  const auto when = std::chrono::system_clock::from_time_t(1709618828);
  const std::string stem = path.string() + ".damaged-20240305T060708Z";

  writeFile(path, "first");
  std::string error;
  EXPECT_EQ(moveDamagedFileAside(path, &error, when), std::filesystem::path(stem)) << error;
  writeFile(path, "second");
  EXPECT_EQ(moveDamagedFileAside(path, &error, when), std::filesystem::path(stem + "-2"));
  writeFile(path, "third");
  EXPECT_EQ(moveDamagedFileAside(path, &error, when), std::filesystem::path(stem + "-3"));

  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(readFile(stem), "first");
  EXPECT_EQ(readFile(stem + "-2"), "second");
  EXPECT_EQ(readFile(stem + "-3"), "third");
}

TEST(DamagedFile, AMissingFileIsReported) {
  TemporaryFolder folder;
  std::string error;
  EXPECT_EQ(moveDamagedFileAside(folder / "absent", &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::foundation
