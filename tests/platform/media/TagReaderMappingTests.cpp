// Which tag wins when a file has several for one field, and how odd values read.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <taglib/id3v1tag.h>
#include <taglib/infotag.h>
#include <taglib/popularimeterframe.h>

#include "platform/media/TagReader.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using namespace tagtest;
using Id3 = TagLib::ID3v2::Tag;
using Xiph = TagLib::Ogg::XiphComment;

// Adds one POPM frame. The cases below expect the reader to ignore the e-mail and to treat rating
// 0 as unrated.
void addPopularimeter(Id3& tag, int rating, unsigned counter) {
  auto* frame = new TagLib::ID3v2::PopularimeterFrame;
  frame->setEmail("someone@example.org");
  frame->setRating(rating);
  frame->setCounter(counter);
  tag.addFrame(frame);
}

// Each case is one precedence rule: write puts tags into a copied template of extension, and
// expect turns default SongTags into what the reader should return.
struct MappingCase {
  std::string name;
  std::string extension;
  std::function<void(const std::filesystem::path&)> write;
  std::function<void(SongTags&)> expect;  // changes to empty tags
};

// Each helper wraps a tag edit into a writer for its container. edit is captured by value because
// the returned function outlives this call.
std::function<void(const std::filesystem::path&)> id3(std::function<void(Id3&)> edit) {
  return [edit](const std::filesystem::path& path) { editMp3(path, edit); };
}
std::function<void(const std::filesystem::path&)> xiph(std::function<void(Xiph&)> edit) {
  return [edit](const std::filesystem::path& path) { editXiph(path, edit); };
}
std::function<void(const std::filesystem::path&)> mp4(std::function<void(TagLib::MP4::Tag&)> edit) {
  return [edit](const std::filesystem::path& path) { editMp4(path, edit); };
}

const MappingCase kCases[] = {
    {"GRP1 wins over TIT1", "mp3", id3([](Id3& t) {
       // TIT1 is added first, so GRP1 winning cannot come from frame order.
       addText(t, "TIT1", {"Content group"});
       addText(t, "GRP1", {"Grouping"});
     }),
     [](SongTags& s) { s.grouping = "Grouping"; }},
    {"TIT1 when there is no GRP1", "mp3",
     id3([](Id3& t) { addText(t, "TIT1", {"Content group"}); }),
     [](SongTags& s) { s.grouping = "Content group"; }},
    {"TDRL gives the release day, TDRC the year", "mp3", id3([](Id3& t) {
       // TDRC gives only the year, while the full TDRL date gives releaseDate 2001-02-03.
       addText(t, "TDRC", {"1999"});
       addText(t, "TDRL", {"2001-02-03"});
     }),
     [](SongTags& s) {
       s.year = 1999;
       s.releaseDate = utcDay(2001, 2, 3);
     }},
    {"a bare year is no release date", "mp3", id3([](Id3& t) { addText(t, "TDRC", {"1999"}); }),
     [](SongTags& s) { s.year = 1999; }},
    {"TDRC's day when TDRL gives only a year", "mp3", id3([](Id3& t) {
       // TDRL holds only a year, so the day falls back to TDRC's date, with its time of day
       // dropped.
       addText(t, "TDRC", {"1999-05-04T10:20:30"});
       addText(t, "TDRL", {"2001"});
     }),
     [](SongTags& s) {
       s.year = 1999;
       s.releaseDate = utcDay(1999, 5, 4);
     }},
    {"TXXX ALBUMARTISTSORT when there is no TSO2", "mp3",
     id3([](Id3& t) { addUserText(t, "albumartistsort", "Beatles, The"); }),
     [](SongTags& s) { s.sortAlbumArtist = "Beatles, The"; }},
    {"comments: iTunes's own are skipped, undescribed ones preferred", "mp3", id3([](Id3& t) {
       // The first description is skipped entirely. Of the two left, the undescribed "plain" wins
       // even though "described" was added earlier.
       addComment(t, "iTunNORM", " 00000244 00000264");
       addComment(t, "Note", "described");
       addComment(t, "", "plain");
     }),
     [](SongTags& s) { s.comments = "plain"; }},
    {"comments: a described one when no other", "mp3", id3([](Id3& t) {
       // With only a skipped comment and a described one, the described text is used.
       addComment(t, "iTunSMPB", " 00000000");
       addComment(t, "Note", "described");
     }),
     [](SongTags& s) { s.comments = "described"; }},
    {"ID3v1 genre numbers become names", "mp3", id3([](Id3& t) { addText(t, "TCON", {"17"}); }),
     [](SongTags& s) { s.genre = "Rock"; }},
    {"the first non-empty value, trimmed", "mp3", id3([](Id3& t) {
       // Leading and trailing spaces and tabs are trimmed, and an empty first value gives way to
       // the next.
       addText(t, "TPE1", {"  First \t", "Second"});
       addText(t, "TIT2", {"", "Title"});
     }),
     [](SongTags& s) {
       s.artist = "First";
       s.title = "Title";
     }},
    {"POPM of any e-mail gives rating and count", "mp3",
     id3([](Id3& t) { addPopularimeter(t, 64, 5); }),
     [](SongTags& s) {
       // POPM 64 is expected as 2 stars, and with no play-counter frame the POPM counter 5 becomes
       // the play count.
       s.rating = 2;
       s.playCount = 5;
     }},
    {"PCNT wins over the POPM counter", "mp3", id3([](Id3& t) {
       // POPM 255 reads as 5 stars, and PCNT 9 replaces the counter 5 even though POPM came first.
       addPopularimeter(t, 255, 5);
       addPlayCounter(t, 9);
     }),
     [](SongTags& s) {
       s.rating = 5;
       s.playCount = 9;
     }},
    {"an unrated POPM leaves the FMPS rating", "mp3", id3([](Id3& t) {
       // Rating 0 with counter 0 counts as absent, so the TXXX FMPS values apply: 0.2 gives 1 star
       // and "12.0" gives 12 plays.
       addPopularimeter(t, 0, 0);
       addUserText(t, "FMPS_Rating", "0.2");
       addUserText(t, "FMPS_Playcount", "12.0");
     }),
     [](SongTags& s) {
       s.rating = 1;
       s.playCount = 12;
     }},
    {"RATING as a percentage", "mp3", id3([](Id3& t) { addUserText(t, "RATING", "60"); }),
     [](SongTags& s) { s.rating = 3; }},
    {"an advisory other than 1 is not explicit", "mp3",
     id3([](Id3& t) { addUserText(t, "ITUNESADVISORY", "2"); }), [](SongTags&) {}},
    {"a TXXX PODCAST flag", "mp3", id3([](Id3& t) { addUserText(t, "PODCAST", "1"); }),
     [](SongTags& s) { s.podcast = true; }},
    {"a track without total", "mp3", id3([](Id3& t) { addText(t, "TRCK", {"7"}); }),
     [](SongTags& s) { s.trackNumber = 7; }},
    {"ID3v1 fills what ID3v2 lacks", "mp3",
     [](const std::filesystem::path& path) {
       // The file is opened directly so that both the ID3v2 and the ID3v1 tag can be created.
       TagLib::MPEG::File file(path.c_str());
       addText(*file.ID3v2Tag(true), "TIT2", {"From ID3v2"});
       auto* v1 = file.ID3v1Tag(true);
       v1->setTitle("From ID3v1");
       v1->setArtist("Old Artist");
       v1->setYear(1987);
       v1->setTrack(2);
       v1->setGenre("Blues");
       // DoNotDuplicate keeps TagLib from copying ID3v2's title into ID3v1, so the titles differ
       // and the ID3v2 one must win. The other fields exist only in ID3v1.
       ASSERT_TRUE(file.save(TagLib::MPEG::File::AllTags, TagLib::File::StripOthers,
                             TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate));
     },
     [](SongTags& s) {
       s.title = "From ID3v2";
       s.artist = "Old Artist";
       s.year = 1987;
       s.trackNumber = 2;
       s.genre = "Blues";
     }},
    {"RELEASEDATE gives the day, DATE the year", "flac", xiph([](Xiph& c) {
       c.addField("DATE", "1999");
       c.addField("RELEASEDATE", "2001-02-03");
     }),
     [](SongTags& s) {
       s.year = 1999;
       s.releaseDate = utcDay(2001, 2, 3);
     }},
    {"a day that does not exist", "ogg", xiph([](Xiph& c) { c.addField("DATE", "1999-02-29"); }),
     [](SongTags& s) { s.year = 1999; }},
    {"totals inside the number fields or apart", "ogg", xiph([](Xiph& c) {
       // The total inside "3/12" wins over TRACKTOTAL 99, and TOTALDISCS is taken as the disc
       // count since DISCNUMBER has none.
       c.addField("TRACKNUMBER", "3/12");
       c.addField("TRACKTOTAL", "99");
       c.addField("DISCNUMBER", "2");
       c.addField("TOTALDISCS", "3");
     }),
     [](SongTags& s) {
       s.trackNumber = 3;
       s.trackCount = 12;
       s.discNumber = 2;
       s.discCount = 3;
     }},
    {"other names: UNSYNCEDLYRICS, DESCRIPTION, ALBUM ARTIST", "opus", xiph([](Xiph& c) {
       c.addField("UNSYNCEDLYRICS", "Words");
       c.addField("DESCRIPTION", "About it");
       c.addField("ALBUM ARTIST", "Band");
     }),
     [](SongTags& s) {
       s.lyrics = "Words";
       s.comments = "About it";
       s.albumArtist = "Band";
     }},
    {"several ARTIST fields: the first", "flac", xiph([](Xiph& c) {
       // false adds a second ARTIST instead of replacing the first, so the comment holds both.
       c.addField("ARTIST", "One", false);
       c.addField("ARTIST", "Two", false);
     }),
     [](SongTags& s) { s.artist = "One"; }},
    {"RATING in stars; COMPILATION 0 is no compilation", "ogg", xiph([](Xiph& c) {
       // Here RATING is read as stars, unlike the ID3 TXXX RATING percentage: "2" stays 2.
       c.addField("RATING", "2");
       c.addField("COMPILATION", "0");
     }),
     [](SongTags& s) { s.rating = 2; }},
    {"rtng 2 is clean, not explicit", "m4a", mp4([](TagLib::MP4::Tag& t) {
       // As in the every-format test, only rtng 1 means explicit; 2 leaves explicitContent at its
       // default.
       t.setItem("rtng", TagLib::MP4::Item(static_cast<unsigned char>(2)));
     }),
     [](SongTags&) {}},
    {"an iTunes timestamp in ©day", "m4a",
     mp4([](TagLib::MP4::Tag& t) { t.setItem("\251day", mp4Text("2020-01-02T08:00:00Z")); }),
     [](SongTags& s) {
       // The full timestamp yields its day, while the bare year in the next case yields no release
       // date.
       s.year = 2020;
       s.releaseDate = utcDay(2020, 1, 2);
     }},
    {"a year in ©day", "m4a",
     mp4([](TagLib::MP4::Tag& t) { t.setItem("\251day", mp4Text("2020")); }),
     [](SongTags& s) { s.year = 2020; }},
    {"RIFF INFO when a WAV has no ID3v2", "wav",
     [](const std::filesystem::path& path) {
       editFile<TagLib::RIFF::WAV::File>(path, [](TagLib::RIFF::WAV::File& file) {
         // Only the RIFF INFO chunk is filled in; no ID3v2 frames are written.
         auto* info = file.InfoTag();
         info->setFieldText("INAM", "Wave Title");
         info->setFieldText("IART", "Wave Artist");
         info->setFieldText("IPRD", "Wave Album");
         info->setFieldText("IGNR", "Ambient");
         info->setFieldText("ICMT", "Recorded live");
         // ICRD's full date gives both year and release day.
         info->setFieldText("ICRD", "2003-04-05");
         info->setFieldText("ITRK", "4");
       });
     },
     [](SongTags& s) {
       s.title = "Wave Title";
       s.artist = "Wave Artist";
       s.album = "Wave Album";
       s.genre = "Ambient";
       s.comments = "Recorded live";
       s.year = 2003;
       s.releaseDate = utcDay(2003, 4, 5);
       s.trackNumber = 4;
     }},
};

TEST(TagReaderMapping, PrecedenceAndOddValues) {
  const TagReader reader;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new folder and template per case, so no case sees tags written by another.
    const testsupport::TemporaryFolder folder;
    const auto path = copyTemplate(folder, c.extension);
    c.write(path);
    // Starting from defaults and applying only the case's changes means any extra field the reader
    // fills also fails the comparison.
    SongTags expected;
    c.expect(expected);
    const SongTags tags = tagsOf(reader.read(path));
    EXPECT_EQ(describe(tags), describe(withAudioOf(expected, tags)));
  }
}

TEST(TagReaderMapping, APictureOfAnotherKindIsTheCoverWhenThereIsNoFront) {
  const TagReader reader;
  const testsupport::TemporaryFolder folder;
  const auto path = copyTemplate(folder, "mp3");
  // Neither picture is a front cover. The artist photo, added first, is expected both to set the
  // cover flag and as the bytes returned.
  editMp3(path, [](Id3& t) {
    addPicture(t, TagLib::ID3v2::AttachedPictureFrame::Artist, "artist photo");
    addPicture(t, TagLib::ID3v2::AttachedPictureFrame::BackCover, "back cover");
  });
  EXPECT_TRUE(tagsOf(reader.read(path)).hasEmbeddedCover);
  const std::string_view expected = "artist photo";
  EXPECT_EQ(reader.readEmbeddedCover(path),
            std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

}  // namespace
}  // namespace platform::media
