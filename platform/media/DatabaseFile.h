#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sqlite/Database.h"
#include "platform/sqlite/Migrations.h"

namespace platform::media {

// A database file that was found damaged and moved aside, for the caller to tell the user.
struct DatabaseDamage {
  std::filesystem::path movedTo;  // the damaged file's new name, in the same folder
  std::string reason;             // what was wrong, in words
};

// Opens one of the program's database files, checking it first, and keeps damage from
// stopping the program without ever deleting what the user had.
class DatabaseFile {
 public:
  struct Opened {
    sqlite::Database database;
    std::optional<DatabaseDamage> damage;  // set when the old file was moved aside
    // False when the integrity check was skipped: the file was as it was last closed cleanly.
    bool checked = true;
  };

  // Opens `path` (creating it and its folder when missing), checks the header and runs
  // PRAGMA quick_check, then brings the schema up to date with `migrations`. The check, a
  // read of the whole file, is skipped when recordCleanClose() marked the file and it has not
  // changed since; the mark is used up either way, so a file left by a crash is checked.
  //
  // A file that is not a database, is corrupt, or fails a migration is moved aside with its
  // -wal and -shm files (see moveAside), a warning naming the new file is logged, and a fresh
  // database is returned with the damage report.
  //
  // Throws sqlite::SqliteError, leaving the file as it was, when the file is newer than
  // `migrations` (NewerSchema) or cannot be used for a reason outside the file (busy, no
  // permission, disk full: isEnvironmental()); throws std::filesystem::filesystem_error when
  // the file cannot be read or a damaged file cannot be moved. Call from the thread that will use
  // the database.
  static Opened open(const std::filesystem::path& path, const sqlite::Migrations& migrations,
                     sqlite::Database::Durability durability);

  // Another connection to a file that open() has just checked and brought up to date through
  // a connection still open: no second check (on a large file it costs a read of all of it).
  // Anything wrong is thrown, never moved aside, since the other connection holds the file.
  static sqlite::Database openChecked(const std::filesystem::path& path,
                                      const sqlite::Migrations& migrations,
                                      sqlite::Database::Durability durability);

  // Marks `path` as closed cleanly, for the next open() to trust it unchecked until it
  // changes. Call once every connection to it is closed. Nothing is marked while its
  // write-ahead log holds changes; failing to write the mark only means a check next time.
  static void recordCleanClose(const std::filesystem::path& path) noexcept;

  // Renames `path` to "<name>.damaged-YYYYMMDD-HHMMSS" (local time of `when`; "-2", "-3" ...
  // appended if that name is taken) beside it, and its -wal, -shm and -journal files to the
  // same name with their suffix, so that the moved set still opens as a database. Never
  // replaces an existing file. Returns the new path of the main file. Throws
  // std::filesystem::filesystem_error.
  static std::filesystem::path moveAside(const std::filesystem::path& path,
                                         std::chrono::system_clock::time_point when);
};

}  // namespace platform::media
