#pragma once

#include "platform/sqlite/Database.h"

namespace platform::sqlite {

// BEGIN IMMEDIATE on construction: the write lock is taken at once, so a busy database fails
// here (after the busy timeout) rather than halfway through. Rolls back on destruction unless
// commit() succeeded. Transactions do not nest: beginning one inside another throws
// SqliteError. Used on the Database's thread; must not outlive it.
class Transaction {
 public:
  explicit Transaction(Database& database);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  // Throws SqliteError; the transaction then stays open and is rolled back on destruction.
  void commit();
  bool isCommitted() const noexcept { return committed_; }

 private:
  Database& database_;
  bool committed_ = false;
};

}  // namespace platform::sqlite
