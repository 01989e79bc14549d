// APE tags (WavPack, Monkey's Audio, some MP3s) and RIFF INFO chunks (WAV).

#include <taglib/apeitem.h>

#include "platform/media/TagFormats.h"
#include "platform/media/TagValues.h"

namespace platform::media::tagformats {

// The name is looked up as given, matching TagLib's upper-case keys; an item that is not of Text
// type counts as absent, so readTextFields gets "" for it.
void readApe(const TagLib::APE::Tag& tag, SongTags& tags) {
  // TagLib keeps item keys in upper case.
  const auto& items = tag.itemListMap();
  readTextFields(
      [&items](std::string_view name) {
        const auto found = items.find(TagLib::String(std::string(name), TagLib::String::UTF8));
        if (found == items.end() || found->second.type() != TagLib::APE::Item::Text)
          return std::string();
        return firstValue(found->second.values());
      },
      tags);
}

std::optional<TagLib::ByteVector> apeCover(const TagLib::APE::Tag& tag) {
  // A cover item holds a file name, a NUL, then the image.
  const auto imageOf = [](const TagLib::APE::Item& item) -> std::optional<TagLib::ByteVector> {
    if (item.type() != TagLib::APE::Item::Binary) return std::nullopt;
    const TagLib::ByteVector data = item.binaryData();
    const int nul = data.find(TagLib::ByteVector(1, '\0'));
    // Rejects data with no NUL or nothing after it; e.g. "a.jpg\0" (6 bytes) has its NUL at 5, and
    // 5 + 1 >= 6, so there is no image.
    if (nul < 0 || static_cast<unsigned>(nul) + 1 >= data.size()) return std::nullopt;
    return data.mid(static_cast<unsigned>(nul) + 1);
  };
  const auto& items = tag.itemListMap();
  // The front cover is tried first by its exact key; if it gives no image, any item whose key
  // starts with "COVER ART" is tried in map order, which may meet the front item again.
  const auto front = items.find("COVER ART (FRONT)");
  if (front != items.end()) {
    if (auto image = imageOf(front->second)) return image;
  }
  for (const auto& [key, item] : items) {
    if (!key.startsWith("COVER ART")) continue;
    if (auto image = imageOf(item)) return image;
  }
  return std::nullopt;
}

// Each field is assigned even when the chunk lacks it, so a missing INFO field leaves "" in tags.
void readRiffInfo(const TagLib::RIFF::Info::Tag& tag, SongTags& tags) {
  tags.title = utf8(tag.fieldText("INAM"));
  tags.artist = utf8(tag.fieldText("IART"));
  tags.album = utf8(tag.fieldText("IPRD"));
  tags.genre = utf8(tag.fieldText("IGNR"));
  tags.comments = utf8(tag.fieldText("ICMT"));
  // ICRD alone supplies both the year and the release date.
  const std::string created = utf8(tag.fieldText("ICRD"));
  tags.year = tagvalues::parseYear(created);
  tags.releaseDate = tagvalues::parseFullDay(created);
  // ITRK is preferred; IPRT is read only when ITRK is empty, and one string gives both the number
  // and the total.
  std::string track = utf8(tag.fieldText("ITRK"));
  if (track.empty()) track = utf8(tag.fieldText("IPRT"));
  const tagvalues::NumberPair pair = tagvalues::parseNumberPair(track);
  tags.trackNumber = pair.number;
  tags.trackCount = pair.total;
}

}  // namespace platform::media::tagformats
