/*
 * Writes song tag values as Vorbis comment fields for FLAC and Ogg files and builds FLAC picture
 * objects for covers. Empty strings are skipped, so unset values leave no field. Track and disc
 * numbers and their totals go into separate fields instead of the "n/total" form.
 */
#include "tools/make-library/FormatTags.h"

namespace orvane::tools {
namespace {

using namespace TagLib;

// An empty text adds nothing. This covers both unset strings and an empty dateText.
void add(Ogg::XiphComment& comment, const char* key, const std::string& text) {
  if (!text.empty()) comment.addField(key, utf8(text));
}

}  // namespace

void fillXiphComment(Ogg::XiphComment& comment, const SongTagValues& values) {
  add(comment, "TITLE", values.title);
  add(comment, "TITLESORT", values.sortTitle);
  add(comment, "ARTIST", values.artist);
  add(comment, "ARTISTSORT", values.sortArtist);
  add(comment, "ALBUM", values.album);
  add(comment, "ALBUMSORT", values.sortAlbum);
  add(comment, "ALBUMARTIST", values.albumArtist);
  add(comment, "ALBUMARTISTSORT", values.sortAlbumArtist);
  add(comment, "COMPOSER", values.composer);
  add(comment, "COMPOSERSORT", values.sortComposer);
  add(comment, "GENRE", values.genre);
  add(comment, "GROUPING", values.grouping);
  add(comment, "COMMENT", values.comments);
  add(comment, "LYRICS", values.lyrics);
  add(comment, "DATE", dateText(values));
  if (values.trackNumber) add(comment, "TRACKNUMBER", std::to_string(*values.trackNumber));
  if (values.trackCount) add(comment, "TRACKTOTAL", std::to_string(*values.trackCount));
  if (values.discNumber) add(comment, "DISCNUMBER", std::to_string(*values.discNumber));
  if (values.discCount) add(comment, "DISCTOTAL", std::to_string(*values.discCount));
  // Flags are written as "1" only when the value tests true. Otherwise no field is added.
  if (values.compilation) add(comment, "COMPILATION", "1");
  if (values.explicitContent) add(comment, "ITUNESADVISORY", "1");
  if (values.rating) add(comment, "FMPS_RATING", fmpsRating(*values.rating));
  if (values.playCount) add(comment, "FMPS_PLAYCOUNT", std::to_string(*values.playCount));
}

// Returns a new heap object. Callers pass it straight to addPicture, which takes ownership in
// TagLib.
FLAC::Picture* flacPicture(const EmbeddedPicture& cover) {
  auto* picture = new FLAC::Picture();
  picture->setType(FLAC::Picture::FrontCover);
  picture->setMimeType(String(std::string(cover.mimeType)));
  picture->setWidth(cover.width);
  picture->setHeight(cover.height);
  // The colour depth is always recorded as 24, whatever the image is.
  picture->setColorDepth(24);
  picture->setData(ByteVector(cover.bytes.data(), static_cast<unsigned>(cover.bytes.size())));
  return picture;
}

}  // namespace orvane::tools
