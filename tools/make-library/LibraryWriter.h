#pragma once

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/make-library/CoverArt.h"
#include "tools/make-library/LibrarySink.h"

namespace orvane::tools {

// A file or folder of the library could not be written, or would have replaced a file.
class LibraryWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes entries as files under one folder. Paths must already be checked (see
// relativePathProblem); the writer checks again and never writes outside the folder.
// Single-threaded.
class LibraryWriter final : public LibrarySink {
 public:
  // Makes `folder` when it is missing. Unless `overwrite`, a folder that already holds
  // anything is refused, so nothing the user made is replaced; with it, files of the same
  // names are replaced and other files are left alone. Throws LibraryWriteError.
  LibraryWriter(std::filesystem::path folder, bool overwrite);

  // Each throws LibraryWriteError, TaggingError or platform::graphics::ImageError; a song
  // whose folder cover was already written by an earlier song does not write it again.
  void addSong(const SongDescription& song, std::uint64_t melody) override;
  void addPlaylist(const PlaylistDescription& playlist) override;
  void addDamagedFile(const DamagedFileDescription& damaged) override;

  std::size_t filesWritten() const noexcept { return filesWritten_; }

 private:
  void writeFile(std::string_view relativePath, std::string_view bytes);

  std::filesystem::path folder_;
  bool overwrite_;
  CoverArt covers_;
  std::set<std::string> folderCoversWritten_;
  std::filesystem::path lastMadeFolder_;
  std::size_t filesWritten_ = 0;
};

// Writes every entry of `library` into `folder` as LibraryWriter does; songs take their list
// position as melody.
void writeLibrary(const LibraryDescription& library, const std::filesystem::path& folder,
                  bool overwrite);

}  // namespace orvane::tools
