#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::media {

// One line of a playlist file that names something to play.
struct PlaylistEntry {
  enum class Kind {
    File,  // a file on this device: `location` is an absolute, lexically normal path
    Url,   // anything with a scheme other than file:// (http, https, ...): kept as written
  };

  Kind kind = Kind::File;
  std::string location;            // the path or the URL
  std::optional<double> duration;  // seconds from #EXTINF; absent when unknown (-1)
  std::string title;               // from #EXTINF; "" when not given

  bool operator==(const PlaylistEntry&) const = default;
};

// Why a playlist file could not be read or written; the message names the file.
class PlaylistFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  static PlaylistFileError unreadable(const std::filesystem::path& file, std::string_view why);
  static PlaylistFileError tooLarge(const std::filesystem::path& file);
  static PlaylistFileError unwritable(const std::filesystem::path& file, std::string_view why);
};

// M3U and M3U8 playlist files. Reading takes UTF-8 (with or without a byte-order mark)
// and, when the text is not valid UTF-8, legacy Latin-1; CRLF, LF and CR line breaks;
// "#EXTINF:<seconds>,<title>" describes the next entry, every other "#" line is a
// comment, blank lines are skipped. (Legacy files are read as Windows-1252, which is
// Latin-1 with printable characters where Latin-1 has control codes.) Entries are paths relative to
// the playlist's folder, absolute paths, file:// URLs (percent-decoded; host empty or "localhost")
// or other URLs. Whether an entry's file exists is for the caller to check. Pure functions apart
// from the file access; callable from any thread.
class PlaylistFile {
 public:
  // Playlists larger than this are not read (a real one of 100,000 entries is ~20 MB).
  static constexpr std::size_t kMaxBytes = 64 << 20;

  // The entries of playlist `text`, in order; relative entries resolve against `folder`.
  // Relative entries are absolute when `folder` is.
  static std::vector<PlaylistEntry> parse(std::string_view text,
                                          const std::filesystem::path& folder);

  // Reads and parses the file. Throws PlaylistFileError when it cannot be read or is
  // larger than kMaxBytes.
  static std::vector<PlaylistEntry> read(const std::filesystem::path& file);

  // The M3U8 text of `entries`: "#EXTM3U", then for each an "#EXTINF:<whole seconds, or
  // -1>,<title>" line and its location, so that parse() gives the entries back. Absolute
  // paths that one line cannot hold as they are (control characters, surrounding spaces)
  // are written as file:// URLs; a relative path of that kind cannot be, and is left out
  // with a log line. Control characters in titles become spaces and in URLs %XX.
  static std::string format(std::span<const PlaylistEntry> entries);

  // Writes format(entries) to `file` atomically: a temporary file in the same folder,
  // flushed to disk, then renamed over `file`; on any failure `file` is as it was and
  // PlaylistFileError is thrown. The folder must exist.
  static void write(const std::filesystem::path& file, std::span<const PlaylistEntry> entries);
};

}  // namespace platform::media
