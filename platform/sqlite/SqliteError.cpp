/*
 * Builds the messages and codes behind each kind of SqliteError: the factories compose text from
 * shortened SQL and describe(), which joins the code, SQLite's generic text for it and the
 * specific message, and the predicates classify errors by their primary code.
 */
#include "platform/sqlite/SqliteError.h"

#include <sqlite3.h>

namespace platform::sqlite {
namespace {

// Long statements make unreadable messages; the start says which one it was.
std::string shortened(std::string_view sql) {
  constexpr std::size_t kLimit = 120;
  // A 300-character statement becomes its first 120 characters plus "...", 123 in all; 120 or
  // fewer pass unchanged.
  if (sql.size() <= kLimit) return std::string(sql);
  return std::string(sql.substr(0, kLimit)) + "...";
}

std::string describe(int code, std::string_view message) {
  std::string text = "SQLite error ";
  text += std::to_string(code);
  text += " (";
  text += sqlite3_errstr(code);
  text += ")";
  // The specific message is added only when it says more than the generic text, so a failure whose
  // message equals sqlite3_errstr(code) is not named twice.
  if (!message.empty() && message != sqlite3_errstr(code)) {
    text += ": ";
    text += message;
  }
  return text;
}

}  // namespace

SqliteError SqliteError::openFailed(const std::filesystem::path& path, int code,
                                    std::string_view message) {
  return SqliteError(Kind::Library, code,
                     "cannot open " + path.string() + ": " + describe(code, message));
}

SqliteError SqliteError::statementFailed(std::string_view database, std::string_view sql, int code,
                                         std::string_view message) {
  std::string what = describe(code, message);
  what += " in \"";
  what += shortened(sql);
  what += "\"";
  // An empty database name drops the " on ..." suffix.
  if (!database.empty()) {
    what += " on ";
    what += database;
  }
  return SqliteError(Kind::Library, code, what);
}

SqliteError SqliteError::unknownParameter(std::string_view sql, std::string_view name) {
  // SQLITE_RANGE is also what SQLite reports for an out-of-range parameter index, so both binding
  // failures share a code.
  return SqliteError(
      Kind::Misuse, SQLITE_RANGE,
      "no parameter named \"" + std::string(name) + "\" in \"" + shortened(sql) + "\"");
}

SqliteError SqliteError::misuse(std::string_view what) {
  return SqliteError(Kind::Misuse, SQLITE_MISUSE, std::string(what));
}

SqliteError SqliteError::newerSchema(std::string_view database, int found, int known) {
  return SqliteError(Kind::NewerSchema, SQLITE_ERROR,
                     std::string(database) + " has schema version " + std::to_string(found) +
                         ", made by a newer version of the program (this one knows up to " +
                         std::to_string(known) + "); it was left untouched");
}

SqliteError SqliteError::migrationFailed(std::string_view database, int version,
                                         std::string_view description, int causeCode,
                                         std::string_view cause) {
  return SqliteError(Kind::MigrationFailed, causeCode,
                     "migrating " + std::string(database) + " to schema version " +
                         std::to_string(version) + " (" + std::string(description) +
                         ") failed: " + std::string(cause));
}

bool SqliteError::isCorrupt() const noexcept {
  const int primary = primaryCode();
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SqliteError::isEnvironmental() const noexcept {
  // Matched by primary code, so extended codes fall into their class: SQLITE_IOERR_READ, 266,
  // masks with 0xff to SQLITE_IOERR, 10.
  switch (primaryCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
      return true;
    // Any other code, corruption and constraint failures included, returns false.
    default:
      return false;
  }
}

}  // namespace platform::sqlite
