/*
 * Writes each entry as files under one folder. Every write goes through writeFile, which rechecks
 * the path, makes missing folders and opens with "x" unless overwriting. addSong takes a
 * synthesised WAV or a format template, then either embeds the cover or writes a folder image once
 * per image path, and tags the audio. writeLibrary feeds a whole in-memory description through one
 * writer.
 */
#include "tools/make-library/LibraryWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "tools/make-library/DamagedFile.h"
#include "tools/make-library/LibraryPath.h"
#include "tools/make-library/MelodySynthesizer.h"
#include "tools/make-library/PlaylistText.h"
#include "tools/make-library/TagWriter.h"
#include "tools/make-library/Templates.h"

namespace orvane::tools {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

}  // namespace

LibraryWriter::LibraryWriter(fs::path folder, bool overwrite)
    : folder_(std::move(folder)), overwrite_(overwrite) {
  std::error_code error;
  // Errors from exists and is_directory are not checked here; create_directories below reports a
  // folder it cannot make.
  if (fs::exists(folder_, error)) {
    if (!fs::is_directory(folder_, error)) {
      throw LibraryWriteError(folder_.string() + " exists and is not a folder");
    }
    if (!overwrite_ && !fs::is_empty(folder_, error)) {
      throw LibraryWriteError(folder_.string() +
                              " is not empty; nothing was written (--force writes into it)");
    }
  }
  fs::create_directories(folder_, error);
  if (error) {
    throw LibraryWriteError("cannot make " + folder_.string() + ": " + error.message());
  }
}

void LibraryWriter::writeFile(std::string_view relativePath, std::string_view bytes) {
  if (const auto problem = relativePathProblem(relativePath)) {
    throw LibraryWriteError(std::string(relativePath) + ": " + *problem);
  }
  const fs::path path = folder_ / fs::path(std::string(relativePath));
  const fs::path parent = path.parent_path();
  // Songs of one album arrive one after another, so this cache makes folders once per run of
  // same-folder files.
  if (parent != lastMadeFolder_) {
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) throw LibraryWriteError("cannot make " + parent.string() + ": " + error.message());
    lastMadeFolder_ = parent;
  }
  // "x" fails when the file exists: a file is only ever replaced when asked.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), overwrite_ ? "wb" : "wbx"));
  if (!file) {
    // errno is saved before building the message, since later calls may change it.
    const int error = errno;
    throw LibraryWriteError("cannot write " + path.string() + ": " + std::strerror(error) +
                            (error == EEXIST ? " (not replaced; --force replaces it)" : ""));
  }
  // The file is released before fclose so the deleter does not close it twice. fclose's result is
  // checked because buffered data may fail to write only at close.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
      std::fclose(file.release()) != 0) {
    throw LibraryWriteError("cannot write " + path.string() + ": " + std::strerror(errno));
  }
  ++filesWritten_;
}

void LibraryWriter::addSong(const SongDescription& song, std::uint64_t melody) {
  std::string synthesized;
  std::string_view audio;
  // synthesized lives in the outer scope because audio may view it until tagging ends.
  if (song.format == AudioFormat::Wav && song.durationSeconds) {
    synthesized = synthesizeMelodyWav(melody, *song.durationSeconds);
    audio = synthesized;
  } else {
    audio = audioTemplate(song.format);
  }

  std::optional<EmbeddedPicture> picture;
  if (song.cover) {
    const std::string& png = covers_.png(song.cover->color);
    if (song.cover->placement == CoverDescription::Placement::Embedded) {
      picture = EmbeddedPicture{CoverArt::kMimeType, png, CoverArt::kSide, CoverArt::kSide};
    } else {
      // "A/B/01 x.mp3" with "cover.png" gives "A/B/cover.png"; a song at the top level gives just
      // the file name.
      std::string coverPath(parentOfRelativePath(song.path));
      if (!coverPath.empty()) coverPath += '/';
      coverPath += song.cover->fileName;
      if (folderCoversWritten_.insert(coverPath).second) writeFile(coverPath, png);
    }
  }
  writeFile(song.path, tagAudioFile(song, audio, picture ? &*picture : nullptr));
}

void LibraryWriter::addPlaylist(const PlaylistDescription& playlist) {
  writeFile(playlist.path, renderM3u8(playlist));
}

void LibraryWriter::addDamagedFile(const DamagedFileDescription& damaged) {
  writeFile(damaged.path, damagedFileBytes(damaged));
}

void writeLibrary(const LibraryDescription& library, const fs::path& folder, bool overwrite) {
  LibraryWriter writer(folder, overwrite);
  // The song's list position is its melody, matching the generator's running count.
  for (std::size_t i = 0; i < library.songs.size(); ++i)
    writer.addSong(library.songs[i], i);
  for (const auto& playlist : library.playlists)
    writer.addPlaylist(playlist);
  for (const auto& damaged : library.damagedFiles)
    writer.addDamagedFile(damaged);
}

}  // namespace orvane::tools
