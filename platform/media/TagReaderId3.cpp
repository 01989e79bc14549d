// ID3v2 tags (MP3, WAV, AIFF, the odd FLAC).

#include <limits>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/popularimeterframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unknownframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include "platform/media/TagFormats.h"
#include "platform/media/TagValues.h"

namespace platform::media::tagformats {
namespace {

using namespace tagvalues;
namespace id3 = TagLib::ID3v2;

// A reference is returned, so a missing id yields a static empty list that outlives the call
// instead of a temporary that would dangle.
const id3::FrameList& frames(const id3::Tag& tag, const char* id) {
  static const id3::FrameList none;
  const auto& map = tag.frameListMap();
  const auto found = map.find(id);
  return found == map.end() ? none : found->second;
}

// The first non-empty value of the first text frame `id` that has one.
std::string text(const id3::Tag& tag, const char* id) {
  // A frame of this id that is not a text frame falls back to its toString(); the first frame
  // giving a non-empty value wins.
  for (const id3::Frame* frame : frames(tag, id)) {
    const auto* textFrame = dynamic_cast<const id3::TextIdentificationFrame*>(frame);
    std::string value =
        textFrame != nullptr ? firstValue(textFrame->fieldList()) : utf8(frame->toString());
    if (!value.empty()) return value;
  }
  return {};
}

// The value of a TXXX frame by its description, any case.
std::string userText(const id3::Tag& tag, std::string_view description) {
  // Both sides are upper-cased, so "FMPS_Rating" matches a frame described "fmps_rating".
  const TagLib::String wanted =
      TagLib::String(std::string(description), TagLib::String::UTF8).upper();
  for (const id3::Frame* frame : frames(tag, "TXXX")) {
    const auto* user = dynamic_cast<const id3::UserTextIdentificationFrame*>(frame);
    if (user == nullptr || user->description().upper() != wanted) continue;
    // The field list starts with the description itself.
    TagLib::StringList values = user->fieldList();
    if (!values.isEmpty()) values.erase(values.begin());
    std::string value = firstValue(values);
    if (!value.empty()) return value;
  }
  return {};
}

// ID3v1 genre numbers ("17", or "(17)" as ID3v2.3 writes them) become their names.
std::string genre(const id3::Tag& tag) {
  std::string value = text(tag, "TCON");
  std::string_view digits = value;
  // E.g. "(17)" becomes "17", passes the digit check and is looked up; "Rock", "1234" or
  // "(17)Rock" (no closing ')' at the end) are returned as they are.
  if (digits.starts_with('(') && digits.ends_with(')'))
    digits = digits.substr(1, digits.size() - 2);
  // The cap of three digits also keeps stoi far from overflowing.
  if (digits.empty() || digits.size() > 3 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return value;
  }
  std::string name = utf8(TagLib::ID3v1::genre(std::stoi(std::string(digits))));
  // A number TagLib has no name for gives an empty name, so the raw text is kept.
  return name.empty() ? value : name;
}

// Comments that iTunes and encoders keep for themselves ("iTunNORM", "iTunSMPB", ...).
bool isPrivateComment(const id3::CommentsFrame& frame) {
  return frame.description().startsWith("iTun");
}

std::string comments(const id3::Tag& tag) {
  std::string described;
  for (const id3::Frame* frame : frames(tag, "COMM")) {
    const auto* comment = dynamic_cast<const id3::CommentsFrame*>(frame);
    if (comment == nullptr || isPrivateComment(*comment)) continue;
    std::string value = utf8(comment->text());
    if (value.empty()) continue;
    // A comment with no description is returned at once; the first described one is only a
    // fallback, so a plain COMM later in the list still beats it.
    if (comment->description().isEmpty()) return value;
    if (described.empty()) described = std::move(value);
  }
  return described;
}

std::string lyrics(const id3::Tag& tag) {
  for (const id3::Frame* frame : frames(tag, "USLT")) {
    const auto* lyricsFrame = dynamic_cast<const id3::UnsynchronizedLyricsFrame*>(frame);
    if (lyricsFrame == nullptr) continue;
    std::string value = utf8(lyricsFrame->text());
    if (!value.empty()) return value;
  }
  return {};
}

// PCNT has no frame class of its own: a big-endian counter of four or more bytes.
std::optional<std::uint64_t> playCounter(const id3::Tag& tag) {
  for (const id3::Frame* frame : frames(tag, "PCNT")) {
    const auto* raw = dynamic_cast<const id3::UnknownFrame*>(frame);
    if (raw == nullptr || raw->data().isEmpty()) continue;
    std::uint64_t count = 0;
    for (const char byte : raw->data()) {
      // Gives up before a shift would drop high bits, i.e. past eight significant bytes; e.g.
      // bytes 00 00 01 00 give 256.
      if (count > std::numeric_limits<std::uint64_t>::max() >> 8) return std::nullopt;
      count = count << 8 | static_cast<unsigned char>(byte);
    }
    // A zero counter is skipped, so later PCNT frames are tried and zero reads as none.
    if (count > 0) return count;
  }
  return std::nullopt;
}

}  // namespace

void readId3v2(const id3::Tag& tag, SongTags& tags) {
  tags.title = text(tag, "TIT2");
  tags.sortTitle = text(tag, "TSOT");
  tags.artist = text(tag, "TPE1");
  tags.sortArtist = text(tag, "TSOP");
  tags.album = text(tag, "TALB");
  tags.sortAlbum = text(tag, "TSOA");
  tags.albumArtist = text(tag, "TPE2");
  tags.sortAlbumArtist = text(tag, "TSO2");
  // A TXXX ALBUMARTISTSORT is used only when TSO2 gives nothing.
  if (tags.sortAlbumArtist.empty()) tags.sortAlbumArtist = userText(tag, "ALBUMARTISTSORT");
  tags.composer = text(tag, "TCOM");
  tags.sortComposer = text(tag, "TSOC");
  tags.genre = genre(tag);
  tags.grouping = text(tag, "GRP1");
  // GRP1 is preferred for grouping; TIT1 is read only when GRP1 is empty.
  if (tags.grouping.empty()) tags.grouping = text(tag, "TIT1");
  tags.comments = comments(tag);
  tags.lyrics = lyrics(tag);

  // TagLib turns ID3v2.3's TYER (and TDAT) into TDRC.
  const std::string recorded = text(tag, "TDRC");
  const std::string released = text(tag, "TDRL");
  // The year prefers the recording date and the full day prefers the release date: when TDRC gives
  // a year and TDRL a full day, the year comes from TDRC and the date from TDRL.
  tags.year = parseYear(recorded);
  if (tags.year == 0) tags.year = parseYear(released);
  tags.releaseDate = parseFullDay(released);
  if (!tags.releaseDate) tags.releaseDate = parseFullDay(recorded);

  const NumberPair track = parseNumberPair(text(tag, "TRCK"));
  tags.trackNumber = track.number;
  tags.trackCount = track.total;
  const NumberPair disc = parseNumberPair(text(tag, "TPOS"));
  tags.discNumber = disc.number;
  tags.discCount = disc.total;

  tags.compilation = parseFlag(text(tag, "TCMP"));
  // Only an advisory number of exactly 1 marks the content as explicit; any other number leaves it
  // false.
  tags.explicitContent = parseNumberPair(userText(tag, "ITUNESADVISORY")).number == 1;
  // iTunes marks podcasts with a PCST frame; a TXXX "PODCAST" flag counts as well.
  tags.podcast = !frames(tag, "PCST").isEmpty() || parseFlag(userText(tag, "PODCAST"));

  std::optional<std::uint64_t> popularimeterCount;
  // Across all POPM frames, whatever their e-mail, the first non-zero rating and the first
  // non-zero counter are taken; a rating already in tags is not replaced.
  for (const id3::Frame* frame : frames(tag, "POPM")) {
    const auto* popularimeter = dynamic_cast<const id3::PopularimeterFrame*>(frame);
    if (popularimeter == nullptr) continue;
    if (!tags.rating && popularimeter->rating() > 0) {
      tags.rating = starsFromPopularimeter(static_cast<unsigned>(popularimeter->rating()));
    }
    if (!popularimeterCount && popularimeter->counter() > 0) {
      popularimeterCount = popularimeter->counter();
    }
  }
  if (!tags.rating) tags.rating = starsFromFmpsRating(userText(tag, "FMPS_Rating"));
  if (!tags.rating) tags.rating = starsFromRatingText(userText(tag, "RATING"));

  // PCNT wins, then the POPM counter, then the FMPS_Playcount text.
  tags.playCount = playCounter(tag);
  if (!tags.playCount) tags.playCount = popularimeterCount;
  if (!tags.playCount) tags.playCount = playCountFromText(userText(tag, "FMPS_Playcount"));
}

std::optional<TagLib::ByteVector> id3v2Cover(const id3::Tag& tag) {
  std::optional<TagLib::ByteVector> first;
  for (const id3::Frame* frame : frames(tag, "APIC")) {
    const auto* picture = dynamic_cast<const id3::AttachedPictureFrame*>(frame);
    if (picture == nullptr || picture->picture().isEmpty()) continue;
    // A front cover returns at once; otherwise the first non-empty picture of any type is returned
    // after the loop.
    if (picture->type() == id3::AttachedPictureFrame::FrontCover) return picture->picture();
    if (!first) first = picture->picture();
  }
  return first;
}

}  // namespace platform::media::tagformats
