/*
 * Checks the playlist reader and writer. A table of playlist texts is parsed against a fixed base
 * folder and compared with the expected entries. Files on disk must be read relative to their own
 * folder, and paths that cannot be read must raise an error naming them. Written playlists are
 * read back, and rewrites must keep the file's mode and leave no extra files. The helpers file and
 * url build expected entries, and describe prints them so that a mismatch shows which entry
 * differs.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/media/PlaylistFile.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using tagtest::readFile;
using tagtest::writeFile;
using testsupport::TemporaryFolder;
using Entries = std::vector<PlaylistEntry>;
using Kind = PlaylistEntry::Kind;

// One line per entry, so that a failed comparison shows which differs.
std::string describe(const std::vector<PlaylistEntry>& entries) {
  std::ostringstream out;
  for (const auto& entry : entries) {
    // An absent duration prints as "none" rather than a number, so an entry with no duration and
    // one with a zero duration still print differently.
    out << (entry.kind == PlaylistEntry::Kind::File ? "file " : "url ") << entry.location
        << " | duration="
        << (entry.duration ? std::to_string(*entry.duration) : std::string("none"))
        << " | title=" << entry.title << "\n";
  }
  return out.str();
}

// Fills the aggregate in its field order: kind, location, duration, title. Leaving out the last
// two gives an entry with no duration and an empty title.
PlaylistEntry file(std::string path, std::optional<double> duration = {}, std::string title = {}) {
  return {Kind::File, std::move(path), duration, std::move(title)};
}
PlaylistEntry url(std::string location, std::optional<double> duration = {},
                  std::string title = {}) {
  return {Kind::Url, std::move(location), duration, std::move(title)};
}

// Every case is parsed against the base folder "/music/lists", so relative lines expect paths
// under it; for example, "../Album/./01.mp3" must come out as "/music/Album/01.mp3".
TEST(PlaylistFile, Parses) {
  struct Case {
    std::string name;
    std::string text;
    Entries expected;
  } cases[] = {
      {"plain lines, relative and absolute",
       "a.mp3\nsub/b.flac\n/abs/c.ogg\n",
       {file("/music/lists/a.mp3"), file("/music/lists/sub/b.flac"), file("/abs/c.ogg")}},
      {"relative paths are normalised", "../Album/./01.mp3\n", {file("/music/Album/01.mp3")}},
      {"BOM and CRLF",
       "\xEF\xBB\xBF#EXTM3U\r\na.mp3\r\n\r\nb.mp3\r\n",
       {file("/music/lists/a.mp3"), file("/music/lists/b.mp3")}},
      {"old Mac line breaks and no last break",
       "a.mp3\rb.mp3",
       {file("/music/lists/a.mp3"), file("/music/lists/b.mp3")}},
      {"EXTINF describes the next entry only",
       "#EXTM3U\n#EXTINF:123,Artist - Title\na.mp3\nb.mp3\n",
       {file("/music/lists/a.mp3", 123.0, "Artist - Title"), file("/music/lists/b.mp3")}},
      {"EXTINF survives comments and blank lines before its entry",
       "#EXTINF:5.5,Title, with comma\n# a comment\n\n  \na.mp3\n",
       {file("/music/lists/a.mp3", 5.5, "Title, with comma")}},
      {"the last EXTINF before an entry wins",
       "#EXTINF:1,One\n#EXTINF:2,Two\na.mp3\n",
       {file("/music/lists/a.mp3", 2.0, "Two")}},
      {"unknown, odd and attributed durations",
       "#EXTINF:-1,Stream\nhttp://radio.example/live\n#EXTINF:abc,Odd\na.mp3\n"
       "#EXTINF:42 tvg-id=\"x\",Attributed\nb.mp3\n#EXTINF:7\nc.mp3\n",
       {url("http://radio.example/live", {}, "Stream"), file("/music/lists/a.mp3", {}, "Odd"),
        file("/music/lists/b.mp3", 42.0, "Attributed"), file("/music/lists/c.mp3", 7.0)}},
      {"an EXTINF with no entry after it is dropped",
       "a.mp3\n#EXTINF:3,Orphan\n",
       {file("/music/lists/a.mp3")}},
      {"other # lines are comments",
       "#EXTM3U\n#PLAYLIST:Mine\n#EXTGRP:x\n#a.mp3\nb.mp3\n",
       {file("/music/lists/b.mp3")}},
      {"spaces around lines are not part of them",
       "  a.mp3\t\n\t#EXTINF:1, T \n b.mp3 \n",
       {file("/music/lists/a.mp3"), file("/music/lists/b.mp3", 1.0, "T")}},
      {"file URLs are percent-decoded paths",
       "file:///home/me/My%20Music/%C3%A9t%C3%A9.mp3\nfile://localhost/x/y.mp3\n"
       "FILE:///Upper.mp3\nfile:/one/slash.mp3\nfile:///a/../b/100%25.mp3\n",
       {file("/home/me/My Music/été.mp3"), file("/x/y.mp3"), file("/Upper.mp3"),
        file("/one/slash.mp3"), file("/b/100%.mp3")}},
      {"a bad escape stays as written",
       "file:///a/100%.mp3\nfile:///a/%zz.mp3\n",
       {file("/a/100%.mp3"), file("/a/%zz.mp3")}},
      {"URLs stay URLs",
       "http://example.com/a.mp3\nhttps://example.com/b%20c.mp3?x=1\nfile://server/share/c.mp3\n"
       "rtsp://example.com/s\n",
       {url("http://example.com/a.mp3"), url("https://example.com/b%20c.mp3?x=1"),
        url("file://server/share/c.mp3"), url("rtsp://example.com/s")}},
      {"a colon in a name is no scheme",
       "Live: 1999.mp3\nC:\\Music\\x.mp3\n",
       {file("/music/lists/Live: 1999.mp3"), file("/music/lists/C:\\Music\\x.mp3")}},
      {"Latin-1 when the text is not UTF-8",
       "#EXTINF:1,Caf\xE9\n\xC9t\xE9.mp3\n",
       {file("/music/lists/Été.mp3", 1.0, "Café")}},
      {"Windows-1252's printable characters",
       "Beyonc\xE9 \x96 Halo.mp3\n",
       {file("/music/lists/Beyoncé – Halo.mp3")}},
      {"valid UTF-8 is never re-decoded", "Été.mp3\n", {file("/music/lists/Été.mp3")}},
      {"nothing at all", "", {}},
      {"only a BOM and a header", "\xEF\xBB\xBF#EXTM3U\r\n", {}},
  };
  for (const auto& c : cases) {
    // Tags any failure inside the loop with the case name, since all cases share one test.
    SCOPED_TRACE(c.name);
    const Entries parsed = PlaylistFile::parse(c.text, "/music/lists");
    // The text comparison gives a readable diff. The direct comparison after it also catches
    // duration differences that std::to_string hides by rounding to six decimals.
    EXPECT_EQ(describe(parsed), describe(c.expected));
    EXPECT_EQ(parsed, c.expected);
  }
}

// The playlist sits in "lists" and names "../songs/a.mp3", so the entry must resolve against the
// playlist's own folder to give the folder's "songs/a.mp3", not a path under the working
// directory.
TEST(PlaylistFile, ReadsRelativeToTheFilesOwnFolder) {
  const testsupport::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "lists");
  writeFile(folder / "lists" / "mix.m3u", "#EXTM3U\n../songs/a.mp3\n");
  EXPECT_EQ(PlaylistFile::read(folder / "lists" / "mix.m3u"),
            Entries{file((folder / "songs" / "a.mp3").string())});
}

// Covers two cases: a path that does not exist, and a directory that carries a playlist name.
TEST(PlaylistFile, FilesThatCannotBeReadThrowNamingThem) {
  const testsupport::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "dir.m3u8");
  for (const auto& path : {folder / "missing.m3u8", folder / "dir.m3u8"}) {
    SCOPED_TRACE(path.string());
    try {
      PlaylistFile::read(path);
      // Reached only if read returned normally; an exception of any other type escapes the catch
      // and fails the test anyway.
      ADD_FAILURE() << "no error";
    } catch (const PlaylistFileError& error) {
      // The message must contain the full path as given, not just its file name.
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
    }
  }
}

TEST(PlaylistFile, WritesWhatItReadsBack) {
  const testsupport::TemporaryFolder folder;
  const auto path = folder / "Mine.m3u8";
  const Entries entries = {
      file("/music/a.mp3", 61.4, "Artist - Title"),
      file("/music/Été, ünïcode.flac", {}, ""),
      file("/music/line\nbreak.mp3", 3.0, "Title with\na break"),
      file("/music/ spaced .mp3"),
      url("https://example.com/stream?x=1", {}, "Stream"),
  };
  // The entries cover a fractional duration, an empty title, line breaks in both a path and a
  // title, spaces around a path, and a URL.
  PlaylistFile::write(path, entries);

  const std::string text = readFile(path);
  // The header comes first, and durations are written as whole seconds, so 61.4 appears as 61.
  EXPECT_TRUE(text.starts_with("#EXTM3U\n#EXTINF:61,Artist - Title\n/music/a.mp3\n")) << text;
  const Entries back = PlaylistFile::read(path);
  // What comes back differs from what was written in three ways: 61.4 returns as 61, an empty
  // title with no duration returns as a plain entry, and the line break in the title becomes a
  // space. The path with a line break and the path with outer spaces must return unchanged.
  const Entries expected = {
      file("/music/a.mp3", 61.0, "Artist - Title"),  // whole seconds
      file("/music/Été, ünïcode.flac"),
      file("/music/line\nbreak.mp3", 3.0, "Title with a break"),
      file("/music/ spaced .mp3"),
      url("https://example.com/stream?x=1", {}, "Stream"),
  };
  EXPECT_EQ(describe(back), describe(expected));
  EXPECT_EQ(back, expected);
}

TEST(PlaylistFile, RewritingReplacesTheFileWholeAndLeavesNothingElse) {
  const testsupport::TemporaryFolder folder;
  const auto path = folder / "Mine.m3u8";
  // The mode set between the two writes must survive the rewrite.
  PlaylistFile::write(path, Entries{file("/music/a.mp3")});
  ::chmod(path.c_str(), 0640);
  PlaylistFile::write(path, Entries{file("/music/a.mp3"), file("/music/b.mp3")});

  EXPECT_EQ(PlaylistFile::read(path).size(), 2U);
  // Masking with perms::all keeps only the permission bits, which must equal the 0640 set above:
  // owner read and write, plus group read.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A single name in the folder shows that no temporary or backup file remains after the
  // replacement.
  EXPECT_EQ(names, std::vector<std::string>{"Mine.m3u8"});
}

TEST(PlaylistFile, AFailedWriteLeavesWhatWasThere) {
  const testsupport::TemporaryFolder folder;
  // A folder in the playlist's place: the rename over it fails after the data is written.
  const auto path = folder / "Blocked.m3u8";
  // The directory gets a file inside it, so the test can tell whether the directory was disturbed.
  std::filesystem::create_directories(path);
  writeFile(path / "inside", "kept");
  EXPECT_THROW(PlaylistFile::write(path, Entries{file("/music/a.mp3")}), PlaylistFileError);
  EXPECT_EQ(readFile(path / "inside"), "kept");
  // Only the blocking directory itself may be left in the folder.
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++count;
  }
  EXPECT_EQ(count, 1U) << "no temporary file left behind";

  // A folder that does not exist.
  EXPECT_THROW(PlaylistFile::write(folder / "none" / "x.m3u8", Entries{}), PlaylistFileError);
}

}  // namespace
}  // namespace platform::media
