/*
 * Tests how CoverFinder picks a cover image in a folder. It is used two ways: through the static
 * findInFolder, which lists the folder on every call, and through a CoverFinder instance's
 * coverBeside, which takes a song's path and keeps what it learned of each folder for as long as
 * the finder lives. Each test builds files in a TemporaryFolder and compares the path returned, or
 * std::nullopt when nothing qualifies. The cases pin the ranking: cover beats folder, which beats
 * front, names match in any case, and directories and dangling links never count.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/CoverFinder.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using tagtest::writeFile;
using testsupport::TemporaryFolder;

TEST(CoverFinder, PrefersNamesThenExtensionsInAnyCase) {
  // Each case lists plain files and directories to create, and the filename that should win.
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::string expected;  // "" for none
  } cases[] = {
      {{"song.mp3", "Cover.JPG"}, {}, "Cover.JPG"},
      {{"front.jpg", "folder.png", "FRONT.jpeg"}, {}, "folder.png"},
      {{"cover.png", "cover.jpeg", "front.jpg"}, {}, "cover.jpeg"},
      {{"cover.png", "folder.jpg"}, {}, "cover.png"},
      {{"FOLDER.Jpeg"}, {}, "FOLDER.Jpeg"},
      // Not covers: other names, other extensions, extra words.
      {{"cover.gif", "covers.jpg", "album cover.jpg", "cover.jpg.part", "folder", "cover"}, {}, ""},
      // A folder named like a cover is not one.
      {{"front.png"}, {"cover.jpg"}, "front.png"},
      // Names differing only in case: byte order, whatever the listing order.
      {{"cover.jpg", "COVER.jpg", "Cover.jpg"}, {}, "COVER.jpg"},
      {{}, {}, ""},
  };
  // Every case gets a fresh folder, so no file from an earlier case can win a later one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const testsupport::TemporaryFolder folder;
    for (const auto& name : c.files)
      writeFile(folder / name, "image");
    for (const auto& name : c.folders)
      std::filesystem::create_directory(folder / name);
    // From the cases: among one name, a JPEG extension beats .png, and byte order settles names
    // that differ only in case, so "COVER" sorts before "Cover" and "cover".
    const auto found = CoverFinder::findInFolder(folder.path());
    if (c.expected.empty()) {
      EXPECT_EQ(found, std::nullopt);
    } else {
      EXPECT_EQ(found, folder / c.expected);
    }
  }
}

// The path returned is the link's own path, not its target, and a link counts only when it reaches
// a file.
TEST(CoverFinder, FollowsLinksToImages) {
  const testsupport::TemporaryFolder folder;
  writeFile(folder / "art.jpg", "image");
  // The relative target "art.jpg" resolves against the link's folder, so the link points at the
  // real file beside it.
  std::filesystem::create_symlink("art.jpg", folder / "cover.jpg");
  std::filesystem::create_symlink("nowhere.jpg", folder / "folder.jpg");  // dangling
  EXPECT_EQ(CoverFinder::findInFolder(folder.path()), folder / "cover.jpg");
  // With the good link gone, only the dangling folder.jpg is left, and it does not count.
  std::filesystem::remove(folder / "cover.jpg");
  EXPECT_EQ(CoverFinder::findInFolder(folder.path()), std::nullopt);
}

// A folder that does not exist gives no cover through either entry point; neither call throws.
TEST(CoverFinder, MissingFoldersHaveNoCover) {
  const testsupport::TemporaryFolder folder;
  EXPECT_EQ(CoverFinder::findInFolder(folder / "gone"), std::nullopt);
  CoverFinder finder;
  EXPECT_EQ(finder.coverBeside(folder / "gone" / "song.mp3"), std::nullopt);
}

// A finder lists each folder once, on first use, and answers later songs from that listing.
TEST(CoverFinder, ListsEachFolderOncePerFinder) {
  const testsupport::TemporaryFolder music;
  std::filesystem::create_directories(music / "A");
  std::filesystem::create_directories(music / "B");
  writeFile(music / "A" / "folder.jpg", "image");

  CoverFinder scan;
  EXPECT_EQ(scan.coverBeside(music / "A" / "1.mp3"), music / "A" / "folder.jpg");
  EXPECT_EQ(scan.coverBeside(music / "B" / "1.mp3"), std::nullopt);

  // Changes after the first look stay unseen by this finder: the folder is not listed again.
  writeFile(music / "A" / "cover.jpg", "image");
  // Folder B gains a cover too, but the finder has already cached B as having none.
  writeFile(music / "B" / "cover.png", "image");
  EXPECT_EQ(scan.coverBeside(music / "A" / "2.mp3"), music / "A" / "folder.jpg");
  EXPECT_EQ(scan.coverBeside(music / "B" / "2.mp3"), std::nullopt);

  // A new finder lists both folders again, and cover.jpg now outranks the folder.jpg it found
  // before.
  CoverFinder nextScan;
  EXPECT_EQ(nextScan.coverBeside(music / "A" / "2.mp3"), music / "A" / "cover.jpg");
  EXPECT_EQ(nextScan.coverBeside(music / "B" / "2.mp3"), music / "B" / "cover.png");
}

}  // namespace
}  // namespace platform::media
