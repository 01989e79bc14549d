/*
 * Checks the text that librarySummary builds from a snapshot and a scan report. The text holds
 * counts of songs and of named albums, artists, genres and playlists, the added count, and each
 * failure as its path and reason.
 */
#include <gtest/gtest.h>

#include "app/shell/LibrarySummary.h"
#include "tests/platform/media/SnapshotFixture.h"

namespace orvane {
namespace {

using platform::media::ScanFailure;
using platform::media::ScanReport;

TEST(LibrarySummary, CountsGroupsWithANameAndListsWhatFailed) {
  platform::media::testing::SnapshotBuilder builder;
  builder.song("One", "Ann", "First").genre = "Rock";
  builder.song("Two", "Ann", "First").genre = "Rock";
  builder.song("Three", "Bob", "");  // no album, no genre: not counted as one
  builder.playlist({.persistentID = 1, .name = "Folder", .isFolder = true}, {});
  // The folder is not counted as a playlist. Only Mix, which sits inside the folder, is counted.
  builder.playlist({.persistentID = 2, .name = "Mix", .parentPersistentID = 1}, {0});
  ScanReport report;
  report.added = 3;
  report.failures.push_back(ScanFailure{"/music/bad.mp3", {}, "file is empty", {}});
  const std::string text = librarySummary(*builder.build(), report);
  EXPECT_NE(text.find("3 songs, 1 album, 2 artists, 1 genre, 1 playlist\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("3 added"), std::string::npos);
  EXPECT_NE(text.find("/music/bad.mp3: file is empty"), std::string::npos);
}

}  // namespace
}  // namespace orvane
