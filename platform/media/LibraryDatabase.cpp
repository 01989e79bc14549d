/*
 * Reads and writes the library index through one SQLite connection: stamps of known files, songs,
 * scan failures and playlists with their entries. Readers reserve room from a count query, then
 * step a prepared statement and build their results row by row. Playlists are written as a whole
 * set inside one transaction, and each row gets a position so that loadPlaylists can return them
 * in the order they were written.
 */
#include "platform/media/LibraryDatabase.h"

#include "platform/media/LibrarySchema.h"
#include "platform/sqlite/Transaction.h"

namespace platform::media {

using sqlite::Statement;

namespace {

// For reserving room before a full read: the count is cheap beside the rows themselves.
std::size_t countOf(sqlite::Database& database, const char* sql) {
  // Expects a query that yields exactly one integer row.
  Statement count = database.prepare(sql);
  count.step();
  return static_cast<std::size_t>(count.columnInt64(0));
}

}  // namespace

LibraryDatabase LibraryDatabase::open(const std::filesystem::path& path) {
  // The index is rebuilt from the files, so speed over the last commits on power failure.
  DatabaseFile::Opened opened =
      DatabaseFile::open(path, LibrarySchema::migrations(), sqlite::Database::Durability::Normal);
  // The damage report from DatabaseFile::open is kept for damage().
  return LibraryDatabase(std::move(opened.database), std::move(opened.damage));
}

std::unordered_map<std::string, LibraryDatabase::StampEntry> LibraryDatabase::fileStamps() {
  std::unordered_map<std::string, StampEntry> stamps;
  // One query adds up both tables, so the map is sized once for songs and failures together.
  stamps.reserve(countOf(database_,
                         "SELECT (SELECT count(*) FROM songs) + "
                         "(SELECT count(*) FROM scan_failures)"));
  Statement select = database_.prepare(
      "SELECT path, file_size, modified_ns, 0 FROM songs "
      "UNION ALL SELECT path, file_size, modified_ns, 1 FROM scan_failures");
  while (select.step()) {
    // A path present in both tables keeps whichever of its rows is stepped last.
    stamps.insert_or_assign(
        select.columnText(0),
        StampEntry{{select.columnUInt64(1), select.columnInt64(2)}, select.columnInt64(3) != 0});
  }
  return stamps;
}

std::vector<StoredSong> LibraryDatabase::loadSongs() {
  std::vector<StoredSong> songs;
  songs.reserve(countOf(database_, "SELECT count(*) FROM songs"));
  Statement select = database_.prepare(LibrarySchema::selectSongsSql());
  while (select.step())
    songs.push_back(LibrarySchema::readSong(select));
  return songs;
}

std::vector<ScanFailure> LibraryDatabase::loadFailures() {
  std::vector<ScanFailure> failures;
  Statement select = database_.prepare(
      "SELECT path, file_size, modified_ns, reason, failed_at FROM scan_failures ORDER BY path");
  while (select.step()) {
    failures.push_back({select.columnText(0),
                        {select.columnUInt64(1), select.columnInt64(2)},
                        select.columnText(3),
                        foundation::Date(select.columnDouble(4))});
  }
  return failures;
}

void LibraryDatabase::replacePlaylists(const std::vector<StoredPlaylist>& playlists) {
  // The delete and every insert share one transaction and become visible together at commit().
  sqlite::Transaction transaction(database_);
  database_.exec("DELETE FROM playlists");  // entries go with them
  std::int64_t position = 0;
  for (const StoredPlaylist& playlist : playlists) {
    // Both statements are prepared again for every playlist and for every entry.
    Statement insert = database_.prepare(
        "INSERT INTO playlists (id, position, file_path, name, parent_path, is_folder) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    insert.bindUInt64(1, playlist.id);
    // The position records the order of the vector, so that loadPlaylists can sort by it and
    // return the same order.
    insert.bindInt64(2, position++);
    insert.bindText(3, playlist.filePath);
    insert.bindText(4, playlist.name);
    insert.bindText(5, playlist.parentPath);
    insert.bindInt64(6, playlist.isFolder ? 1 : 0);
    insert.run();
    std::int64_t entryPosition = 0;
    for (const StoredPlaylistEntry& entry : playlist.entries) {
      Statement add = database_.prepare(
          "INSERT INTO playlist_entries (playlist_id, position, location, title) "
          "VALUES (?, ?, ?, ?)");
      add.bindUInt64(1, playlist.id);
      add.bindInt64(2, entryPosition++);
      add.bindText(3, entry.location);
      // When the entry has no title, parameter 4 is left unbound and SQLite stores NULL, which
      // loadPlaylists reads back as nullopt.
      if (entry.title) add.bindText(4, *entry.title);
      add.run();
    }
  }
  transaction.commit();
}

std::vector<StoredPlaylist> LibraryDatabase::loadPlaylists() {
  std::vector<StoredPlaylist> playlists;
  std::unordered_map<std::uint64_t, std::size_t> indexByID;
  Statement select = database_.prepare(
      "SELECT id, file_path, name, parent_path, is_folder FROM playlists ORDER BY position");
  while (select.step()) {
    StoredPlaylist playlist;
    playlist.id = select.columnUInt64(0);
    playlist.filePath = select.columnText(1);
    playlist.name = select.columnText(2);
    playlist.parentPath = select.columnText(3);
    playlist.isFolder = select.columnInt64(4) != 0;
    // Maps an id to its index in the vector, so that entries can be attached in one pass. If an id
    // repeats, the first playlist with it keeps the entries.
    indexByID.emplace(playlist.id, playlists.size());
    playlists.push_back(std::move(playlist));
  }
  Statement entries = database_.prepare(
      "SELECT playlist_id, location, title FROM playlist_entries ORDER BY playlist_id, position");
  while (entries.step()) {
    const auto found = indexByID.find(entries.columnUInt64(0));
    // An entry whose playlist_id matches no playlist row is skipped.
    if (found == indexByID.end()) continue;
    StoredPlaylistEntry entry{entries.columnText(1), std::nullopt};
    // A NULL title stays nullopt, which keeps it apart from a stored empty title.
    if (!entries.isNull(2)) entry.title = entries.columnText(2);
    playlists[found->second].entries.push_back(std::move(entry));
  }
  return playlists;
}

}  // namespace platform::media
