/*
 * Feeds JSON library descriptions to readLibraryDescription and checks both what it rejects and
 * what it builds. messageOf turns each rejection into its message text, so a case only has to name
 * a fragment of the wording. The valid description then checks the defaults and derived values the
 * reader fills in: format from the extension, year from the release day, cover placement from the
 * shape of the cover value, and formats for mislabelled damaged files.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/make-library/DescriptionError.h"
#include "tools/make-library/DescriptionReader.h"

namespace orvane::tools {
namespace {

// Only DescriptionError is caught here; any other exception escapes and fails the test. Accepted
// input returns a text that holds none of the expected fragments, so its case fails below.
std::string messageOf(const std::string& json) {
  try {
    readLibraryDescription(json);
  } catch (const DescriptionError& error) {
    return error.what();
  }
  return "(accepted)";
}

// Every message begins with where the problem is. For example, songs[0] "a.mp3" gives the list,
// the index and the path, and a cover problem adds " cover".
TEST(DescriptionReader, RejectsBadInputWithAMessageNamingTheEntry) {
  struct Case {
    std::string json;
    std::string message;  // a part of the expected message
  };
  // Cases run from document-level problems, through each song field, to clashes between entries,
  // then playlists and damaged files. Dates must be real days written in full: 2023-02-29 fails
  // because 2023 is not a leap year, and 2004-2-29 fails only on its unpadded month. A clash names
  // the earlier owner, including a folder cover that a song implies. A file path may not sit
  // inside what is another entry's file.
  const std::vector<Case> cases = {
      {R"({"songs": [)", "not valid JSON"},
      {R"([])", "the description: must be a JSON object"},
      {R"({"sngs": []})", "unknown key \"sngs\""},
      {R"({"songs": {}})", "\"songs\" must be a list"},
      {R"({"songs": [{"title": "x"}]})", "songs[0]: \"path\" is missing"},
      {R"({"songs": ["a.mp3"]})", "songs[0]: must be a JSON object"},
      {R"({"songs": [{"path": "/etc/x.mp3"}]})",
       "songs[0] \"/etc/x.mp3\": the path must be relative"},
      {R"({"songs": [{"path": "a/../../x.mp3"}]})", "must not use \".\" or \"..\""},
      {R"({"songs": [{"path": "a//x.mp3"}]})", "empty part"},
      {R"({"songs": [{"path": "a.xyz"}]})", "cannot tell the format"},
      {R"({"songs": [{"path": "a.mp3", "format": "flac"}]})", "does not fit the format"},
      {R"({"songs": [{"path": "a.mp3", "format": "aiff"}]})", "unknown format \"aiff\""},
      {R"({"songs": [{"path": "a.mp3", "titel": "x"}]})",
       "songs[0] \"a.mp3\": unknown key \"titel\""},
      {R"({"songs": [{"path": "a.mp3", "title": 5}]})", "\"title\" must be a string"},
      {R"({"songs": [{"path": "a.mp3", "rating": 6}]})",
       "\"rating\" must be a whole number from 0 to 5"},
      {R"({"songs": [{"path": "a.mp3", "rating": "4"}]})", "\"rating\" must be a whole number"},
      {R"({"songs": [{"path": "a.mp3", "rating": 2.5}]})", "\"rating\" must be a whole number"},
      {R"({"songs": [{"path": "a.mp3", "playCount": -1}]})",
       "\"playCount\" must be a whole number"},
      {R"({"songs": [{"path": "a.mp3", "compilation": 1}]})",
       "\"compilation\" must be true or false"},
      {R"({"songs": [{"path": "a.mp3", "releaseDate": "2023-02-29"}]})", "must be a real day"},
      {R"({"songs": [{"path": "a.mp3", "releaseDate": "2004-2-29"}]})", "must be a real day"},
      {R"({"songs": [{"path": "a.mp3", "year": 2000, "releaseDate": "2001-01-01"}]})", "disagree"},
      {R"({"songs": [{"path": "a.mp3", "year": 0}]})", "\"year\" must be a whole number from 1"},
      {R"({"songs": [{"path": "a.mp3", "trackCount": 9}]})",
       "\"trackCount\" needs \"trackNumber\""},
      {R"({"songs": [{"path": "a.mp3", "discNumber": 3, "discCount": 2}]})",
       "\"discCount\" is smaller"},
      {R"({"songs": [{"path": "a.flac", "podcast": true}]})", "only MP3, WAV and MPEG-4"},
      {R"({"songs": [{"path": "a.mp3", "duration": 3}]})", "\"duration\" is only for WAV"},
      {R"({"songs": [{"path": "a.wav", "duration": 0}]})", "\"duration\" must be a number above 0"},
      {R"({"songs": [{"path": "a.mp3", "cover": "red"}]})", "\"#rrggbb\", not \"red\""},
      {R"({"songs": [{"path": "a.mp3", "cover": "#12345g"}]})", "\"#rrggbb\""},
      {R"({"songs": [{"path": "a.mp3", "cover": {"color": "#123456", "file": "art.png"}}]})",
       "songs[0] \"a.mp3\" cover: \"file\" must be cover.png, folder.png or front.png"},
      {R"({"songs": [{"path": "a.mp3"}, {"path": "b.mp3"}, {"path": "a.mp3"}]})",
       "songs[2] \"a.mp3\": the path is already used by songs[0]"},
      {R"({"songs": [{"path": "A/1.mp3", "cover": {"color": "#000000", "file": "folder.png"}},
                     {"path": "A/2.mp3", "cover": {"color": "#ffffff", "file": "folder.png"}}]})",
       "another song gives A/folder.png a different colour"},
      {R"({"songs": [{"path": "A/1.mp3", "cover": {"color": "#000000", "file": "cover.png"}}],
           "damaged": [{"path": "A/cover.png", "kind": "empty"}]})",
       "damaged[0] \"A/cover.png\": the path is already used by the folder cover of songs[0]"},
      {R"({"songs": [{"path": "A.mp3"}, {"path": "A.mp3/b.mp3"}]})", "its folder A.mp3 is a file"},
      {R"({"playlists": [{"path": "list.txt"}]})",
       "playlists[0] \"list.txt\": a playlist file ends in .m3u8"},
      {R"({"playlists": [{"path": "p.m3u8", "entries": "a.mp3"}]})", "\"entries\" must be a list"},
      {R"({"playlists": [{"path": "p.m3u8", "entries": ["a.mp3", "b\nc.mp3"]}]})",
       "playlists[0] \"p.m3u8\" entries[1]: the location must be one non-empty line"},
      {R"({"playlists": [{"path": "p.m3u8", "entries": [{"location": "a", "title": "x\ny"}]}]})",
       "\"title\" holds a line break"},
      {R"({"damaged": [{"path": "x.mp3", "kind": "melted"}]})",
       "damaged[0] \"x.mp3\": unknown kind \"melted\""},
      {R"({"damaged": [{"path": "x.mp3", "kind": "wrongExtension", "format": "mp3"}]})",
       "the content's format fits the extension"},
  };
  // A substring check keeps each case from depending on the full wording of its message.
  for (const auto& [json, message] : cases) {
    const std::string actual = messageOf(json);
    EXPECT_NE(actual.find(message), std::string::npos)
        << "for " << json << "\n  expected a message with: " << message << "\n  got: " << actual;
  }
}

TEST(DescriptionReader, ReadsAValidDescriptionWithItsDefaults) {
  // A bare colour string means an embedded cover; an object with a file name means a cover file in
  // the song's folder. An explicit format overrides the extension: "m4a" on a .m4b file gives Mp4.
  // Playlist entries may be plain location strings or objects with a location and title.
  const auto library = readLibraryDescription(R"({
    "songs": [
      {"path": "A/One.FLAC", "releaseDate": "2000-02-29", "cover": "#C04020"},
      {"path": "A/Two.m4b", "format": "m4a", "year": 1999, "trackNumber": 2,
       "cover": {"color": "#102030", "file": "front.png"}},
      {"path": "A/Three.wav", "duration": 2.5, "cover": {"color": "#102030", "file": "front.png"}}
    ],
    "playlists": [{"path": "P/list.m3u8",
                   "entries": ["../A/One.FLAC", {"location": "http://x/s", "title": "S"}]}],
    "damaged": [{"path": "bad.mp3", "kind": "wrongExtension"},
                {"path": "bad.flac", "kind": "wrongExtension"},
                {"path": "cut.ogg", "kind": "truncated"}]
  })");
  ASSERT_EQ(library.songs.size(), 3U);
  const auto& one = library.songs[0];
  // The extension is read regardless of case: .FLAC gives Flac.
  EXPECT_EQ(one.format, AudioFormat::Flac);
  EXPECT_EQ(one.tags.year, 2000);  // taken from the release day
  EXPECT_EQ(one.tags.releaseDate, "2000-02-29");
  EXPECT_TRUE(one.tags.title.empty());
  EXPECT_FALSE(one.tags.rating.has_value());
  ASSERT_TRUE(one.cover.has_value());
  EXPECT_EQ(one.cover->placement, CoverDescription::Placement::Embedded);
  // "#C04020" parses to the bytes 0xc0, 0x40 and 0x20, so upper-case hex digits are accepted.
  EXPECT_EQ(one.cover->color, (CoverColor{0xc0, 0x40, 0x20}));

  const auto& two = library.songs[1];
  EXPECT_EQ(two.format, AudioFormat::Mp4);
  EXPECT_EQ(two.tags.year, 1999);
  EXPECT_FALSE(two.tags.releaseDate.has_value());
  EXPECT_EQ(two.tags.trackNumber, 2);
  // A track number alone is fine; only a count without a number is rejected above.
  EXPECT_FALSE(two.tags.trackCount.has_value());
  EXPECT_EQ(two.cover->placement, CoverDescription::Placement::FolderFile);
  EXPECT_EQ(two.cover->fileName, "front.png");
  // A duration is kept only for WAV songs; on an MP3 it was rejected above.
  EXPECT_EQ(library.songs[2].durationSeconds, 2.5);

  ASSERT_EQ(library.playlists.size(), 1U);
  const auto& entries = library.playlists[0].entries;
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].location, "../A/One.FLAC");
  EXPECT_FALSE(entries[0].title.has_value());
  EXPECT_EQ(entries[1].title, "S");
  // An object entry without "seconds" leaves that field empty.
  EXPECT_FALSE(entries[1].seconds.has_value());

  // A mislabelled file holds another format than its extension says.
  ASSERT_EQ(library.damagedFiles.size(), 3U);
  // With no format given, a wrongExtension file gets a format other than its extension's: bad.mp3
  // gets Flac and bad.flac gets Mp3. The truncated cut.ogg keeps the format its extension names.
  EXPECT_EQ(library.damagedFiles[0].format, AudioFormat::Flac);
  EXPECT_EQ(library.damagedFiles[1].format, AudioFormat::Mp3);
  EXPECT_EQ(library.damagedFiles[2].format, AudioFormat::OggVorbis);
  EXPECT_EQ(library.damagedFiles[2].kind, DamagedFileDescription::Kind::Truncated);
}

}  // namespace
}  // namespace orvane::tools
