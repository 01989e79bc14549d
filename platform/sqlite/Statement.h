#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite/Connection.h"

namespace platform::sqlite {

// A compiled SQL statement, from Database::prepare. Parameters are numbered from 1
// ("?1", "?") or named with their prefix (":title"); columns are numbered from 0.
//
// The connection keeps compiled statements for reuse, so a Statement resets itself and
// clears its bindings when it leaves scope (and on reset()): the next prepare of the same
// text starts clean and no half-read query keeps the database busy. A Statement must not
// outlive its Database and is used on the Database's thread.
class Statement {
 public:
  enum class ColumnType { Integer, Float, Text, Blob, Null };

  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Binding throws SqliteError (Misuse for an unknown name, Library for an index out of
  // range). Text and blobs are copied. An empty text or blob is stored as such, not as NULL.
  void bindNull(int index);
  void bindInt64(int index, std::int64_t value);
  // Stored as the same 64-bit pattern in an INTEGER (values above 2^63 read as negative in
  // SQL); read back with columnUInt64.
  void bindUInt64(int index, std::uint64_t value);
  void bindDouble(int index, double value);
  void bindText(int index, std::string_view value);
  void bindBlob(int index, std::span<const std::byte> value);

  void bindNull(std::string_view name) { bindNull(parameterIndex(name)); }
  void bindInt64(std::string_view name, std::int64_t value) {
    bindInt64(parameterIndex(name), value);
  }
  void bindUInt64(std::string_view name, std::uint64_t value) {
    bindUInt64(parameterIndex(name), value);
  }
  void bindDouble(std::string_view name, double value) { bindDouble(parameterIndex(name), value); }
  void bindText(std::string_view name, std::string_view value) {
    bindText(parameterIndex(name), value);
  }
  void bindBlob(std::string_view name, std::span<const std::byte> value) {
    bindBlob(parameterIndex(name), value);
  }

  // The index of a named parameter, including its prefix (":id"). Throws SqliteError.
  int parameterIndex(std::string_view name) const;

  // Runs until the next row: true when a row is ready to read, false when done.
  // Throws SqliteError; the statement must then be reset before it runs again.
  bool step();
  // Steps to the end, ignoring rows: for statements that change things.
  void run();
  // Back to the start, bindings cleared.
  void reset() noexcept;

  // Column readers for the current row. An index outside 0..columnCount()-1 is a
  // programming error. Reading converts as SQLite does (NULL reads as 0 or empty); ask
  // columnType() or isNull() first where NULL matters.
  int columnCount() const noexcept;
  ColumnType columnType(int column) const noexcept;
  bool isNull(int column) const noexcept { return columnType(column) == ColumnType::Null; }
  std::int64_t columnInt64(int column) const noexcept;
  std::uint64_t columnUInt64(int column) const noexcept;
  double columnDouble(int column) const noexcept;
  std::string columnText(int column) const;
  // Valid until the next step, reset or read of the same column as another type.
  std::string_view columnTextView(int column) const noexcept;
  std::vector<std::byte> columnBlob(int column) const;

  std::string_view sql() const noexcept;

 private:
  friend class Database;
  Statement(detail::Connection* connection, sqlite3_stmt* statement,
            detail::Connection::Slot* slot) noexcept
      : connection_(connection), statement_(statement), slot_(slot) {}
  void release() noexcept;
  void check(int rc) const;
  void checkColumn(int column) const noexcept;

  detail::Connection* connection_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  detail::Connection::Slot* slot_ = nullptr;
};

}  // namespace platform::sqlite
