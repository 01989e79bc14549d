#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/DatabaseFile.h"
#include "platform/media/FileStamp.h"
#include "platform/media/LibraryWriteBatch.h"
#include "platform/media/ScanFailure.h"
#include "platform/media/StoredPlaylist.h"
#include "platform/media/StoredSong.h"
#include "platform/sqlite/Database.h"

namespace platform::media {

// The library index (library.sqlite): what the scanner read from the music folder's files,
// their scan failures and the imported playlists. Everything in it can be rebuilt from the
// files, so a damaged index is moved aside and replaced by an empty one.
//
// Commits are durable against a crash of the program (a power failure may lose the last
// ones); a crash in the middle of a batch leaves every earlier batch intact. One connection:
// use it from one thread at a time. Failures throw sqlite::SqliteError.
class LibraryDatabase {
 public:
  struct StampEntry {
    FileStamp stamp;
    bool failed = false;  // the file is a scan failure, not a song

    bool operator==(const StampEntry&) const = default;
  };

  // Opens or creates the index at `path`. A damaged index is moved aside and recreated
  // empty (see damage()). Throws as DatabaseFile::open does.
  static LibraryDatabase open(const std::filesystem::path& path);

  // Set when open() found the index damaged and replaced it: the scanner then reads every
  // file again.
  const std::optional<DatabaseDamage>& damage() const noexcept { return damage_; }

  // The stamp of every known path, songs and failures alike, for an incremental scan.
  std::unordered_map<std::string, StampEntry> fileStamps();

  // Starts a write batch. One batch at a time: a second one while another is open throws.
  LibraryWriteBatch beginBatch() { return LibraryWriteBatch(database_); }

  // Every song, in no particular order.
  std::vector<StoredSong> loadSongs();
  std::vector<ScanFailure> loadFailures();

  // Replaces all playlists in one transaction. Throws when two playlists share an id.
  void replacePlaylists(const std::vector<StoredPlaylist>& playlists);
  // The playlists in the order they were given to replacePlaylists.
  std::vector<StoredPlaylist> loadPlaylists();

  const std::filesystem::path& path() const noexcept { return database_.path(); }

 private:
  LibraryDatabase(sqlite::Database database, std::optional<DatabaseDamage> damage)
      : database_(std::move(database)), damage_(std::move(damage)) {}

  sqlite::Database database_;
  std::optional<DatabaseDamage> damage_;
};

}  // namespace platform::media
