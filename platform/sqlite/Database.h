#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite/Statement.h"

namespace platform::sqlite {

// One open SQLite database file: a connection in WAL mode with foreign keys enforced and a
// busy timeout. Closed on destruction.
//
// One connection per thread: a Database and its Statements are used by one thread at a time
// (SQLite runs in multi-thread mode, without locking of its own); give each thread its own
// Database. Errors throw SqliteError.
class Database {
 public:
  enum class Access {
    ReadWriteCreate,  // creates the file when missing
    ReadWrite,
    ReadOnly,  // changes nothing: no WAL switch, no checkpoint on close
  };
  enum class Durability {
    Full,    // each commit reaches the disk before it returns
    Normal,  // a commit can be lost on power failure, never on a crash of the program
  };
  struct Options {
    Access access = Access::ReadWriteCreate;
    Durability durability = Durability::Full;
    // How long a statement waits for another connection's lock before failing as busy.
    std::chrono::milliseconds busyTimeout{5000};
  };

  // Opens `path` (":memory:" for a private in-memory database). Throws SqliteError, with
  // isCorrupt() when the file is not a database.
  Database(const std::filesystem::path& path, Options options);
  // Opens with the default options: read-write, created when missing, full durability.
  explicit Database(const std::filesystem::path& path);
  Database(Database&& other) noexcept = default;
  Database& operator=(Database&& other) noexcept = default;
  ~Database() = default;

  // Runs one or more statements that return no rows of interest.
  void exec(std::string_view sql);
  // Compiles one statement, reusing the compiled form of an earlier prepare of the same text
  // that is no longer in use. Throws SqliteError (Misuse for text holding several statements).
  Statement prepare(std::string_view sql);

  // The row id of the last successful INSERT on this connection.
  std::int64_t lastInsertRowId() const noexcept;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  std::int64_t changes() const noexcept;
  // True inside BEGIN ... COMMIT.
  bool inTransaction() const noexcept;

  // PRAGMA user_version: the schema version, 0 for a new file.
  int userVersion();
  void setUserVersion(int version);

  // PRAGMA quick_check: the problems found, empty when the file is sound. Throws SqliteError
  // when the file cannot be read at all (isCorrupt() for a file that is not a database).
  std::vector<std::string> integrityCheck();

  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
  std::unique_ptr<detail::Connection> connection_;
};

}  // namespace platform::sqlite
