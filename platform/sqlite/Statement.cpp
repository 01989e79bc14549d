/*
 * Wraps one cached sqlite3_stmt borrowed from a Connection: binders and column readers pass
 * straight to SQLite, errors go through check() into SqliteError, and release() resets the
 * statement and gives it back to its slot when the wrapper is destroyed or overwritten; a
 * moved-from Statement holds null and gives nothing back.
 */
#include "platform/sqlite/Statement.h"

#include <bit>
#include <cassert>
#include <string>
#include <utility>

#include <sqlite3.h>

#include "platform/sqlite/SqliteError.h"

namespace platform::sqlite {

// The source is left null, so its destructor's release() does nothing and the statement is given
// back only once.
Statement::Statement(Statement&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)),
      slot_(std::exchange(other.slot_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The statement held until now goes back to the cache before this one is taken over.
    release();
    connection_ = std::exchange(other.connection_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
    slot_ = std::exchange(other.slot_, nullptr);
  }
  return *this;
}

Statement::~Statement() {
  release();
}

void Statement::release() noexcept {
  if (statement_ == nullptr) return;
  reset();
  // Reset comes first so the cached copy starts from the beginning with no bindings.
  connection_->giveBack(statement_, slot_);
  statement_ = nullptr;
}

void Statement::check(int rc) const {
  if (rc == SQLITE_OK) return;
  throw SqliteError::statementFailed(connection_->name(), sql(), rc,
                                     sqlite3_errmsg(connection_->handle()));
}

void Statement::bindNull(int index) {
  check(sqlite3_bind_null(statement_, index));
}

void Statement::bindInt64(int index, std::int64_t value) {
  check(sqlite3_bind_int64(statement_, index, value));
}

void Statement::bindUInt64(int index, std::uint64_t value) {
  // The bits are kept, not the value: 2^64-1 is stored as -1 and columnUInt64 turns it back into
  // 2^64-1.
  check(sqlite3_bind_int64(statement_, index, std::bit_cast<std::int64_t>(value)));
}

void Statement::bindDouble(int index, double value) {
  check(sqlite3_bind_double(statement_, index, value));
}

void Statement::bindText(int index, std::string_view value) {
  // SQLite binds NULL for a null pointer, which an empty string_view may carry.
  const char* data = value.data() != nullptr ? value.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's buffer need not outlive
  // the binding.
  check(sqlite3_bind_text64(statement_, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bindBlob(int index, std::span<const std::byte> value) {
  if (value.empty()) {
    // A null pointer would bind NULL; an empty blob is a value.
    check(sqlite3_bind_zeroblob(statement_, index, 0));
    return;
  }
  check(sqlite3_bind_blob64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT));
}

int Statement::parameterIndex(std::string_view name) const {
  // The name is copied into a std::string because SQLite needs a NUL-terminated name; an index of
  // 0 means no parameter has that name.
  const int index = sqlite3_bind_parameter_index(statement_, std::string(name).c_str());
  if (index == 0) throw SqliteError::unknownParameter(sql(), name);
  return index;
}

bool Statement::step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Any other code is an error, which check() turns into a SqliteError.
  check(rc);
  return false;
}

void Statement::run() {
  while (step()) {
  }
}

void Statement::reset() noexcept {
  // The result repeats the last step's error, already reported by step().
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int Statement::columnCount() const noexcept {
  return sqlite3_column_count(statement_);
}

void Statement::checkColumn([[maybe_unused]] int column) const noexcept {
  assert(column >= 0 && column < columnCount());
}

Statement::ColumnType Statement::columnType(int column) const noexcept {
  checkColumn(column);
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return ColumnType::Integer;
    case SQLITE_FLOAT:
      return ColumnType::Float;
    case SQLITE_TEXT:
      return ColumnType::Text;
    case SQLITE_BLOB:
      return ColumnType::Blob;
    default:
      return ColumnType::Null;
  }
}

std::int64_t Statement::columnInt64(int column) const noexcept {
  checkColumn(column);
  return sqlite3_column_int64(statement_, column);
}

std::uint64_t Statement::columnUInt64(int column) const noexcept {
  checkColumn(column);
  return std::bit_cast<std::uint64_t>(sqlite3_column_int64(statement_, column));
}

double Statement::columnDouble(int column) const noexcept {
  checkColumn(column);
  return sqlite3_column_double(statement_, column);
}

std::string_view Statement::columnTextView(int column) const noexcept {
  checkColumn(column);
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) return {};
  // The size is read after sqlite3_column_text so that it measures the text form, which may differ
  // from the length of a number's stored form.
  const int size = sqlite3_column_bytes(statement_, column);
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

std::string Statement::columnText(int column) const {
  return std::string(columnTextView(column));
}

std::vector<std::byte> Statement::columnBlob(int column) const {
  checkColumn(column);
  const auto* data = static_cast<const std::byte*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  // NULL and zero-length blobs both come back empty.
  if (data == nullptr || size <= 0) return {};
  return {data, data + size};
}

std::string_view Statement::sql() const noexcept {
  // sqlite3_sql gives the text the statement was compiled from, used in error messages.
  const char* text = sqlite3_sql(statement_);
  return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace platform::sqlite
