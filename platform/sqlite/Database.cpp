#include "platform/sqlite/Database.h"

#include <sqlite3.h>

#include "platform/sqlite/SqliteError.h"

namespace platform::sqlite {

Database::Database(const std::filesystem::path& path) : Database(path, Options{}) {}

Database::Database(const std::filesystem::path& path, Options options) : path_(path) {
  // NOMUTEX puts the connection in multi-thread mode: SQLite does no locking of its own, so
  // keeping to one thread at a time is left to callers.
  int flags = SQLITE_OPEN_NOMUTEX;
  switch (options.access) {
    case Access::ReadWriteCreate:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
    case Access::ReadWrite:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case Access::ReadOnly:
      flags |= SQLITE_OPEN_READONLY;
      break;
  }
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    // On most failures sqlite3_open_v2 still returns a handle that carries the message and must be
    // closed; it is null only when memory ran out.
    const std::string message = handle != nullptr ? sqlite3_errmsg(handle) : "";
    sqlite3_close(handle);
    throw SqliteError::openFailed(path, rc, message);
  }
  // From here the connection closes the handle, also when a setting below throws.
  connection_ = std::make_unique<detail::Connection>(handle, path.string());
  // Extended codes give SqliteError the detailed code; primaryCode() still recovers the broad
  // class.
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, static_cast<int>(options.busyTimeout.count()));

  if (options.access == Access::ReadOnly) {
    // A read-only look must not fold the WAL into the file when it closes.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  } else {
    exec("PRAGMA journal_mode = WAL");
    exec(options.durability == Durability::Full ? "PRAGMA synchronous = FULL"
                                                : "PRAGMA synchronous = NORMAL");
  }
  exec("PRAGMA foreign_keys = ON");
}

void Database::exec(std::string_view sql) {
  // sqlite3_exec needs a NUL-terminated string, which a string_view does not promise.
  const std::string text(sql);
  char* message = nullptr;
  const int rc = sqlite3_exec(connection_->handle(), text.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return;
  // The message from sqlite3_exec is allocated by SQLite and must be freed with sqlite3_free; when
  // it is absent, the connection's last error message is used.
  const std::string error = message != nullptr ? message : sqlite3_errmsg(connection_->handle());
  sqlite3_free(message);
  throw SqliteError::statementFailed(connection_->name(), sql, rc, error);
}

Statement Database::prepare(std::string_view sql) {
  detail::Connection::Slot* slot = nullptr;
  sqlite3_stmt* statement = connection_->take(sql, slot);
  return Statement(connection_.get(), statement, slot);
}

std::int64_t Database::lastInsertRowId() const noexcept {
  return sqlite3_last_insert_rowid(connection_->handle());
}

std::int64_t Database::changes() const noexcept {
  return sqlite3_changes64(connection_->handle());
}

bool Database::inTransaction() const noexcept {
  // SQLite is in autocommit mode outside explicit transactions, so 0 means a BEGIN is open.
  return sqlite3_get_autocommit(connection_->handle()) == 0;
}

int Database::userVersion() {
  Statement statement = prepare("PRAGMA user_version");
  statement.step();
  return static_cast<int>(statement.columnInt64(0));
}

void Database::setUserVersion(int version) {
  // PRAGMA takes no parameters; the number is formatted by us.
  exec("PRAGMA user_version = " + std::to_string(version));
}

std::vector<std::string> Database::integrityCheck() {
  std::vector<std::string> problems;
  Statement statement = prepare("PRAGMA quick_check");
  while (statement.step()) {
    std::string line = statement.columnText(0);
    // quick_check returns a single row "ok" when it finds nothing, otherwise one row per problem.
    if (line != "ok") problems.push_back(std::move(line));
  }
  return problems;
}

}  // namespace platform::sqlite
