#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite::detail {

// One open SQLite handle and its compiled statements, shared by a Database and the
// Statements it hands out. Lives on the heap so that moving a Database keeps it in place.
// Used by one thread at a time, like the Database that owns it.
class Connection {
 public:
  Connection(sqlite3* handle, std::string name) noexcept
      : handle_(handle), name_(std::move(name)) {}
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const noexcept { return handle_; }
  // The file name, for messages.
  const std::string& name() const noexcept { return name_; }

  // Idle statements of one SQL text, ready to run again.
  using Slot = std::vector<sqlite3_stmt*>;
  // A compiled statement for `sql` (the cached one when idle) and the slot it goes back to.
  // Throws SqliteError when the text does not compile or holds more than one statement.
  sqlite3_stmt* take(std::string_view sql, Slot*& slot);
  // Takes back a statement from take(), already reset.
  void giveBack(sqlite3_stmt* statement, Slot* slot) noexcept;

  int liveStatements() const noexcept { return live_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>()(text);
    }
  };

  sqlite3* handle_;
  std::string name_;
  std::unordered_map<std::string, Slot, Hash, std::equal_to<>> idle_;
  int live_ = 0;
};

}  // namespace platform::sqlite::detail
