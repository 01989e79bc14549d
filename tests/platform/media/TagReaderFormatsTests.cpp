/*
 * Checks that the tag reader maps each container's tags onto one SongTags value. For each format
 * in kFormats, a template audio file is copied into a temporary folder. That format's writer then
 * fills it with the values of everyTag(), using the format's own field names. The test reads the
 * file back and compares it with everyTag() plus the audio properties that were read. Further
 * tests read untouched templates, expecting empty tags and no cover, and check that reading
 * changes neither a file's bytes nor its modification time.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <taglib/flacpicture.h>
#include <taglib/mp4coverart.h>
#include <taglib/podcastframe.h>
#include <taglib/popularimeterframe.h>

#include "platform/media/TagReader.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using namespace tagtest;
using Picture = TagLib::ID3v2::AttachedPictureFrame;

// These are two distinct payloads, so a test can tell which written picture the reader returned.
// Writers that store both put the back cover in first, so frame order alone cannot make the front
// one win.
constexpr std::string_view kFrontCover = "\xFF\xD8\xFF\xE0 front cover";
constexpr std::string_view kBackCover = "\xFF\xD8\xFF\xE0 back cover";

// What every format's writer below puts in, each in its own format's words.
SongTags everyTag() {
  // The text values hold non-ASCII characters, so a text encoding mishandled by any format shows
  // as a mismatch. Both year and releaseDate are set because each writer's single date string must
  // yield both.
  SongTags tags;
  tags.title = "Señor Título";
  tags.sortTitle = "Titulo, Senor";
  tags.artist = "The Artist";
  tags.sortArtist = "Artist, The";
  tags.album = "東京 Album";
  tags.sortAlbum = "Tokyo Album";
  tags.albumArtist = "Various Artists";
  tags.sortAlbumArtist = "Various";
  tags.composer = "Dvořák";
  tags.sortComposer = "Dvorak";
  tags.genre = "Jazz";
  tags.grouping = "Late Night";
  tags.comments = "A comment";
  tags.lyrics = "First line\nSecond line";
  tags.year = 1999;
  tags.releaseDate = utcDay(1999, 5, 4);
  tags.trackNumber = 3;
  tags.trackCount = 12;
  tags.discNumber = 1;
  tags.discCount = 2;
  tags.compilation = true;
  tags.explicitContent = true;
  tags.podcast = true;
  tags.hasEmbeddedCover = true;
  tags.rating = 4;
  tags.playCount = 7;
  return tags;
}

// Used for MP3, WAV and AIFF. Track, disc and date go in as combined strings: TRCK "3/12" must
// read back as trackNumber 3 and trackCount 12, and TDRC "1999-05-04" must give both year and
// releaseDate.
void writeId3(TagLib::ID3v2::Tag& tag) {
  const SongTags t = everyTag();
  addText(tag, "TIT2", {t.title});
  addText(tag, "TSOT", {t.sortTitle});
  addText(tag, "TPE1", {t.artist});
  addText(tag, "TSOP", {t.sortArtist});
  addText(tag, "TALB", {t.album});
  addText(tag, "TSOA", {t.sortAlbum});
  addText(tag, "TPE2", {t.albumArtist});
  addText(tag, "TSO2", {t.sortAlbumArtist});
  addText(tag, "TCOM", {t.composer});
  addText(tag, "TSOC", {t.sortComposer});
  addText(tag, "TCON", {t.genre});
  addText(tag, "GRP1", {t.grouping});
  addComment(tag, "", t.comments);
  addLyrics(tag, t.lyrics);
  addText(tag, "TDRC", {"1999-05-04"});
  addText(tag, "TRCK", {"3/12"});
  addText(tag, "TPOS", {"1/2"});
  addText(tag, "TCMP", {"1"});
  addUserText(tag, "ITUNESADVISORY", "1");
  // An empty podcast frame is enough, since its presence alone must set podcast.
  tag.addFrame(new TagLib::ID3v2::PodcastFrame);
  auto* popularimeter = new TagLib::ID3v2::PopularimeterFrame;
  popularimeter->setEmail("someone@example.org");
  // POPM 196 is expected to read as the 4-star rating of everyTag(). Its counter stays unset, so
  // playCount 7 has to come from the separate play-counter frame below.
  popularimeter->setRating(196);
  tag.addFrame(popularimeter);
  addPlayCounter(tag, 7);
  addPicture(tag, Picture::BackCover, kBackCover);
  // Back cover first, front second, so the front cover has to be chosen by its type.
  addPicture(tag, Picture::FrontCover, kFrontCover);
}

// Unlike the other writers, this one stores only the front cover.
void writeMp4(TagLib::MP4::Tag& tag) {
  const SongTags t = everyTag();
  tag.setItem("\251nam", mp4Text(t.title));
  tag.setItem("sonm", mp4Text(t.sortTitle));
  tag.setItem("\251ART", mp4Text(t.artist));
  tag.setItem("soar", mp4Text(t.sortArtist));
  tag.setItem("\251alb", mp4Text(t.album));
  tag.setItem("soal", mp4Text(t.sortAlbum));
  tag.setItem("aART", mp4Text(t.albumArtist));
  tag.setItem("soaa", mp4Text(t.sortAlbumArtist));
  tag.setItem("\251wrt", mp4Text(t.composer));
  tag.setItem("soco", mp4Text(t.sortComposer));
  tag.setItem("\251gen", mp4Text(t.genre));
  tag.setItem("\251grp", mp4Text(t.grouping));
  tag.setItem("\251cmt", mp4Text(t.comments));
  tag.setItem("\251lyr", mp4Text(t.lyrics));
  tag.setItem("\251day", mp4Text("1999-05-04"));
  tag.setItem("trkn", TagLib::MP4::Item(3, 12));
  tag.setItem("disk", TagLib::MP4::Item(1, 2));
  tag.setItem("cpil", TagLib::MP4::Item(true));
  // rtng 1 must read as explicitContent true; the mapping tests expect rtng 2 to read as not
  // explicit.
  tag.setItem("rtng", TagLib::MP4::Item(static_cast<unsigned char>(1)));
  tag.setItem("pcst", TagLib::MP4::Item(true));
  // The rating is given only as a 0-to-1 FMPS value, and 0.8 must read back as 4 stars.
  tag.setItem("----:com.apple.iTunes:FMPS_Rating", mp4Text("0.8"));
  tag.setItem("----:com.apple.iTunes:FMPS_Playcount", mp4Text("7"));
  TagLib::MP4::CoverArtList covers;
  covers.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::JPEG, bytes(kFrontCover)));
  tag.setItem("covr", TagLib::MP4::Item(covers));
}

// TagLib's addPicture, which each caller hands this pointer to straight away, takes ownership of
// it.
TagLib::FLAC::Picture* flacPicture(TagLib::FLAC::Picture::Type type, std::string_view data) {
  auto* picture = new TagLib::FLAC::Picture;
  picture->setType(type);
  picture->setMimeType("image/jpeg");
  picture->setData(bytes(data));
  return picture;
}

// Vorbis comments; pictures go into the comment too unless `withPictures` is false.
void writeXiph(TagLib::Ogg::XiphComment& comment, bool withPictures) {
  const SongTags t = everyTag();
  const auto field = [&](const char* name, std::string_view value) {
    comment.addField(name, str(value));
  };
  field("TITLE", t.title);
  field("TITLESORT", t.sortTitle);
  field("ARTIST", t.artist);
  field("ARTISTSORT", t.sortArtist);
  field("ALBUM", t.album);
  field("ALBUMSORT", t.sortAlbum);
  field("ALBUMARTIST", t.albumArtist);
  field("ALBUMARTISTSORT", t.sortAlbumArtist);
  field("COMPOSER", t.composer);
  field("COMPOSERSORT", t.sortComposer);
  field("GENRE", t.genre);
  field("GROUPING", t.grouping);
  field("COMMENT", t.comments);
  field("LYRICS", t.lyrics);
  field("DATE", "1999-05-04");
  // Here track and disc totals go in separate fields, not as "3/12".
  field("TRACKNUMBER", "3");
  field("TRACKTOTAL", "12");
  field("DISCNUMBER", "1");
  field("DISCTOTAL", "2");
  field("COMPILATION", "1");
  field("ITUNESADVISORY", "1");
  field("PODCAST", "1");
  field("FMPS_RATING", "0.8");
  // This is written with a decimal part, so the reader must accept "7.0" as play count 7.
  field("FMPS_PLAYCOUNT", "7.0");
  if (withPictures) {
    comment.addPicture(flacPicture(TagLib::FLAC::Picture::BackCover, kBackCover));
    comment.addPicture(flacPicture(TagLib::FLAC::Picture::FrontCover, kFrontCover));
  }
}

// Used for WavPack. "Year" carries the full date and "Rating" a percentage: 80 must read as 4
// stars.
void writeApe(TagLib::APE::Tag& tag) {
  const SongTags t = everyTag();
  const auto item = [&](const char* name, std::string_view value) {
    tag.addValue(name, str(value));
  };
  item("Title", t.title);
  item("TitleSort", t.sortTitle);
  item("Artist", t.artist);
  item("ArtistSort", t.sortArtist);
  item("Album", t.album);
  item("AlbumSort", t.sortAlbum);
  item("Album Artist", t.albumArtist);
  item("AlbumArtistSort", t.sortAlbumArtist);
  item("Composer", t.composer);
  item("ComposerSort", t.sortComposer);
  item("Genre", t.genre);
  item("Grouping", t.grouping);
  item("Comment", t.comments);
  item("Lyrics", t.lyrics);
  item("Year", "1999-05-04");
  item("Track", "3/12");
  item("Disc", "1/2");
  item("Compilation", "1");
  item("iTunesAdvisory", "1");
  item("Podcast", "1");
  item("Rating", "80");
  item("FMPS_Playcount", "7");
  // Keys sort "(BACK)" before "(FRONT)": the front cover must still win.
  tag.setData("Cover Art (Back)", bytes(std::string("back.jpg\0", 9) + std::string(kBackCover)));
  tag.setData("Cover Art (Front)",
              bytes(std::string("front.jpg\0", 10) + std::string(kFrontCover)));
}

// Each row covers one container. write fills a freshly copied template with everyTag(), and the
// expected audio properties are those of that template.
struct FormatCase {
  std::string extension;
  std::function<void(const std::filesystem::path&)> write;
  std::uint32_t sampleRate;  // of the template
  std::uint32_t channels = 1;
};

const FormatCase kFormats[] = {
    {"mp3", [](const auto& path) { editMp3(path, writeId3); }, 22050},
    {"wav", [](const auto& path) { editWavId3(path, writeId3); }, 8000},
    {"aiff",
     [](const auto& path) {
       editFile<TagLib::RIFF::AIFF::File>(path, [](auto& file) { writeId3(*file.tag()); });
     },
     8000},
    // The mono template's MP4 sample entry says 2 channels, as that field always does for AAC.
    {"m4a", [](const auto& path) { editMp4(path, writeMp4); }, 16000, 2},
    {"flac",
     [](const auto& path) {
       // Pictures as FLAC's own picture blocks.
       editFile<TagLib::FLAC::File>(path, [](TagLib::FLAC::File& file) {
         // Passing true makes TagLib create the Vorbis comment if the template lacks one. false
         // keeps pictures out of it, since they go into FLAC picture blocks below.
         writeXiph(*file.xiphComment(true), false);
         file.addPicture(flacPicture(TagLib::FLAC::Picture::BackCover, kBackCover));
         file.addPicture(flacPicture(TagLib::FLAC::Picture::FrontCover, kFrontCover));
       });
     },
     8000},
    {"ogg", [](const auto& path) { editXiph(path, [](auto& c) { writeXiph(c, true); }); }, 16000},
    // Opus always decodes at 48 kHz, whatever the input rate was.
    {"opus", [](const auto& path) { editXiph(path, [](auto& c) { writeXiph(c, true); }); }, 48000},
    {"wv", [](const auto& path) { editApe(path, writeApe); }, 8000},
};

// Each format gets its own temporary folder and template copy, and SCOPED_TRACE names the format
// in any failure.
TEST(TagReaderFormats, ReadsEveryMappedTagOfEachFormat) {
  const TagReader reader;
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.extension);
    const testsupport::TemporaryFolder folder;
    const auto path = copyTemplate(folder, format.extension);
    format.write(path);

    const SongTags tags = tagsOf(reader.read(path));
    // The expected value is everyTag() combined by withAudioOf with what was read; the audio
    // properties get their own checks on the next lines.
    EXPECT_EQ(describe(tags), describe(withAudioOf(everyTag(), tags)));
    // The templates last about one second, with 0.1 s tolerance.
    EXPECT_NEAR(tags.duration, 1.0, 0.1);
    EXPECT_EQ(tags.sampleRate, format.sampleRate);
    EXPECT_EQ(tags.channels, format.channels);
    EXPECT_GT(tags.bitrate, 0U);

    // Both covers were written, back first, yet the front cover's bytes are expected.
    EXPECT_EQ(reader.readEmbeddedCover(path),
              std::vector<std::uint8_t>(kFrontCover.begin(), kFrontCover.end()));
  }
}

// Every tag field must stay at its default and no cover may be found, while the sample rate still
// comes from the template's audio.
TEST(TagReaderFormats, UntaggedFilesReadAsEmptyTagsWithTheirAudio) {
  const TagReader reader;
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.extension);
    const testsupport::TemporaryFolder folder;
    const auto path = copyTemplate(folder, format.extension);
    const SongTags tags = tagsOf(reader.read(path));
    EXPECT_EQ(describe(tags), describe(withAudioOf(SongTags{}, tags)));
    EXPECT_EQ(tags.sampleRate, format.sampleRate);
    EXPECT_EQ(reader.readEmbeddedCover(path), std::nullopt);
  }
}

TEST(TagReaderFormats, ReadingNeverChangesTheFile) {
  const TagReader reader;
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.extension);
    const testsupport::TemporaryFolder folder;
    const auto path = copyTemplate(folder, format.extension);
    format.write(path);
    // An old time, so that any write would show in it.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // The time is set after writing, so only a write made by the reader could move it.
    std::filesystem::last_write_time(path, past);
    const std::string before = readFile(path);

    tagsOf(reader.read(path));
    reader.readEmbeddedCover(path);

    // Content and time are both compared, since a rewrite with identical bytes would still change
    // the time.
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), past);
  }
}

}  // namespace
}  // namespace platform::media
