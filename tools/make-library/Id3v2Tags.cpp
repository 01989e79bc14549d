/*
 * Fills an ID3v2 tag frame by frame from a song's values, and fills a WAV file's RIFF INFO tag
 * with a plain subset of them. Text goes through addText or addUserText, which skip empty strings.
 * Rating and play count share one POPM frame, the play count also gets a PCNT frame, and the cover
 * becomes a front-cover APIC frame. Each frame is allocated with new and handed to the tag's
 * addFrame, which owns it from then on.
 */
#include <array>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/podcastframe.h>
#include <taglib/popularimeterframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include "tools/make-library/FormatTags.h"

namespace orvane::tools {
namespace {

using namespace TagLib;

// Stars on the common 1/64/128/196/255 POPM scale. Readers take a POPM frame whatever its
// e-mail, which only says who rated.
constexpr const char* kPopularimeterEmail = "make-library@orvane.invalid";
// Indexed by stars: 3 stars gives 128, and 0 or no rating gives 0.
constexpr std::array<int, 6> kPopularimeterRatings = {0, 1, 64, 128, 196, 255};

void addText(ID3v2::Tag& tag, const char* id, const std::string& text) {
  if (text.empty()) return;
  auto* frame = new ID3v2::TextIdentificationFrame(id, String::UTF8);
  frame->setText(utf8(text));
  tag.addFrame(frame);
}

void addUserText(ID3v2::Tag& tag, const char* description, const std::string& text) {
  if (text.empty()) return;
  auto* frame = new ID3v2::UserTextIdentificationFrame(String::UTF8);
  // The description names a TXXX frame's field, e.g. "ALBUMARTISTSORT", so readers look it up by
  // that text.
  frame->setDescription(description);
  frame->setText(utf8(text));
  tag.addFrame(frame);
}

// TagLib has no class for PCNT, so the frame is built from its bytes: a 32-bit counter.
void addPlayCounter(ID3v2::Tag& tag, std::uint32_t count) {
  ByteVector frame("PCNT");
  frame.append(ByteVector::fromUInt(4));  // the size; syncsafe and plain agree below 128
  frame.append(ByteVector(2, '\0'));      // flags
  // fromUInt writes four big-endian bytes, exactly the size declared above.
  frame.append(ByteVector::fromUInt(count));
  // The factory parses the 14 bytes, 10 of header and 4 of counter, under this tag's header, and
  // its result is the frame added.
  tag.addFrame(ID3v2::FrameFactory::instance()->createFrame(frame, tag.header()));
}

}  // namespace

void fillId3v2Tag(ID3v2::Tag& tag, const SongTagValues& values, const EmbeddedPicture* cover) {
  addText(tag, "TIT2", values.title);
  addText(tag, "TSOT", values.sortTitle);
  addText(tag, "TPE1", values.artist);
  addText(tag, "TSOP", values.sortArtist);
  addText(tag, "TALB", values.album);
  addText(tag, "TSOA", values.sortAlbum);
  addText(tag, "TPE2", values.albumArtist);
  addText(tag, "TSO2", values.sortAlbumArtist);
  // TSO2 is not in the ID3v2.4 standard; readers that ignore it look here.
  addUserText(tag, "ALBUMARTISTSORT", values.sortAlbumArtist);
  addText(tag, "TCOM", values.composer);
  addText(tag, "TSOC", values.sortComposer);
  addText(tag, "TCON", values.genre);
  addText(tag, "GRP1", values.grouping);
  addText(tag, "TRCK", numberWithTotal(values.trackNumber, values.trackCount));
  addText(tag, "TPOS", numberWithTotal(values.discNumber, values.discCount));
  addText(tag, "TDRC", dateText(values));
  // TDRL only gets the release date itself; TDRC above gets the day or the year.
  if (values.releaseDate) addText(tag, "TDRL", *values.releaseDate);
  if (values.compilation) addText(tag, "TCMP", "1");
  if (values.explicitContent) addUserText(tag, "ITUNESADVISORY", "1");
  // PCST, the de facto podcast frame: its presence marks the episode.
  if (values.podcast) tag.addFrame(new ID3v2::PodcastFrame());

  if (!values.comments.empty()) {
    auto* frame = new ID3v2::CommentsFrame(String::UTF8);
    // Comment and lyrics frames both carry the language "eng".
    frame->setLanguage("eng");
    frame->setText(utf8(values.comments));
    tag.addFrame(frame);
  }
  if (!values.lyrics.empty()) {
    auto* frame = new ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
    frame->setLanguage("eng");
    frame->setText(utf8(values.lyrics));
    tag.addFrame(frame);
  }
  // One POPM frame serves both values, so a play count alone still yields it, with rating byte 0.
  if (values.rating || values.playCount) {
    auto* frame = new ID3v2::PopularimeterFrame();
    frame->setEmail(kPopularimeterEmail);
    frame->setRating(kPopularimeterRatings[static_cast<std::size_t>(values.rating.value_or(0))]);
    frame->setCounter(values.playCount.value_or(0));
    tag.addFrame(frame);
  }
  // The count is then stored twice: in POPM above and in this PCNT frame.
  if (values.playCount) addPlayCounter(tag, *values.playCount);
  if (cover != nullptr) {
    auto* frame = new ID3v2::AttachedPictureFrame();
    frame->setTextEncoding(String::UTF8);
    frame->setMimeType(String(std::string(cover->mimeType)));
    frame->setType(ID3v2::AttachedPictureFrame::FrontCover);
    // ByteVector takes an unsigned int length, hence the cast of the byte count.
    frame->setPicture(ByteVector(cover->bytes.data(), static_cast<unsigned>(cover->bytes.size())));
    tag.addFrame(frame);
  }
}

void fillRiffInfoTag(RIFF::Info::Tag& tag, const SongTagValues& values) {
  const std::array<std::pair<const char*, const std::string*>, 5> fields = {{
      {"INAM", &values.title},
      {"IART", &values.artist},
      {"IPRD", &values.album},
      {"IGNR", &values.genre},
      {"ICMT", &values.comments},
  }};
  for (const auto& [id, text] : fields) {
    if (!text->empty()) tag.setFieldText(id, utf8(*text));
  }
  // ICRD gets the same day-or-year text as TDRC, and only when there is one.
  if (const auto date = dateText(values); !date.empty()) tag.setFieldText("ICRD", date);
  if (values.trackNumber) tag.setTrack(static_cast<unsigned>(*values.trackNumber));
}

}  // namespace orvane::tools
