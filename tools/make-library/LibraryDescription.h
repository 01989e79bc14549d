#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/make-library/AudioFormat.h"

namespace orvane::tools {

// An 8-bit RGB colour, written "#rrggbb" in descriptions.
struct CoverColor {
  std::uint8_t red = 0, green = 0, blue = 0;

  bool operator==(const CoverColor&) const noexcept = default;
};

// A song's front cover: a picture of one colour, embedded in the file's tags or written as an
// image file beside it.
struct CoverDescription {
  enum class Placement { Embedded, FolderFile };

  CoverColor color;
  Placement placement = Placement::Embedded;
  std::string fileName;  // for FolderFile: "cover.png", "folder.png" or "front.png"
};

// The tags of one song. Empty strings and absent numbers are not written.
struct SongTagValues {
  std::string title, sortTitle;
  std::string artist, sortArtist;
  std::string album, sortAlbum;
  std::string albumArtist, sortAlbumArtist;
  std::string composer, sortComposer;
  std::string genre;
  std::string grouping;
  std::string comments;
  std::string lyrics;

  std::optional<int> year;                 // written alone when there is no release date
  std::optional<std::string> releaseDate;  // "YYYY-MM-DD", a valid day
  std::optional<int> trackNumber, trackCount;
  std::optional<int> discNumber, discCount;
  bool compilation = false;
  bool explicitContent = false;
  bool podcast = false;       // only MP3, WAV (ID3v2) and MPEG-4 can say so
  std::optional<int> rating;  // 0 to 5 stars
  std::optional<std::uint32_t> playCount;
};

struct SongDescription {
  std::string path;  // relative to the library folder, '/'-separated, no ".." and not absolute
  AudioFormat format = AudioFormat::Mp3;
  SongTagValues tags;
  std::optional<CoverDescription> cover;
  // WAV only: synthesise a melody this many seconds long instead of copying the template.
  std::optional<double> durationSeconds;
};

struct PlaylistEntry {
  std::string location;              // a path relative to the playlist file, or a URL
  std::optional<std::string> title;  // with `seconds`, written as an #EXTINF line
  std::optional<int> seconds;        // -1 for a stream of unknown length
};

// An M3U8 playlist file; a folder that holds playlist files reads as a playlist folder.
struct PlaylistDescription {
  std::string path;  // relative to the library folder, like a song's
  std::vector<PlaylistEntry> entries;
};

// A file that a scanner must survive.
struct DamagedFileDescription {
  enum class Kind {
    Truncated,       // the first part of a good file of `format`
    Empty,           // zero bytes
    WrongExtension,  // a good file of `format` under an extension of another format
    Garbage,         // the first bytes of a good file of `format`, then random bytes
  };

  std::string path;
  Kind kind = Kind::Truncated;
  AudioFormat format = AudioFormat::Mp3;
};

struct LibraryDescription {
  std::vector<SongDescription> songs;
  std::vector<PlaylistDescription> playlists;
  std::vector<DamagedFileDescription> damagedFiles;
};

}  // namespace orvane::tools
