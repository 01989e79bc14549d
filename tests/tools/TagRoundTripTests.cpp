/*
 * Writes one fully tagged song per supported format and reads each back through TagLib. The tests
 * check that every tag lands in that format's standard place, that unset tags stay absent and that
 * star ratings map onto each format's scale. formatRows lists the per-format differences that the
 * tests fold into a common expectation: how a 4-star rating reads back, whether podcasts can be
 * marked and extra names that only that format yields.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/graphics/Image.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tools/TagReadback.h"
#include "tools/make-library/DescriptionReader.h"
#include "tools/make-library/LibraryWriter.h"

namespace orvane::tools {
namespace {

using nlohmann::json;
using testing::readBackLengthMilliseconds;
using testing::readBackTags;
using testsupport::TemporaryFolder;

// Goes through the JSON reader just as the command does; overwrite is off because each test writes
// into a fresh folder.
void writeDescribed(const json& description, const std::filesystem::path& folder) {
  writeLibrary(readLibraryDescription(description.dump()), folder, false);
}

// Every tag a song can have, with names in three scripts to prove UTF-8 survives each format.
json fullyTaggedSong(const std::string& path, bool podcast) {
  json song = {
      {"path", path},
      {"title", "Ночь • 夜 • Νύχτα"},
      {"sortTitle", "Noch"},
      {"artist", "The Paper Lanterns feat. Ada Novak"},
      {"sortArtist", "Paper Lanterns feat. Ada Novak"},
      {"album", "The Quiet Harbour"},
      {"sortAlbum", "Quiet Harbour"},
      {"albumArtist", "The Paper Lanterns"},
      {"sortAlbumArtist", "Paper Lanterns"},
      {"composer", "Mira Petrakis"},
      {"sortComposer", "Petrakis, Mira"},
      {"genre", "Indie"},
      {"grouping", "Harbour Suite"},
      {"comments", "Recorded in one take"},
      {"lyrics", "First line\nSecond line"},
      {"releaseDate", "2004-02-29"},
      {"trackNumber", 3},
      {"trackCount", 12},
      {"discNumber", 1},
      {"discCount", 2},
      {"compilation", true},
      {"explicit", true},
      {"rating", 4},
      {"playCount", 42},
      {"cover", "#c04020"},
  };
  // Only formats that can mark a podcast get the flag, so the others are never asked to store it.
  if (podcast) song["podcast"] = true;
  return song;
}

struct FormatRow {
  std::string path;
  std::string rating;  // 4 stars as the format writes them
  bool podcast;        // whether the format can mark a podcast
  std::map<std::string, std::string> extra;
};

const std::vector<FormatRow>& formatRows() {
  // ID3v2 formats read 4 stars back as POPM 196, and the rest read it as FMPS 0.8. MP3 also yields
  // the TXXX sort field and the POPM counter, WAV mirrors title, artist, album, date and track
  // number into LIST INFO, and the m4b yields mediaKind 2.
  static const std::vector<FormatRow> rows = {
      {"Song.mp3",
       "196",
       true,
       {{"releaseDate", "2004-02-29"},
        {"txxx:ALBUMARTISTSORT", "Paper Lanterns"},
        {"popmCounter", "42"}}},
      {"Song.wav",
       "196",
       true,
       {{"releaseDate", "2004-02-29"},
        {"info:INAM", "Ночь • 夜 • Νύχτα"},
        {"info:IART", "The Paper Lanterns feat. Ada Novak"},
        {"info:IPRD", "The Quiet Harbour"},
        {"info:ICRD", "2004-02-29"},
        {"info:IPRT", "3"}}},
      {"Song.m4a", "0.8", true, {}},
      {"Book.m4b", "0.8", true, {{"mediaKind", "2"}}},
      {"Song.flac", "0.8", false, {}},
      {"Song.ogg", "0.8", false, {}},
      {"Song.opus", "0.8", false, {}},
      {"Song.wv", "0.8", false, {}},
  };
  return rows;
}

TEST(TagRoundTrip, EveryFormatCarriesEveryTagInItsStandardPlace) {
  TemporaryFolder folder;
  json songs = json::array();
  for (const auto& row : formatRows())
    songs.push_back(fullyTaggedSong(row.path, row.podcast));
  writeDescribed({{"songs", songs}}, folder.path());

  const std::map<std::string, std::string> common = {
      {"title", "Ночь • 夜 • Νύχτα"},
      {"sortTitle", "Noch"},
      {"artist", "The Paper Lanterns feat. Ada Novak"},
      {"sortArtist", "Paper Lanterns feat. Ada Novak"},
      {"album", "The Quiet Harbour"},
      {"sortAlbum", "Quiet Harbour"},
      {"albumArtist", "The Paper Lanterns"},
      {"sortAlbumArtist", "Paper Lanterns"},
      {"composer", "Mira Petrakis"},
      {"sortComposer", "Petrakis, Mira"},
      {"genre", "Indie"},
      {"grouping", "Harbour Suite"},
      {"comments", "Recorded in one take"},
      {"lyrics", "First line\nSecond line"},
      {"date", "2004-02-29"},
      {"track", "3/12"},
      {"disc", "1/2"},
      {"compilation", "1"},
      {"explicit", "1"},
      {"playCount", "42"},
      {"coverType", "image/png"},
  };
  for (const auto& row : formatRows()) {
    SCOPED_TRACE(row.path);
    const auto file = folder.path() / row.path;
    auto tags = readBackTags(file);
    auto expected = common;
    // insert keeps existing keys, so the extra names only add entries that common lacks, such as
    // releaseDate.
    expected.insert(row.extra.begin(), row.extra.end());
    expected["rating"] = row.rating;
    if (row.podcast) expected["podcast"] = "1";
    if (row.path.ends_with(".wv")) expected.erase("coverType");  // APE keeps no MIME type
    for (const auto& [name, value] : expected)
      EXPECT_EQ(tags[name], value) << name;
    // Where the format cannot mark a podcast, the name must be absent, not merely empty.
    EXPECT_EQ(tags.count("podcast"), row.podcast ? 1U : 0U);

    const std::string& cover = tags["cover"];
    ASSERT_FALSE(cover.empty());
    const auto image = platform::graphics::Image::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(cover.data()), cover.size()));
    EXPECT_GT(image.pixelWidth(), 0);
    // The cover colour #c04020 reads back with its components reversed in Pixel.
    EXPECT_EQ(image.pixelAt(0, 0), (platform::graphics::Pixel{0x20, 0x40, 0xc0, 0xff}));

    // Tagging must leave the audio readable and whole.
    EXPECT_GE(readBackLengthMilliseconds(file), 900);
  }
}

TEST(TagRoundTrip, UnsetTagsAreNotWrittenAndTemplateTagsDoNotLeak) {
  TemporaryFolder folder;
  json songs = json::array();
  for (const auto& row : formatRows()) {
    // A year alone must come back as the date tag.
    songs.push_back({{"path", row.path}, {"title", "Plain"}, {"year", 1999}});
  }
  writeDescribed({{"songs", songs}}, folder.path());

  for (const auto& row : formatRows()) {
    SCOPED_TRACE(row.path);
    auto tags = readBackTags(folder.path() / row.path);
    std::set<std::string> names;
    for (const auto& [name, value] : tags) {
      // LIST INFO names are left out here because WAV can mirror the title into them.
      if (!name.starts_with("info:")) names.insert(name);
    }
    std::set<std::string> expected = {"title", "date"};
    // The m4b carries mediaKind even though the description does not set it, so it is allowed
    // here.
    if (row.path.ends_with(".m4b")) expected.insert("mediaKind");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(tags["date"], "1999");
  }
}

TEST(TagRoundTrip, RatingsMapStarsToEachScale) {
  // Stars map to POPM 1, 64, 128 and 255 and to FMPS stars divided by 5, so 2 stars read back as
  // 64 and 0.4.
  const std::vector<std::pair<int, std::pair<std::string, std::string>>> cases = {
      {1, {"1", "0.2"}}, {2, {"64", "0.4"}}, {3, {"128", "0.6"}}, {5, {"255", "1"}}};
  TemporaryFolder folder;
  json songs = json::array();
  for (const auto& [stars, expected] : cases) {
    const auto stem = std::to_string(stars);
    songs.push_back({{"path", stem + ".mp3"}, {"rating", stars}});
    songs.push_back({{"path", stem + ".flac"}, {"rating", stars}});
  }
  writeDescribed({{"songs", songs}}, folder.path());
  for (const auto& [stars, expected] : cases) {
    const auto stem = std::to_string(stars);
    EXPECT_EQ(readBackTags(folder.path() / (stem + ".mp3"))["rating"], expected.first) << stars;
    EXPECT_EQ(readBackTags(folder.path() / (stem + ".flac"))["rating"], expected.second) << stars;
  }
}

}  // namespace
}  // namespace orvane::tools
