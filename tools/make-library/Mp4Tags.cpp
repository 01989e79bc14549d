/*
 * Copies a song's tag values into a TagLib MPEG-4 tag, one atom per field. Text fields go in only
 * when non-empty, numbers only when present and boolean atoms only when true, so an unset value
 * leaves no atom behind.
 */
#include <taglib/mp4coverart.h>

#include "tools/make-library/FormatTags.h"

namespace orvane::tools {
namespace {

using namespace TagLib;

// Empty text is skipped instead of being stored as an empty item.
void setText(MP4::Tag& tag, const char* key, const std::string& text) {
  if (!text.empty()) tag.setItem(key, StringList(utf8(text)));
}

// MPEG-4 has no standard rating or play count atom; these freeform atoms carry the
// FMPS values, as the Vorbis comments do.
constexpr const char* kRatingAtom = "----:com.apple.iTunes:FMPS_Rating";
constexpr const char* kPlayCountAtom = "----:com.apple.iTunes:FMPS_Playcount";
constexpr unsigned char kExplicitAdvisory = 1;
constexpr unsigned char kAudiobookMediaKind = 2;

}  // namespace

void fillMp4Tag(MP4::Tag& tag, const SongTagValues& values, const EmbeddedPicture* cover,
                bool audiobook) {
  // "\251" is the octal escape for the byte 0xA9 that begins the iTunes text atom names.
  setText(tag, "\251nam", values.title);
  setText(tag, "sonm", values.sortTitle);
  setText(tag, "\251ART", values.artist);
  setText(tag, "soar", values.sortArtist);
  setText(tag, "\251alb", values.album);
  setText(tag, "soal", values.sortAlbum);
  setText(tag, "aART", values.albumArtist);
  setText(tag, "soaa", values.sortAlbumArtist);
  setText(tag, "\251wrt", values.composer);
  setText(tag, "soco", values.sortComposer);
  setText(tag, "\251gen", values.genre);
  setText(tag, "\251grp", values.grouping);
  setText(tag, "\251cmt", values.comments);
  setText(tag, "\251lyr", values.lyrics);
  setText(tag, "\251day", dateText(values));
  if (values.trackNumber) {
    // The count is 0 when unknown: track 3 with no count is written as 3 of 0.
    tag.setItem("trkn", MP4::Item(*values.trackNumber, values.trackCount.value_or(0)));
  }
  if (values.discNumber) {
    tag.setItem("disk", MP4::Item(*values.discNumber, values.discCount.value_or(0)));
  }
  if (values.compilation) tag.setItem("cpil", MP4::Item(true));
  if (values.explicitContent) tag.setItem("rtng", MP4::Item(kExplicitAdvisory));
  if (values.podcast) tag.setItem("pcst", MP4::Item(true));
  if (audiobook) tag.setItem("stik", MP4::Item(kAudiobookMediaKind));
  // Both of these values are stored as text through setText.
  if (values.rating) setText(tag, kRatingAtom, fmpsRating(*values.rating));
  if (values.playCount) setText(tag, kPlayCountAtom, std::to_string(*values.playCount));
  if (cover != nullptr) {
    // Any MIME type other than image/png is labelled JPEG.
    const auto format = cover->mimeType == "image/png" ? MP4::CoverArt::PNG : MP4::CoverArt::JPEG;
    MP4::CoverArtList covers;
    covers.append(MP4::CoverArt(
        format, ByteVector(cover->bytes.data(), static_cast<unsigned>(cover->bytes.size()))));
    tag.setItem("covr", MP4::Item(covers));
  }
}

}  // namespace orvane::tools
