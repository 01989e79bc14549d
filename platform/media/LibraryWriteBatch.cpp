/*
 * Writes scan results into the library index inside the one transaction opened at construction.
 * Each song or failure write first deletes the row for the same path from the other table, so
 * putting one replaces the other, and removePaths clears both tables. Statements are prepared on
 * each call and bound by position. Nothing becomes durable until commit() commits the transaction.
 */
#include "platform/media/LibraryWriteBatch.h"

#include "platform/media/LibrarySchema.h"

namespace platform::media {

LibraryWriteBatch::LibraryWriteBatch(sqlite::Database& database)
    : database_(database), transaction_(database) {}

void LibraryWriteBatch::putSong(std::string_view path, const FileStamp& stamp, const SongTags& tags,
                                MediaType mediaType) {
  // The failure row goes first, so a file that now reads well is no longer also listed as failed.
  sqlite::Statement forget = database_.prepare("DELETE FROM scan_failures WHERE path = ?");
  forget.bindText(1, path);
  forget.run();
  sqlite::Statement put = database_.prepare(LibrarySchema::putSongSql());
  LibrarySchema::bindSong(put, path, stamp, tags, mediaType);
  put.run();
}

void LibraryWriteBatch::putFailure(std::string_view path, const FileStamp& stamp,
                                   std::string_view reason, foundation::Date failedAt) {
  // Likewise, a file that now fails loses its song row before its failure is recorded.
  sqlite::Statement forget = database_.prepare("DELETE FROM songs WHERE path = ?");
  forget.bindText(1, path);
  forget.run();
  sqlite::Statement put = database_.prepare(
      "INSERT OR REPLACE INTO scan_failures (path, file_size, modified_ns, reason, failed_at) "
      "VALUES (?, ?, ?, ?, ?)");
  put.bindText(1, path);
  put.bindUInt64(2, stamp.size);
  put.bindInt64(3, stamp.modifiedNanoseconds);
  put.bindText(4, reason);
  // The failure time is stored as a double of seconds since the Date reference point.
  put.bindDouble(5, failedAt.timeIntervalSinceReferenceDate());
  put.run();
}

void LibraryWriteBatch::removePaths(std::span<const std::string> paths) {
  for (const std::string& path : paths) {
    for (const char* sql :
         {"DELETE FROM songs WHERE path = ?", "DELETE FROM scan_failures WHERE path = ?"}) {
      sqlite::Statement remove = database_.prepare(sql);
      remove.bindText(1, path);
      remove.run();
    }
  }
}

void LibraryWriteBatch::commit() {
  transaction_.commit();
}

}  // namespace platform::media
