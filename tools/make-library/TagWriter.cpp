/*
 * Writes a song's tags, and an optional cover, into an in-memory copy of an untagged audio
 * template and returns the tagged bytes. tagAudioFile wraps the bytes in a ByteVectorStream, and
 * tagStream opens it with the TagLib file class for song.format. For every format it checks that
 * TagLib can read the audio, clears the template's existing tags, fills fresh ones through the
 * format-specific fill helpers and saves into the same stream. Read or save failures become
 * TaggingError. The WAV path first installs a process-wide UTF-8 handler for RIFF INFO strings.
 */
#include "tools/make-library/TagWriter.h"

#include <array>

#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>

#include "tools/make-library/FormatTags.h"
#include "tools/make-library/LibraryPath.h"

namespace orvane::tools {
namespace {

using namespace TagLib;

// INFO chunks default to Latin-1, which would garble the non-Latin names; UTF-8 is what
// current taggers write there. TagLib's handler base has no virtual destructor; this one is a
// static that is never deleted through the base.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Utf8InfoStrings final : public RIFF::Info::StringHandler {
 public:
  String parse(const ByteVector& data) const override { return String(data, String::UTF8); }
  ByteVector render(const String& text) const override { return text.data(String::UTF8); }
};
#pragma GCC diagnostic pop

// The static local initialisers make setStringHandler run only on the first call. The handler is
// static, so the pointer TagLib keeps stays valid for every later INFO read and write in the
// process.
void useUtf8InfoStrings() {
  static const Utf8InfoStrings handler;
  static const bool installed = (RIFF::Info::Tag::setStringHandler(&handler), true);
  (void)installed;
}

void requireValid(const File& file, const SongDescription& song) {
  if (!file.isValid()) {
    throw TaggingError("TagLib cannot read the " + std::string(audioFormatName(song.format)) +
                       " audio of " + song.path);
  }
}

void requireSaved(bool saved, const SongDescription& song) {
  if (!saved) throw TaggingError("TagLib could not save the tags of " + song.path);
}

template <typename OggFile>
void tagOggFile(ByteVectorStream& stream, const SongDescription& song,
                const EmbeddedPicture* cover) {
  // The false argument tells TagLib not to read audio properties, since only the tags are
  // rewritten.
  OggFile file(&stream, false);
  requireValid(file, song);
  auto* comment = file.tag();
  // Both fields and pictures are cleared, so the template's own values never survive next to the
  // song's.
  comment->removeAllFields();
  comment->removeAllPictures();
  fillXiphComment(*comment, song.tags);
  // Ogg has no picture block; the comment carries it as METADATA_BLOCK_PICTURE.
  if (cover != nullptr) comment->addPicture(flacPicture(*cover));
  requireSaved(file.save(), song);
}

void tagStream(ByteVectorStream& stream, const SongDescription& song,
               const EmbeddedPicture* cover) {
  const auto& values = song.tags;
  switch (song.format) {
    case AudioFormat::Mp3: {
      MPEG::File file(&stream, ID3v2::FrameFactory::instance(), false);
      requireValid(file, song);
      // Everything is stripped first, so ID3v2Tag(true) then creates an empty tag to fill.
      file.strip(MPEG::File::AllTags);
      fillId3v2Tag(*file.ID3v2Tag(true), values, cover);
      // Only an ID3v2.4 tag is written; StripOthers drops any other tag types from the saved file.
      requireSaved(file.save(MPEG::File::ID3v2, File::StripOthers, ID3v2::v4, File::DoNotDuplicate),
                   song);
      break;
    }
    case AudioFormat::Wav: {
      useUtf8InfoStrings();
      RIFF::WAV::File file(&stream, false);
      requireValid(file, song);
      // WAV gets the same data twice, in an ID3v2 chunk and in a RIFF INFO chunk, and both are
      // saved.
      file.strip(RIFF::WAV::File::AllTags);
      fillId3v2Tag(*file.ID3v2Tag(), values, cover);
      fillRiffInfoTag(*file.InfoTag(), values);
      requireSaved(file.save(RIFF::WAV::File::AllTags, File::StripOthers, ID3v2::v4), song);
      break;
    }
    case AudioFormat::Mp4: {
      MP4::File file(&stream, false);
      requireValid(file, song);
      auto* tag = file.tag();
      // The keys are collected first so that no item is removed from itemMap while it is being
      // iterated.
      StringList keys;
      for (const auto& [key, item] : tag->itemMap())
        keys.append(key);
      for (const auto& key : keys)
        tag->removeItem(key);
      // Only a path ending in ".m4b" is tagged as an audiobook.
      const bool audiobook = extensionOfRelativePath(song.path) == ".m4b";
      fillMp4Tag(*tag, values, cover, audiobook);
      requireSaved(file.save(), song);
      break;
    }
    case AudioFormat::Flac: {
      FLAC::File file(&stream, ID3v2::FrameFactory::instance(), false);
      requireValid(file, song);
      // xiphComment(true) creates the comment if it is absent. The cover goes into a FLAC picture
      // block rather than the comment.
      auto* comment = file.xiphComment(true);
      comment->removeAllFields();
      fillXiphComment(*comment, values);
      file.removePictures();
      if (cover != nullptr) file.addPicture(flacPicture(*cover));
      requireSaved(file.save(), song);
      break;
    }
    case AudioFormat::OggVorbis:
      tagOggFile<Ogg::Vorbis::File>(stream, song, cover);
      break;
    case AudioFormat::Opus:
      tagOggFile<Ogg::Opus::File>(stream, song, cover);
      break;
    case AudioFormat::WavPack: {
      WavPack::File file(&stream, false);
      requireValid(file, song);
      file.strip(WavPack::File::AllTags);
      // WavPack stores everything, cover included, in an APE tag created after the strip.
      fillApeTag(*file.APETag(true), values, cover);
      requireSaved(file.save(), song);
      break;
    }
  }
}

}  // namespace

String utf8(const std::string& text) {
  return String(text, String::UTF8);
}

// With number 3 and total 12 this gives "3/12". With a number but no total it gives "3". Without a
// number it is empty even when a total is set.
std::string numberWithTotal(const std::optional<int>& number, const std::optional<int>& total) {
  if (!number) return {};
  std::string text = std::to_string(*number);
  if (total) text += "/" + std::to_string(*total);
  return text;
}

// A full release date wins over a bare year. When neither is set the result is empty, so callers
// that skip empty text write no date.
std::string dateText(const SongTagValues& values) {
  if (values.releaseDate) return *values.releaseDate;
  return values.year ? std::to_string(*values.year) : std::string();
}

// Maps 0–5 stars to 0–1 in steps of 0.2, so 3 gives "0.6". Any value outside 0–5, including a
// negative one cast to a huge size_t, makes at() throw std::out_of_range.
std::string fmpsRating(int stars) {
  constexpr std::array<const char*, 6> kRatings = {"0", "0.2", "0.4", "0.6", "0.8", "1"};
  return kRatings.at(static_cast<std::size_t>(stars));
}

std::string tagAudioFile(const SongDescription& song, std::string_view untagged,
                         const EmbeddedPicture* cover) {
  // The template is copied into the stream. The length is narrowed to unsigned for ByteVector.
  ByteVectorStream stream(ByteVector(untagged.data(), static_cast<unsigned>(untagged.size())));
  tagStream(stream, song, cover);
  // After save, the stream's buffer holds the whole rewritten file, not only the tag.
  const ByteVector& data = *stream.data();
  return std::string(data.data(), data.size());
}

}  // namespace orvane::tools
