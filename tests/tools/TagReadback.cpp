/*
 * Reads a file's tags back through TagLib so tests can check what make-library wrote without
 * relying on its own code. readBackTags picks a reader by file extension, and each format reader
 * copies that format's standard fields into one shared map under common names.
 * readBackLengthMilliseconds asks TagLib for the audio length. Readers skip empty values through
 * putIfAny, so an absent tag and an empty tag look the same to callers, and an unknown extension
 * gives an empty map.
 */
#include "tests/tools/TagReadback.h"

#include <array>

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/popularimeterframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unknownframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>

namespace orvane::tools::testing {
namespace {

using namespace TagLib;
using Tags = std::map<std::string, std::string>;

// Converts to UTF-8 so that non-Latin titles compare equal to the JSON text that produced them.
std::string text(const String& value) {
  return value.to8Bit(true);
}
// Copies raw bytes, NULs included, for picture data and INFO field ids.
std::string bytes(const ByteVector& data) {
  return std::string(data.data(), data.size());
}

void putIfAny(Tags& tags, const std::string& name, const std::string& value) {
  if (!value.empty()) tags[name] = value;
}

void readId3v2(ID3v2::Tag& tag, Tags& tags) {
  // Maps ID3v2 text frame ids to the shared names; only the first frame of each id is read.
  constexpr std::array<std::pair<const char*, const char*>, 19> kTextFrames = {{
      {"TIT2", "title"},        {"TSOT", "sortTitle"},       {"TPE1", "artist"},
      {"TSOP", "sortArtist"},   {"TALB", "album"},           {"TSOA", "sortAlbum"},
      {"TPE2", "albumArtist"},  {"TSO2", "sortAlbumArtist"}, {"TCOM", "composer"},
      {"TSOC", "sortComposer"}, {"TCON", "genre"},           {"GRP1", "grouping"},
      {"TDRC", "date"},         {"TDRL", "releaseDate"},     {"TRCK", "track"},
      {"TPOS", "disc"},         {"TCMP", "compilation"},     {"TIT1", "contentGroup"},
      {"TYER", "v23Year"},
  }};
  const auto& frames = tag.frameListMap();
  for (const auto& [id, name] : kTextFrames) {
    const auto found = frames.find(id);
    if (found != frames.end() && !found->second.isEmpty()) {
      putIfAny(tags, name, text(found->second.front()->toString()));
    }
  }
  // TXXX frames are matched by their description; the value is taken from the last field, which
  // follows the description.
  if (auto* frame = ID3v2::UserTextIdentificationFrame::find(&tag, "ALBUMARTISTSORT")) {
    tags["txxx:ALBUMARTISTSORT"] = text(frame->fieldList().back());
  }
  if (auto* frame = ID3v2::UserTextIdentificationFrame::find(&tag, "ITUNESADVISORY")) {
    tags["explicit"] = text(frame->fieldList().back());
  }
  // A PCST frame marks a podcast just by being present, whatever it holds.
  if (frames.contains("PCST")) tags["podcast"] = "1";
  // When there are several COMM or USLT frames, the last non-empty one wins, because each one
  // overwrites the key.
  for (auto* frame : tag.frameList("COMM")) {
    putIfAny(tags, "comments", text(dynamic_cast<ID3v2::CommentsFrame*>(frame)->text()));
  }
  for (auto* frame : tag.frameList("USLT")) {
    putIfAny(tags, "lyrics", text(dynamic_cast<ID3v2::UnsynchronizedLyricsFrame*>(frame)->text()));
  }
  // POPM gives the rating on its 0–255 scale, along with the email and play counter stored in the
  // same frame.
  for (auto* frame : tag.frameList("POPM")) {
    const auto* popularimeter = dynamic_cast<ID3v2::PopularimeterFrame*>(frame);
    tags["rating"] = std::to_string(popularimeter->rating());
    tags["popmEmail"] = text(popularimeter->email());
    tags["popmCounter"] = std::to_string(popularimeter->counter());
  }
  // PCNT is read only when TagLib returns it as an UnknownFrame, and its raw bytes are turned into
  // a number; other frame types are skipped.
  for (auto* frame : tag.frameList("PCNT")) {
    const auto* counter = dynamic_cast<ID3v2::UnknownFrame*>(frame);
    if (counter != nullptr) tags["playCount"] = std::to_string(counter->data().toUInt());
  }
  // Only the front-cover picture is kept, together with its MIME type.
  for (auto* frame : tag.frameList("APIC")) {
    const auto* picture = dynamic_cast<ID3v2::AttachedPictureFrame*>(frame);
    if (picture->type() == ID3v2::AttachedPictureFrame::FrontCover) {
      tags["cover"] = bytes(picture->picture());
      tags["coverType"] = text(picture->mimeType());
    }
  }
}

void readXiph(const Ogg::XiphComment& comment, Tags& tags) {
  constexpr std::array<std::pair<const char*, const char*>, 21> kFields = {{
      {"TITLE", "title"},
      {"TITLESORT", "sortTitle"},
      {"ARTIST", "artist"},
      {"ARTISTSORT", "sortArtist"},
      {"ALBUM", "album"},
      {"ALBUMSORT", "sortAlbum"},
      {"ALBUMARTIST", "albumArtist"},
      {"ALBUMARTISTSORT", "sortAlbumArtist"},
      {"COMPOSER", "composer"},
      {"COMPOSERSORT", "sortComposer"},
      {"GENRE", "genre"},
      {"GROUPING", "grouping"},
      {"COMMENT", "comments"},
      {"LYRICS", "lyrics"},
      {"DATE", "date"},
      {"COMPILATION", "compilation"},
      {"ITUNESADVISORY", "explicit"},
      {"FMPS_RATING", "rating"},
      {"FMPS_PLAYCOUNT", "playCount"},
      {"TRACKNUMBER", "trackNumber"},
      {"DISCNUMBER", "discNumber"},
  }};
  const auto& fields = comment.fieldListMap();
  for (const auto& [key, name] : kFields) {
    const auto found = fields.find(key);
    if (found != fields.end() && !found->second.isEmpty()) {
      putIfAny(tags, name, text(found->second.front()));
    }
  }
  // Joins a number field with its total. TRACKNUMBER 3 and TRACKTOTAL 12 give 3/12, a missing
  // total gives just 3, and a missing number gives an empty string, which putIfAny drops.
  const auto pair = [&](const char* number, const char* total) {
    const auto n = fields.find(number);
    const auto t = fields.find(total);
    if (n == fields.end()) return std::string();
    return text(n->second.front()) + (t == fields.end() ? "" : "/" + text(t->second.front()));
  };
  putIfAny(tags, "track", pair("TRACKNUMBER", "TRACKTOTAL"));
  putIfAny(tags, "disc", pair("DISCNUMBER", "DISCTOTAL"));
  // The bare numbers are not among the returned names, which carry only track and disc.
  tags.erase("trackNumber");
  tags.erase("discNumber");
}

// Used for FLAC and for the Ogg formats' picture lists; a later front cover replaces an earlier
// one.
void readPictures(const List<FLAC::Picture*>& pictures, Tags& tags) {
  for (const auto* picture : pictures) {
    if (picture->type() == FLAC::Picture::FrontCover) {
      tags["cover"] = bytes(picture->data());
      tags["coverType"] = text(picture->mimeType());
    }
  }
}

void readMp4(const MP4::Tag& tag, Tags& tags) {
  constexpr std::array<std::pair<const char*, const char*>, 17> kAtoms = {{
      {"\251nam", "title"},
      {"sonm", "sortTitle"},
      {"\251ART", "artist"},
      {"soar", "sortArtist"},
      {"\251alb", "album"},
      {"soal", "sortAlbum"},
      {"aART", "albumArtist"},
      {"soaa", "sortAlbumArtist"},
      {"\251wrt", "composer"},
      {"soco", "sortComposer"},
      {"\251gen", "genre"},
      {"\251grp", "grouping"},
      {"\251cmt", "comments"},
      {"\251lyr", "lyrics"},
      {"\251day", "date"},
      {"----:com.apple.iTunes:FMPS_Rating", "rating"},
      {"----:com.apple.iTunes:FMPS_Playcount", "playCount"},
  }};
  for (const auto& [key, name] : kAtoms) {
    // Only the first string of each item is used.
    if (tag.contains(key)) putIfAny(tags, name, text(tag.item(key).toStringList().front()));
  }
  const auto pair = [&](const char* key) {
    if (!tag.contains(key)) return std::string();
    // trkn (3, 12) gives 3/12, and a total of 0 gives just 3.
    const auto [number, total] = tag.item(key).toIntPair();
    return std::to_string(number) + (total > 0 ? "/" + std::to_string(total) : "");
  };
  putIfAny(tags, "track", pair("trkn"));
  putIfAny(tags, "disc", pair("disk"));
  // These flags count only when true, so a stored false reads the same as absent.
  if (tag.contains("cpil") && tag.item("cpil").toBool()) tags["compilation"] = "1";
  // rtng and stik are single bytes written out as decimal text, so stik 2 on an .m4b becomes
  // mediaKind 2.
  if (tag.contains("rtng")) tags["explicit"] = std::to_string(tag.item("rtng").toByte());
  if (tag.contains("pcst") && tag.item("pcst").toBool()) tags["podcast"] = "1";
  if (tag.contains("stik")) tags["mediaKind"] = std::to_string(tag.item("stik").toByte());
  if (tag.contains("covr")) {
    const auto covers = tag.item("covr").toCoverArtList();
    if (!covers.isEmpty()) {
      tags["cover"] = bytes(covers.front().data());
      // Only the first cover is read, and any format other than PNG is reported as other.
      tags["coverType"] = covers.front().format() == MP4::CoverArt::PNG ? "image/png" : "other";
    }
  }
}

void readApe(const APE::Tag& tag, Tags& tags) {
  constexpr std::array<std::pair<const char*, const char*>, 21> kItems = {{
      {"TITLE", "title"},
      {"TITLESORT", "sortTitle"},
      {"ARTIST", "artist"},
      {"ARTISTSORT", "sortArtist"},
      {"ALBUM", "album"},
      {"ALBUMSORT", "sortAlbum"},
      {"ALBUM ARTIST", "albumArtist"},
      {"ALBUMARTISTSORT", "sortAlbumArtist"},
      {"COMPOSER", "composer"},
      {"COMPOSERSORT", "sortComposer"},
      {"GENRE", "genre"},
      {"GROUPING", "grouping"},
      {"COMMENT", "comments"},
      {"LYRICS", "lyrics"},
      {"YEAR", "date"},
      {"TRACK", "track"},
      {"DISC", "disc"},
      {"COMPILATION", "compilation"},
      {"ITUNESADVISORY", "explicit"},
      {"FMPS_RATING", "rating"},
      {"FMPS_PLAYCOUNT", "playCount"},
  }};
  const auto& items = tag.itemListMap();  // keys upper-cased: APE keys ignore case
  for (const auto& [key, name] : kItems) {
    const auto found = items.find(key);
    if (found != items.end()) putIfAny(tags, name, text(found->second.toString()));
  }
  // The picture is taken as the bytes after the item's first NUL; without a NUL no cover is
  // reported, and no MIME type is read.
  const auto cover = items.find("COVER ART (FRONT)");
  if (cover != items.end()) {
    const ByteVector data = cover->second.binaryData();
    const int nul = data.find('\0');
    if (nul >= 0) tags["cover"] = bytes(data.mid(static_cast<unsigned>(nul) + 1));
  }
}

void readInfo(const RIFF::Info::Tag& tag, Tags& tags) {
  // Each LIST INFO field is kept under info: plus its four-character id, such as info:INAM.
  for (const auto& [id, value] : tag.fieldListMap()) {
    tags["info:" + bytes(id)] = text(value);
  }
}

}  // namespace

// Files are opened without reading audio properties, since only tags are needed. For WAV both the
// ID3v2 tag and LIST INFO are read into the same map.
std::map<std::string, std::string> readBackTags(const std::filesystem::path& file) {
  Tags tags;
  const std::string extension = file.extension().string();
  const char* name = file.c_str();
  if (extension == ".mp3") {
    MPEG::File audio(name, false);
    if (audio.hasID3v2Tag()) readId3v2(*audio.ID3v2Tag(), tags);
  } else if (extension == ".wav") {
    RIFF::WAV::File audio(name, false);
    if (audio.hasID3v2Tag()) readId3v2(*audio.ID3v2Tag(), tags);
    if (audio.hasInfoTag()) readInfo(*audio.InfoTag(), tags);
  } else if (extension == ".m4a" || extension == ".m4b") {
    MP4::File audio(name, false);
    // For MP4 and the Ogg formats, tags are read only if TagLib considers the file valid.
    if (audio.isValid()) readMp4(*audio.tag(), tags);
  } else if (extension == ".flac") {
    FLAC::File audio(name, false);
    if (audio.hasXiphComment()) readXiph(*audio.xiphComment(), tags);
    // FLAC pictures are read even when the file has no Xiph comment.
    readPictures(audio.pictureList(), tags);
  } else if (extension == ".ogg") {
    Ogg::Vorbis::File audio(name, false);
    if (audio.isValid()) {
      readXiph(*audio.tag(), tags);
      readPictures(audio.tag()->pictureList(), tags);
    }
  } else if (extension == ".opus") {
    Ogg::Opus::File audio(name, false);
    if (audio.isValid()) {
      readXiph(*audio.tag(), tags);
      readPictures(audio.tag()->pictureList(), tags);
    }
  } else if (extension == ".wv") {
    WavPack::File audio(name, false);
    if (audio.hasAPETag()) readApe(*audio.APETag(), tags);
  }
  return tags;
}

int readBackLengthMilliseconds(const std::filesystem::path& file) {
  // Accurate mode reads the audio properties for the most precise length; when TagLib cannot open
  // the file or finds no properties, the result is -1.
  const FileRef ref(file.c_str(), true, AudioProperties::Accurate);
  if (ref.isNull() || ref.audioProperties() == nullptr) return -1;
  return ref.audioProperties()->lengthInMilliseconds();
}

}  // namespace orvane::tools::testing
