#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/media/MediaTypes.h"
#include "platform/media/SongTags.h"
#include "platform/media/TagReadThread.h"

namespace platform::media {

class ReadJournal;

// How much one file may cost the reader.
struct ReadLimits {
  std::uint64_t maxFileSize = std::uint64_t{2} << 30;  // bytes; larger files are not opened
  // Wall time for one read; 0 or less reads on the calling thread with no cap.
  std::chrono::milliseconds maxReadTime{10'000};
  // Reads abandoned for taking too long whose threads still run, per reader and its
  // copies; past this many, reads are refused (ReadFailure::Kind::TooManyStuck) until
  // some of them return.
  std::size_t maxStuckReads = 4;
};

// Why a file could not be read. `reason` is a sentence for people (the scanner stores
// it with the failure); `kind` is for code.
struct ReadFailure {
  enum class Kind {
    Missing,          // no such file
    Unopenable,       // the system refused to open it (permissions, ...)
    NotARegularFile,  // a folder, device, pipe, ...
    Empty,            // zero bytes
    TooLarge,         // over ReadLimits::maxFileSize
    UnknownFormat,    // an extension the reader does not handle
    NotReadable,      // TagLib cannot make sense of it (damaged, or wrong extension)
    NoAudio,          // parses, but holds no audio stream
    CutShort,         // its audio runs past the end of the file
    ReaderFailed,     // TagLib failed with an exception
    TookTooLong,      // over ReadLimits::maxReadTime; the read was abandoned
    TooManyStuck,     // not tried: too many abandoned reads still run (worth retrying)
    NoReaderThread,   // not tried: no thread could be started (worth retrying)
    FailedBefore,     // not tried: it crashed or hung the reader in an earlier run
  };

  Kind kind;
  std::string reason;

  static ReadFailure missing();
  static ReadFailure unopenable(std::string_view systemMessage);
  static ReadFailure notARegularFile();
  static ReadFailure empty();
  static ReadFailure tooLarge(std::uint64_t maxFileSize);
  static ReadFailure unknownFormat(std::string_view extension);
  static ReadFailure notReadable();
  static ReadFailure noAudio();
  static ReadFailure cutShort();
  static ReadFailure readerFailed(std::string_view what);
  static ReadFailure tookTooLong();
  static ReadFailure tooManyStuck();
  static ReadFailure noReaderThread();
  static ReadFailure failedBefore();

  bool operator==(const ReadFailure&) const = default;
};

using TagReadResult = std::variant<SongTags, ReadFailure>;

// Reads one audio file's tags and audio properties with TagLib: MP3 (ID3v2, else APE),
// M4A/M4B/MP4, FLAC (Vorbis comments, else ID3v2), Ogg Vorbis, Opus, WAV (ID3v2, else
// RIFF INFO), AIFF, WavPack and APE, chosen by the file's extension; an ID3v1 tag fills
// in what the main tag lacks. Files are opened read-only and never written.
//
// Beyond the plain names: the release date comes from the first tag giving a full day
// (ID3 TDRL, then TDRC; Vorbis/APE RELEASEDATE, then DATE, then YEAR; MP4 ©day), the
// year from the recording date first. A podcast is MP4's pcst, an ID3 PCST frame, or a
// PODCAST field (ID3 TXXX, Vorbis, APE) of 1, true or yes. The rating is a POPM frame
// with a rating (any e-mail), else FMPS_RATING, else RATING (scales in TagValues.h); the
// play count is PCNT, else a POPM counter, else FMPS_PLAYCOUNT; counts of 0 read as none.
//
// Each read runs on a reader thread under the time cap (see TagReadThread for why a
// stuck read is abandoned rather than stopped). One instance may be used from any
// number of threads at once.
class TagReader {
 public:
  // The step that does the reading; it runs on the reader thread and must not throw.
  using Parse = std::function<TagReadResult(const std::filesystem::path&, const ReadLimits&)>;

  explicit TagReader(ReadLimits limits = {});
  // Reads with another parse step (tests use one that blocks to play a stuck read).
  TagReader(ReadLimits limits, Parse parse);

  const ReadLimits& limits() const noexcept { return limits_; }
  // This reader's (and its copies') abandoned reads whose threads still run.
  std::size_t stuckReads() const noexcept { return thread_.stuckCount(); }

  // Whether `path` has the extension of a format the reader handles (".mp3", ".M4A",
  // ".flac", ".ogg", ".oga", ".opus", ".wav", ".aif(f)", ".wv", ".ape", ...), for
  // choosing which files of a folder to read.
  static bool readsExtension(const std::filesystem::path& path);

  // The file's tags, or why they could not be read. Never throws: TagLib's failures,
  // damaged files and the caps all become a ReadFailure.
  //
  // Multiple values of one field (several ARTIST comments, an ID3v2.4 frame with
  // several strings) read as the first non-empty one. Text is UTF-8 without surrounding
  // whitespace, NULs or byte-order marks. Audio properties outside what a real file can
  // have (no duration, or one over 48 hours; rates of 0 or over 1 MHz) read as 0.
  // `hasEmbeddedCover` is true when readEmbeddedCover() would give bytes.
  TagReadResult read(const std::filesystem::path& path) const;

  // read() behind the crash guard: a file that `journal` lists as having crashed or hung
  // the reader before is not read again (ReadFailure::Kind::FailedBefore); otherwise the
  // path is written down while it is read, and one that takes too long stays listed.
  TagReadResult read(const std::filesystem::path& path, ReadJournal& journal) const;

  // The encoded bytes (JPEG, PNG, ...) of the file's embedded front cover, else of its
  // first embedded picture; nullopt when it has none or cannot be read. Same caps as read().
  std::optional<std::vector<std::uint8_t>> readEmbeddedCover(
      const std::filesystem::path& path) const;

 private:
  ReadLimits limits_;
  Parse parse_;
  TagReadThread thread_;
};

// What kind of content a file holds: an audiobook for ".m4b" files (any case) and for the
// genre "Audiobook" or iTunes's "Audiobooks" (any case); else a podcast when it is tagged
// as one; else music.
MediaType mediaTypeFor(const std::filesystem::path& path, const SongTags& tags) noexcept;

}  // namespace platform::media
