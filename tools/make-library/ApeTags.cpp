/*
 * Writes a song's values into a WavPack APE tag as text items, plus one binary front-cover item.
 * The local add helper is the only path for text items and drops empty strings, so numbers, dates
 * and flags are turned into text before they reach it, and they leave no item when that text is
 * empty.
 */
#include <taglib/apeitem.h>

#include "tools/make-library/FormatTags.h"

namespace orvane::tools {
namespace {

using namespace TagLib;

void add(APE::Tag& tag, const char* key, const std::string& text) {
  if (!text.empty()) tag.addValue(key, utf8(text));
}

}  // namespace

// APE keys are case-insensitive; these are the spellings common taggers write.
void fillApeTag(APE::Tag& tag, const SongTagValues& values, const EmbeddedPicture* cover) {
  add(tag, "Title", values.title);
  add(tag, "TitleSort", values.sortTitle);
  add(tag, "Artist", values.artist);
  add(tag, "ArtistSort", values.sortArtist);
  add(tag, "Album", values.album);
  add(tag, "AlbumSort", values.sortAlbum);
  add(tag, "Album Artist", values.albumArtist);
  add(tag, "AlbumArtistSort", values.sortAlbumArtist);
  add(tag, "Composer", values.composer);
  add(tag, "ComposerSort", values.sortComposer);
  add(tag, "Genre", values.genre);
  add(tag, "Grouping", values.grouping);
  add(tag, "Comment", values.comments);
  add(tag, "Lyrics", values.lyrics);
  add(tag, "Year", dateText(values));
  add(tag, "Track", numberWithTotal(values.trackNumber, values.trackCount));
  add(tag, "Disc", numberWithTotal(values.discNumber, values.discCount));
  // Flags are written as "1" only when true; a false flag leaves no item rather than "0".
  if (values.compilation) add(tag, "Compilation", "1");
  if (values.explicitContent) add(tag, "iTunesAdvisory", "1");
  if (values.rating) add(tag, "FMPS_Rating", fmpsRating(*values.rating));
  if (values.playCount) add(tag, "FMPS_Playcount", std::to_string(*values.playCount));
  if (cover != nullptr) {
    // A binary item: a file name, a NUL, then the image bytes.
    ByteVector data(cover->mimeType == "image/png" ? "cover.png" : "cover.jpg");
    data.append('\0');
    data.append(ByteVector(cover->bytes.data(), static_cast<unsigned>(cover->bytes.size())));
    // setItem replaces any item with this key, where addValue above appends, and the final true
    // marks the item binary.
    tag.setItem("Cover Art (Front)", APE::Item("Cover Art (Front)", data, true));
  }
}

}  // namespace orvane::tools
