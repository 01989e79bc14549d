#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::sqlite {

// A failure of an SQLite operation, or of our use of a database (a schema newer than the
// program, a failed migration, a misused statement). Carries SQLite's message and its
// extended result code.
class SqliteError : public std::runtime_error {
 public:
  enum class Kind {
    Library,          // SQLite reported an error
    NewerSchema,      // the file's schema version is above what the program knows
    MigrationFailed,  // a migration step failed; the code is its cause's
    Misuse,           // a programming error: unknown parameter, several statements, ...
  };

  static SqliteError openFailed(const std::filesystem::path& path, int code,
                                std::string_view message);
  static SqliteError statementFailed(std::string_view database, std::string_view sql, int code,
                                     std::string_view message);
  static SqliteError unknownParameter(std::string_view sql, std::string_view name);
  static SqliteError misuse(std::string_view what);
  static SqliteError newerSchema(std::string_view database, int found, int known);
  // `causeCode` is the SQLite code of the failure inside the step (the generic error code
  // when the step failed for a reason of its own).
  static SqliteError migrationFailed(std::string_view database, int version,
                                     std::string_view description, int causeCode,
                                     std::string_view cause);

  Kind kind() const noexcept { return kind_; }
  // SQLite's extended result code; the generic error code (1) for errors of ours.
  int code() const noexcept { return code_; }
  int primaryCode() const noexcept { return code_ & 0xff; }
  // The file is damaged or is not a database at all.
  bool isCorrupt() const noexcept;
  // The failure says something about the machine, not the file: busy or locked, disk full,
  // I/O error, cannot open, read-only, permission, out of memory, interrupted. Such a file
  // may be sound and must not be treated as damaged.
  bool isEnvironmental() const noexcept;

 private:
  SqliteError(Kind kind, int code, const std::string& what)
      : std::runtime_error(what), kind_(kind), code_(code) {}

  Kind kind_;
  int code_;
};

}  // namespace platform::sqlite
