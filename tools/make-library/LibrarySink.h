#pragma once

#include <cstdint>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// Where the entries of a library go, one at a time, so that a generated library of any size
// never has to sit in memory whole.
class LibrarySink {
 public:
  virtual ~LibrarySink() = default;
  // `melody` picks the tune of a synthesised WAV song.
  virtual void addSong(const SongDescription& song, std::uint64_t melody) = 0;
  virtual void addPlaylist(const PlaylistDescription& playlist) = 0;
  virtual void addDamagedFile(const DamagedFileDescription& damaged) = 0;
};

}  // namespace orvane::tools
