#pragma once

#include <atomic>
#include <filesystem>
#include <functional>

#include "platform/media/LibraryDatabase.h"
#include "platform/media/ReadJournal.h"
#include "platform/media/ScanProgress.h"
#include "platform/media/TagReader.h"
#include "platform/media/UserDatabase.h"

namespace platform::media {

// Brings the library index up to date with the music folder: reads the tags of new and
// changed audio files, records the files it cannot read with the reason, forgets files
// that are gone, gives new songs their identity (and their tags' rating and play count,
// once) in the user database, and imports the playlist files and folders.
//
// Incremental: a file whose path, size and modification time are unchanged is not read
// again. Writes go in batches, each one transaction, so a crash loses at most the batch
// under way. Runs on the calling thread (a background queue); the databases must be
// connections of that thread.
class Scanner {
 public:
  struct Options {
    std::filesystem::path musicFolder;
    std::size_t batchSize = 500;  // files per transaction
    // Folders not to scan (the program's own data folder, when it sits inside the music).
    std::vector<std::filesystem::path> excluded;
  };
  using ProgressHandler = std::function<void(const ScanProgress&)>;

  Scanner(Options options, LibraryDatabase& library, UserDatabase& user, const TagReader& reader,
          ReadJournal& journal);

  // Scans once. `cancel` is polled between files; a cancelled scan keeps what it committed
  // and removes nothing. `progress` is called on this thread, at most every few files.
  // Throws sqlite::SqliteError when a database write fails.
  ScanReport run(const std::atomic<bool>& cancel, const ProgressHandler& progress = {});

 private:
  struct Found;
  Found walk(const std::atomic<bool>& cancel, const ProgressHandler& progress);
  void importPlaylists(const Found& found, ScanReport& report);

  Options options_;
  LibraryDatabase& library_;
  UserDatabase& user_;
  const TagReader& reader_;
  ReadJournal& journal_;
};

}  // namespace platform::media
