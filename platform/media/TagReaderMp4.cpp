// MP4 item lists (M4A, M4B).

#include <taglib/mp4coverart.h>
#include <taglib/mp4item.h>

#include "platform/media/TagFormats.h"
#include "platform/media/TagValues.h"

namespace platform::media::tagformats {
namespace {

using namespace tagvalues;

// Atom names are Latin-1 in TagLib's item map, so "\251" is the copyright sign.
std::string text(const TagLib::MP4::Tag& tag, const char* atom) {
  // Looks the atom up by its exact key; an absent atom yields an empty string, otherwise the first
  // value that is not empty after trimming.
  const auto& items = tag.itemMap();
  const auto found = items.find(atom);
  return found == items.end() ? std::string() : firstValue(found->second.toStringList());
}

// A free-form iTunes item ("----:com.apple.iTunes:FMPS_Rating") by its last part, any case.
std::string freeForm(const TagLib::MP4::Tag& tag, std::string_view name) {
  // Both sides are upper-cased before comparing, so "fmps_rating" and "FMPS_Rating" find the same
  // item.
  const TagLib::String wanted = TagLib::String(std::string(name), TagLib::String::UTF8).upper();
  for (const auto& [key, item] : tag.itemMap()) {
    if (!key.startsWith("----:")) continue;
    // Every key that gets here begins with "----:", so rfind always finds a colon; the text after
    // the last one is compared, e.g. "----:com.apple.iTunes:FMPS_Rating" gives "FMPS_RATING".
    const int colon = key.rfind(":");
    if (key.substr(static_cast<unsigned>(colon) + 1).upper() != wanted) continue;
    std::string value = firstValue(item.toStringList());
    // A match whose value is empty does not end the search; a later key with the same last part
    // can still supply the value.
    if (!value.empty()) return value;
  }
  return {};
}

const TagLib::MP4::Item* item(const TagLib::MP4::Tag& tag, const char* atom) {
  const auto& items = tag.itemMap();
  const auto found = items.find(atom);
  // Invalid items count as absent, so callers only test for null before converting.
  return found == items.end() || !found->second.isValid() ? nullptr : &found->second;
}

}  // namespace

void readMp4(const TagLib::MP4::Tag& tag, SongTags& tags) {
  tags.title = text(tag, "\251nam");
  tags.sortTitle = text(tag, "sonm");
  tags.artist = text(tag, "\251ART");
  tags.sortArtist = text(tag, "soar");
  tags.album = text(tag, "\251alb");
  tags.sortAlbum = text(tag, "soal");
  tags.albumArtist = text(tag, "aART");
  tags.sortAlbumArtist = text(tag, "soaa");
  tags.composer = text(tag, "\251wrt");
  tags.sortComposer = text(tag, "soco");
  tags.genre = text(tag, "\251gen");
  tags.grouping = text(tag, "\251grp");
  tags.comments = text(tag, "\251cmt");
  tags.lyrics = text(tag, "\251lyr");

  // One date atom feeds both fields: "1999" gives a year but no release date, "1999-05-04" gives
  // both.
  const std::string day = text(tag, "\251day");
  tags.year = parseYear(day);
  tags.releaseDate = parseFullDay(day);

  if (const auto* track = item(tag, "trkn")) {
    const auto pair = track->toIntPair();
    // Zero or negative halves read as 0, the "not given" value; a track 3 of 12 yields 3 and 12.
    tags.trackNumber = pair.first > 0 ? static_cast<std::uint32_t>(pair.first) : 0;
    tags.trackCount = pair.second > 0 ? static_cast<std::uint32_t>(pair.second) : 0;
  }
  if (const auto* disc = item(tag, "disk")) {
    const auto pair = disc->toIntPair();
    tags.discNumber = pair.first > 0 ? static_cast<std::uint32_t>(pair.first) : 0;
    tags.discCount = pair.second > 0 ? static_cast<std::uint32_t>(pair.second) : 0;
  }
  // These three flags are assigned only when their atom is present, so otherwise they keep the
  // value `tags` held on entry, unlike the text fields above, which are always overwritten.
  if (const auto* compilation = item(tag, "cpil")) tags.compilation = compilation->toBool();
  // Only the advisory value 1 marks explicit content; every other value reads as false.
  if (const auto* advisory = item(tag, "rtng")) tags.explicitContent = advisory->toByte() == 1;
  if (const auto* podcast = item(tag, "pcst")) tags.podcast = podcast->toBool();

  tags.rating = starsFromFmpsRating(freeForm(tag, "FMPS_Rating"));
  // The plain RATING item is read only when the FMPS rating is absent or gives no stars.
  if (!tags.rating) tags.rating = starsFromRatingText(freeForm(tag, "RATING"));
  tags.playCount = playCountFromText(freeForm(tag, "FMPS_Playcount"));
}

std::optional<TagLib::ByteVector> mp4Cover(const TagLib::MP4::Tag& tag) {
  // MP4 pictures carry no kind; the first one is the cover by convention.
  const auto* covers = item(tag, "covr");
  if (covers == nullptr) return std::nullopt;
  // Covers with empty data are skipped; nullopt when the atom is missing, invalid or holds only
  // empty pictures.
  for (const auto& cover : covers->toCoverArtList()) {
    if (!cover.data().isEmpty()) return cover.data();
  }
  return std::nullopt;
}

}  // namespace platform::media::tagformats
