#pragma once

#include <string>
#include <string_view>

#include "platform/media/StoredSong.h"
#include "platform/sqlite/Migrations.h"
#include "platform/sqlite/Statement.h"

namespace platform::media {

// The tables of the library index (library.sqlite) and how a song maps onto its row.
// Used by LibraryDatabase and its write batch only.
class LibrarySchema {
 public:
  static const sqlite::Migrations& migrations();

  // "INSERT OR REPLACE INTO songs (...) VALUES (?1, ...)", bound by bindSong.
  static const std::string& putSongSql();
  // "SELECT ... FROM songs", read by readSong.
  static const std::string& selectSongsSql();

  static void bindSong(sqlite::Statement& statement, std::string_view path, const FileStamp& stamp,
                       const SongTags& tags, MediaType mediaType);
  static StoredSong readSong(const sqlite::Statement& statement);
};

}  // namespace platform::media
