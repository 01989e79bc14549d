/*
 * Reads a song file's tags, audio properties and embedded cover with TagLib. openFile checks the
 * path (a regular file, not empty, within the size limit, a known extension), wraps the descriptor
 * in a TagLib stream, and builds the TagLib file class that the extension picks. parseTagFile then
 * reads the audio properties, maps the format's main tag, fills gaps from an ID3v1 tag and records
 * whether a cover is present. parseEmbeddedCover opens the file again, only for the cover bytes.
 */
#include "platform/media/TagFileParser.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <unistd.h>

#include "platform/media/TagFormats.h"

namespace platform::media {
namespace {

using namespace tagformats;

// The container is chosen from the extension alone. Only Ogg tries more than one reader on the
// content.
enum class Container { Mpeg, Mp4, Flac, Ogg, Opus, Wav, Aiff, WavPack, Ape };

struct ExtensionEntry {
  std::string_view extension;  // lower case, without the dot
  Container container;
};

// Searched linearly by containerFor. A new extension needs an entry here, and a new container
// needs a case in makeFile, mapTags and embeddedCover.
constexpr std::array kExtensions{
    ExtensionEntry{"mp3", Container::Mpeg},  ExtensionEntry{"mp2", Container::Mpeg},
    ExtensionEntry{"m4a", Container::Mp4},   ExtensionEntry{"m4b", Container::Mp4},
    ExtensionEntry{"mp4", Container::Mp4},   ExtensionEntry{"flac", Container::Flac},
    ExtensionEntry{"ogg", Container::Ogg},   ExtensionEntry{"oga", Container::Ogg},
    ExtensionEntry{"opus", Container::Opus}, ExtensionEntry{"wav", Container::Wav},
    ExtensionEntry{"aif", Container::Aiff},  ExtensionEntry{"aiff", Container::Aiff},
    ExtensionEntry{"aifc", Container::Aiff}, ExtensionEntry{"wv", Container::WavPack},
    ExtensionEntry{"ape", Container::Ape},
};

// Lowercases the extension without its dot, so "Song.MP3" gives "mp3" and Mpeg. A path with no
// extension, or one ending in a bare ".", gives nullopt.
std::optional<Container> containerFor(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  if (extension.size() < 2) return std::nullopt;
  extension.erase(0, 1);
  for (char& c : extension) {
    // This lowercases ASCII letters only, independent of locale; other bytes are compared as they
    // are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const auto& entry : kExtensions) {
    if (entry.extension == extension) return entry.container;
  }
  return std::nullopt;
}

// An open file: the stream must outlive TagLib's file object, so it is declared first.
struct OpenFile {
  std::unique_ptr<TagLib::FileStream> stream;
  TagLib::FileRef ref;
  Container container = Container::Mpeg;
};

// Each class is told to read audio properties at average accuracy. The ID3v2 frame factory is
// passed to the formats that may carry ID3v2. The result may be invalid, and openFile checks
// isValid.
std::unique_ptr<TagLib::File> makeFile(Container container, TagLib::IOStream* stream) {
  constexpr auto kStyle = TagLib::AudioProperties::Average;
  auto* frameFactory = TagLib::ID3v2::FrameFactory::instance();
  switch (container) {
    case Container::Mpeg:
      return std::make_unique<TagLib::MPEG::File>(stream, frameFactory, true, kStyle);
    case Container::Mp4:
      return std::make_unique<TagLib::MP4::File>(stream, true, kStyle);
    case Container::Flac:
      return std::make_unique<TagLib::FLAC::File>(stream, frameFactory, true, kStyle);
    case Container::Ogg: {
      // ".ogg" and ".oga" hold Vorbis mostly, and Opus or FLAC sometimes.
      std::unique_ptr<TagLib::File> file =
          std::make_unique<TagLib::Ogg::Vorbis::File>(stream, true, kStyle);
      // Each fallback replaces and destroys the previous attempt on the same stream. If all three
      // fail, the last, invalid FLAC object is returned and openFile reports notReadable.
      if (!file->isValid()) file = std::make_unique<TagLib::Ogg::Opus::File>(stream, true, kStyle);
      if (!file->isValid()) file = std::make_unique<TagLib::Ogg::FLAC::File>(stream, true, kStyle);
      return file;
    }
    case Container::Opus:
      return std::make_unique<TagLib::Ogg::Opus::File>(stream, true, kStyle);
    case Container::Wav:
      return std::make_unique<TagLib::RIFF::WAV::File>(stream, true, kStyle);
    case Container::Aiff:
      return std::make_unique<TagLib::RIFF::AIFF::File>(stream, true, kStyle);
    case Container::WavPack:
      return std::make_unique<TagLib::WavPack::File>(stream, true, kStyle);
    case Container::Ape:
      return std::make_unique<TagLib::APE::File>(stream, true, kStyle);
  }
  // This is reached only for a value outside the enum; a null result also makes openFile report
  // notReadable.
  return nullptr;
}

// WavPack's properties come from its first block's header alone, so a file cut inside that
// block (or a header followed by anything) would pass for whole: check the block fits.
bool firstWavPackBlockFits(TagLib::IOStream& stream) {
  stream.seek(0);
  // A WavPack block starts with "wvpk" and a 32-bit little-endian size (toUInt with false) that
  // excludes these 8 bytes. A block size of 1000 therefore needs a stream of at least 1008 bytes.
  const TagLib::ByteVector header = stream.readBlock(8);
  if (header.size() < 8 || !header.startsWith("wvpk")) return true;  // tagged first: no claim
  const auto blockSize = static_cast<long>(header.toUInt(4, false));
  return blockSize + 8 <= stream.length();
}

std::variant<OpenFile, ReadFailure> openFile(const std::filesystem::path& path,
                                             const ReadLimits& limits) {
  // Read-only, so that reading never counts as a change for a watch on the folder;
  // non-blocking, so that a pipe under an audio file's name cannot stall the open.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  // ENOENT or ENOTDIR means the file or a folder in the path is missing. Any other error is
  // reported with its strerror text.
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadFailure::missing();
    return ReadFailure::unopenable(std::strerror(errno));
  }
  struct stat status {};
  // A failed fstat is reported the same way as a directory, device or pipe.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return ReadFailure::notARegularFile();
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  std::optional<ReadFailure> failure;
  const auto container = containerFor(path);
  // The checks run in this order, so a zero-byte ".txt" reports empty rather than unknownFormat.
  // An oversized file is reported before its extension is looked at.
  if (size == 0) {
    failure = ReadFailure::empty();
  } else if (size > limits.maxFileSize) {
    failure = ReadFailure::tooLarge(limits.maxFileSize);
  } else if (!container) {
    failure = ReadFailure::unknownFormat(path.extension().string());
  }
  if (failure) {
    ::close(descriptor);
    // The descriptor is closed by hand on each failure that happens before a stream exists.
    return std::move(*failure);
  }

  OpenFile open;
  open.container = *container;
  // The stream takes the descriptor over when it opens.
  open.stream = std::make_unique<TagLib::FileStream>(descriptor, true);
  if (!open.stream->isOpen()) {
    ::close(descriptor);
    return ReadFailure::unopenable("the stream did not open");
  }
  if (open.container == Container::WavPack && !firstWavPackBlockFits(*open.stream)) {
    // Only WavPack gets this check, done before TagLib parses the file.
    return ReadFailure::cutShort();
  }
  auto file = makeFile(open.container, open.stream.get());
  if (file == nullptr || !file->isValid()) return ReadFailure::notReadable();
  // release() hands the File to FileRef, which deletes it when the OpenFile goes.
  open.ref = TagLib::FileRef(file.release());
  return open;
}

// Audio properties, with what no real file has read as unknown. False when the file
// shows no sign of an audio stream at all.
bool readAudioProperties(const TagLib::AudioProperties& properties, SongTags& tags) {
  // Lengths over 48 hours, sample rates over 1,000,000, bitrates over 1,000,000 and channel counts
  // over 64 are stored as 0 (unknown). For example, 3,723,000 ms becomes 3723.0 seconds.
  constexpr int kMaxMilliseconds = 48 * 60 * 60 * 1000;
  const int milliseconds = properties.lengthInMilliseconds();
  const int sampleRate = properties.sampleRate();
  // The file is rejected only when both length and sample rate are missing. A stream with a sample
  // rate but no length passes with duration 0.
  if (milliseconds <= 0 && sampleRate <= 0) return false;
  tags.duration = milliseconds > 0 && milliseconds <= kMaxMilliseconds ? milliseconds / 1000.0 : 0;
  tags.sampleRate =
      sampleRate > 0 && sampleRate <= 1'000'000 ? static_cast<std::uint32_t>(sampleRate) : 0;
  const int bitrate = properties.bitrate();
  tags.bitrate = bitrate > 0 && bitrate <= 1'000'000 ? static_cast<std::uint32_t>(bitrate) : 0;
  const int channels = properties.channels();
  tags.channels = channels > 0 && channels <= 64 ? static_cast<std::uint32_t>(channels) : 0;
  return true;
}

// Only empty or zero fields are filled, so the format's own tag wins. Years above 9999 are
// ignored.
void fillFromId3v1(const TagLib::ID3v1::Tag& tag, SongTags& tags) {
  if (tags.title.empty()) tags.title = utf8(tag.title());
  if (tags.artist.empty()) tags.artist = utf8(tag.artist());
  if (tags.album.empty()) tags.album = utf8(tag.album());
  if (tags.genre.empty()) tags.genre = utf8(tag.genre());
  if (tags.comments.empty()) tags.comments = utf8(tag.comment());
  if (tags.year == 0 && tag.year() <= 9999) tags.year = tag.year();
  if (tags.trackNumber == 0) tags.trackNumber = tag.track();
}

// The static_casts rely on makeFile having built the class that matches the container. An Ogg
// container may hold any of three classes, so only its Xiph comment is fetched, through
// dynamic_cast on tag(). For MPEG, WAV and FLAC the first tag found is used and the other is
// ignored.
void mapTags(OpenFile& open, SongTags& tags) {
  TagLib::File* file = open.ref.file();
  switch (open.container) {
    case Container::Mpeg: {
      auto* mpeg = static_cast<TagLib::MPEG::File*>(file);
      if (mpeg->hasID3v2Tag()) {
        readId3v2(*mpeg->ID3v2Tag(), tags);
      } else if (mpeg->hasAPETag()) {
        readApe(*mpeg->APETag(), tags);
      }
      break;
    }
    case Container::Mp4:
      if (auto* mp4 = static_cast<TagLib::MP4::File*>(file)->tag()) readMp4(*mp4, tags);
      break;
    case Container::Flac: {
      auto* flac = static_cast<TagLib::FLAC::File*>(file);
      if (flac->hasXiphComment()) {
        readXiph(*flac->xiphComment(), tags);
      } else if (flac->hasID3v2Tag()) {
        readId3v2(*flac->ID3v2Tag(), tags);
      }
      break;
    }
    case Container::Ogg:
    case Container::Opus:
      if (auto* comment = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) {
        readXiph(*comment, tags);
      }
      break;
    case Container::Wav: {
      auto* wav = static_cast<TagLib::RIFF::WAV::File*>(file);
      if (wav->hasID3v2Tag()) {
        readId3v2(*wav->ID3v2Tag(), tags);
      } else if (wav->hasInfoTag()) {
        readRiffInfo(*wav->InfoTag(), tags);
      }
      break;
    }
    case Container::Aiff: {
      auto* aiff = static_cast<TagLib::RIFF::AIFF::File*>(file);
      if (aiff->hasID3v2Tag()) readId3v2(*aiff->tag(), tags);
      break;
    }
    case Container::WavPack: {
      auto* wavPack = static_cast<TagLib::WavPack::File*>(file);
      if (wavPack->hasAPETag()) readApe(*wavPack->APETag(), tags);
      break;
    }
    case Container::Ape: {
      auto* ape = static_cast<TagLib::APE::File*>(file);
      if (ape->hasAPETag()) readApe(*ape->APETag(), tags);
      break;
    }
  }

  // What the format's own tag lacks may still be in an ID3v1 tag.
  TagLib::ID3v1::Tag* id3v1 = nullptr;
  // The first of these four file classes that has an ID3v1 tag supplies it. MP4, Ogg, WAV and AIFF
  // files get no ID3v1 filling.
  if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file); mpeg && mpeg->hasID3v1Tag()) {
    id3v1 = mpeg->ID3v1Tag();
  } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file); flac && flac->hasID3v1Tag()) {
    id3v1 = flac->ID3v1Tag();
  } else if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(file);
             wavPack && wavPack->hasID3v1Tag()) {
    id3v1 = wavPack->ID3v1Tag();
  } else if (auto* ape = dynamic_cast<TagLib::APE::File*>(file); ape && ape->hasID3v1Tag()) {
    id3v1 = ape->ID3v1Tag();
  }
  if (id3v1 != nullptr) fillFromId3v1(*id3v1, tags);
}

// Tags are tried in a fixed preference order. For FLAC, a Xiph comment's picture list is returned
// even when it yields nothing, so ID3v2 is tried only when there is no Xiph comment.
std::optional<TagLib::ByteVector> embeddedCover(OpenFile& open) {
  TagLib::File* file = open.ref.file();
  switch (open.container) {
    case Container::Mpeg: {
      auto* mpeg = static_cast<TagLib::MPEG::File*>(file);
      if (mpeg->hasID3v2Tag()) return id3v2Cover(*mpeg->ID3v2Tag());
      if (mpeg->hasAPETag()) return apeCover(*mpeg->APETag());
      return std::nullopt;
    }
    case Container::Mp4:
      if (auto* mp4 = static_cast<TagLib::MP4::File*>(file)->tag()) return mp4Cover(*mp4);
      return std::nullopt;
    case Container::Flac: {
      auto* flac = static_cast<TagLib::FLAC::File*>(file);
      if (auto cover = flacCover(flac->pictureList())) return cover;
      if (flac->hasXiphComment()) return flacCover(flac->xiphComment()->pictureList());
      if (flac->hasID3v2Tag()) return id3v2Cover(*flac->ID3v2Tag());
      return std::nullopt;
    }
    case Container::Ogg:
    case Container::Opus:
      if (auto* comment = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) {
        return flacCover(comment->pictureList());
      }
      return std::nullopt;
    case Container::Wav: {
      auto* wav = static_cast<TagLib::RIFF::WAV::File*>(file);
      return wav->hasID3v2Tag() ? id3v2Cover(*wav->ID3v2Tag()) : std::nullopt;
    }
    case Container::Aiff: {
      auto* aiff = static_cast<TagLib::RIFF::AIFF::File*>(file);
      return aiff->hasID3v2Tag() ? id3v2Cover(*aiff->tag()) : std::nullopt;
    }
    case Container::WavPack: {
      auto* wavPack = static_cast<TagLib::WavPack::File*>(file);
      return wavPack->hasAPETag() ? apeCover(*wavPack->APETag()) : std::nullopt;
    }
    case Container::Ape: {
      auto* ape = static_cast<TagLib::APE::File*>(file);
      return ape->hasAPETag() ? apeCover(*ape->APETag()) : std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

// Decides by extension only, without opening the file.
bool handlesExtension(const std::filesystem::path& path) {
  return containerFor(path).has_value();
}

// A file that opens but shows no audio stream is a noAudio failure. The cover is only checked for
// presence here; its bytes come from parseEmbeddedCover.
TagReadResult parseTagFile(const std::filesystem::path& path, const ReadLimits& limits) {
  auto opened = openFile(path, limits);
  if (auto* failure = std::get_if<ReadFailure>(&opened)) return std::move(*failure);
  auto& open = std::get<OpenFile>(opened);

  SongTags tags;
  const TagLib::AudioProperties* properties = open.ref.audioProperties();
  if (properties == nullptr || !readAudioProperties(*properties, tags)) {
    return ReadFailure::noAudio();
  }
  mapTags(open, tags);
  tags.hasEmbeddedCover = embeddedCover(open).has_value();
  return tags;
}

// Every open failure gives nullopt, the same as a file without a cover. The reason is not passed
// on.
std::optional<std::vector<std::uint8_t>> parseEmbeddedCover(const std::filesystem::path& path,
                                                            const ReadLimits& limits) {
  auto opened = openFile(path, limits);
  auto* open = std::get_if<OpenFile>(&opened);
  if (open == nullptr) return std::nullopt;
  const auto cover = embeddedCover(*open);
  if (!cover) return std::nullopt;
  // The bytes are copied out of TagLib's ByteVector before the file is closed.
  return std::vector<std::uint8_t>(cover->begin(), cover->end());
}

}  // namespace platform::media
