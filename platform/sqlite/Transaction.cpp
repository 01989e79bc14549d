#include "platform/sqlite/Transaction.h"

#include <exception>
#include <string>

#include "platform/foundation/Log.h"

namespace platform::sqlite {

Transaction::Transaction(Database& database) : database_(database) {
  database_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  // Some errors (a full disk, an interrupt) make SQLite roll back on its own already.
  if (committed_ || !database_.inTransaction()) return;
  try {
    database_.exec("ROLLBACK");
  } catch (const std::exception& error) {
    foundation::Log::error("sqlite", std::string("rollback failed: ") + error.what());
  }
}

void Transaction::commit() {
  database_.exec("COMMIT");
  committed_ = true;
}

}  // namespace platform::sqlite
