/*
 * Caches compiled statements per SQL text: take reuses an idle statement or compiles a new one,
 * giveBack returns it to its text's slot, and live_ counts statements handed out, so the
 * destructor can check that none remain before finalizing the idle ones and closing the handle.
 */
#include "platform/sqlite/Connection.h"

#include <cassert>

#include <sqlite3.h>

#include "platform/sqlite/SqliteError.h"

namespace platform::sqlite::detail {

Connection::~Connection() {
  // A Statement must not outlive its Database.
  assert(live_ == 0);
  for (auto& [sql, slot] : idle_) {
    for (sqlite3_stmt* statement : slot)
      sqlite3_finalize(statement);
  }
  // sqlite3_close refuses to close while any statement is unfinalized, which is why every idle one
  // is finalized first.
  sqlite3_close(handle_);
}

sqlite3_stmt* Connection::take(std::string_view sql, Slot*& slot) {
  auto found = idle_.find(sql);
  // The transparent Hash and std::equal_to<> let find take the string_view without building a
  // string; a slot is made only on a miss, and its address stays valid because unordered_map never
  // moves its elements on rehash.
  if (found == idle_.end()) found = idle_.emplace(std::string(sql), Slot()).first;
  slot = &found->second;
  if (!slot->empty()) {
    sqlite3_stmt* statement = slot->back();
    slot->pop_back();
    ++live_;
    return statement;
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v3(handle_, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &statement, &tail);
  if (rc != SQLITE_OK) {
    throw SqliteError::statementFailed(name_, sql, rc, sqlite3_errmsg(handle_));
  }
  if (statement == nullptr)
    throw SqliteError::misuse("no statement in \"" + std::string(sql) + "\"");
  // A second statement would be silently ignored: refuse it. Compiling the rest yields no
  // statement when it holds only spaces and comments.
  const std::size_t restSize = static_cast<std::size_t>(sql.data() + sql.size() - tail);
  if (restSize > 0) {
    sqlite3_stmt* second = nullptr;
    const int restRc =
        sqlite3_prepare_v2(handle_, tail, static_cast<int>(restSize), &second, nullptr);
    // Either an error or a real statement in the rest means the text held more than one; both
    // compiled statements are finalized before throwing.
    if (restRc != SQLITE_OK || second != nullptr) {
      sqlite3_finalize(second);
      sqlite3_finalize(statement);
      throw SqliteError::misuse("more than one statement in \"" + std::string(sql) +
                                "\"; use Database::exec");
    }
  }
  ++live_;
  return statement;
}

void Connection::giveBack(sqlite3_stmt* statement, Slot* slot) noexcept {
  --live_;
  // push_back can throw bad_alloc, which must not leave this noexcept function; the statement is
  // then finalized instead of cached.
  try {
    slot->push_back(statement);
  } catch (...) {
    sqlite3_finalize(statement);
  }
}

}  // namespace platform::sqlite::detail
