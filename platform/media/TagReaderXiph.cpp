// Vorbis comments (FLAC, Ogg Vorbis, Opus) and the text-field mapping they share with APE.

#include <initializer_list>

#include "platform/media/TagFormats.h"
#include "platform/media/TagValues.h"

namespace platform::media::tagformats {
namespace {

using namespace tagvalues;

// The first field of `names` that has a value, or "".
std::string firstField(const FieldLookup& field, std::initializer_list<std::string_view> names) {
  // Names are tried in the given order and a field whose value is empty counts as absent, so
  // "ALBUM ARTIST" is used only when "ALBUMARTIST" has no text.
  for (const std::string_view name : names) {
    std::string value = field(name);
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace

std::string utf8(const TagLib::String& text) {
  // to8Bit(true) yields UTF-8, which is then trimmed of surrounding whitespace, NULs and
  // byte-order marks.
  return trimmed(text.to8Bit(true));
}

std::string firstValue(const TagLib::StringList& values) {
  // Values that trim to nothing are skipped, so the list "", " x" yields "x"; an empty list yields
  // "".
  for (const auto& value : values) {
    std::string text = utf8(value);
    if (!text.empty()) return text;
  }
  return {};
}

void readTextFields(const FieldLookup& field, SongTags& tags) {
  // Every text field is overwritten, with "" wherever the lookup finds nothing.
  tags.title = field("TITLE");
  tags.sortTitle = field("TITLESORT");
  tags.artist = field("ARTIST");
  tags.sortArtist = field("ARTISTSORT");
  tags.album = field("ALBUM");
  tags.sortAlbum = field("ALBUMSORT");
  tags.albumArtist = firstField(field, {"ALBUMARTIST", "ALBUM ARTIST"});
  tags.sortAlbumArtist = field("ALBUMARTISTSORT");
  tags.composer = field("COMPOSER");
  tags.sortComposer = field("COMPOSERSORT");
  tags.genre = field("GENRE");
  tags.grouping = field("GROUPING");
  tags.comments = firstField(field, {"COMMENT", "DESCRIPTION"});
  tags.lyrics = firstField(field, {"LYRICS", "UNSYNCEDLYRICS"});

  // The first non-zero year wins, which relies on tags.year being 0 and releaseDate empty on
  // entry; the year prefers DATE while the day below prefers RELEASEDATE, so DATE "1999" with
  // RELEASEDATE "2001-03-04" gives year 1999 and day 2001-03-04.
  for (const std::string_view name : {"DATE", "YEAR", "RELEASEDATE"}) {
    if (tags.year == 0) tags.year = parseYear(field(name));
  }
  for (const std::string_view name : {"RELEASEDATE", "DATE", "YEAR"}) {
    if (!tags.releaseDate) tags.releaseDate = parseFullDay(field(name));
  }

  const NumberPair track = parseNumberPair(firstField(field, {"TRACKNUMBER", "TRACK"}));
  tags.trackNumber = track.number;
  // A total inside the number field ("3/12") wins; otherwise the separate total field is read as a
  // plain number, so "3" with TRACKTOTAL "12" gives 3 of 12.
  tags.trackCount = track.total != 0
                        ? track.total
                        : parseNumberPair(firstField(field, {"TRACKTOTAL", "TOTALTRACKS"})).number;
  const NumberPair disc = parseNumberPair(firstField(field, {"DISCNUMBER", "DISC"}));
  tags.discNumber = disc.number;
  tags.discCount = disc.total != 0
                       ? disc.total
                       : parseNumberPair(firstField(field, {"DISCTOTAL", "TOTALDISCS"})).number;

  tags.compilation = parseFlag(field("COMPILATION"));
  // Only an advisory whose leading number is 1 counts as explicit.
  tags.explicitContent = parseNumberPair(field("ITUNESADVISORY")).number == 1;
  tags.podcast = parseFlag(field("PODCAST"));

  tags.rating = starsFromFmpsRating(field("FMPS_RATING"));
  if (!tags.rating) tags.rating = starsFromRatingText(field("RATING"));
  tags.playCount = playCountFromText(field("FMPS_PLAYCOUNT"));
}

void readXiph(const TagLib::Ogg::XiphComment& comment, SongTags& tags) {
  // TagLib keeps field names in upper case.
  const auto& fields = comment.fieldListMap();
  // The lookup wraps the comment's field map and matches names exactly, so they must be passed in
  // upper case, as readTextFields does.
  readTextFields(
      [&fields](std::string_view name) {
        const auto found = fields.find(TagLib::String(std::string(name), TagLib::String::UTF8));
        return found == fields.end() ? std::string() : firstValue(found->second);
      },
      tags);
}

std::optional<TagLib::ByteVector> flacCover(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
  std::optional<TagLib::ByteVector> first;
  for (const TagLib::FLAC::Picture* picture : pictures) {
    if (picture == nullptr || picture->data().isEmpty()) continue;
    // A front cover wins wherever it sits; otherwise the first non-empty picture is used, e.g.
    // back then front gives front, back then other gives back. Null entries and empty data are
    // skipped.
    if (picture->type() == TagLib::FLAC::Picture::FrontCover) return picture->data();
    if (!first) first = picture->data();
  }
  return first;
}

}  // namespace platform::media::tagformats
