#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/media/FileStamp.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/SongTags.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/Transaction.h"

namespace platform::media {

// Changes to the library index made in one transaction, from LibraryDatabase::beginBatch.
// Nothing is visible to other connections, nor survives a crash, until commit(); a batch
// left without commit() is rolled back. A path is either a song or a failure: putting one
// replaces the other. Used on the LibraryDatabase's thread; must not outlive it. All
// operations throw sqlite::SqliteError.
class LibraryWriteBatch {
 public:
  explicit LibraryWriteBatch(sqlite::Database& database);
  LibraryWriteBatch(const LibraryWriteBatch&) = delete;
  LibraryWriteBatch& operator=(const LibraryWriteBatch&) = delete;

  // Adds or replaces the song at `path` (absolute).
  void putSong(std::string_view path, const FileStamp& stamp, const SongTags& tags,
               MediaType mediaType);
  // Records that `path` could not be read, replacing its song if it had one.
  void putFailure(std::string_view path, const FileStamp& stamp, std::string_view reason,
                  foundation::Date failedAt = foundation::Date::now());
  // Forgets songs and failures of these paths; unknown paths are ignored.
  void removePaths(std::span<const std::string> paths);

  void commit();

 private:
  sqlite::Database& database_;
  sqlite::Transaction transaction_;
};

}  // namespace platform::media
