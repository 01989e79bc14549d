/*
 * Keeps migration steps in order and applies the ones a database lacks, each in its own
 * transaction that re-reads the version, runs the step, stores the new version and commits;
 * failures are wrapped as MigrationFailed with the step's number and description.
 */
#include "platform/sqlite/Migrations.h"

#include <exception>

#include <sqlite3.h>

#include "platform/foundation/Log.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/Transaction.h"

namespace platform::sqlite {

Migrations& Migrations::add(std::string description, Step step) {
  steps_.push_back({std::move(description), std::move(step)});
  return *this;
}

int Migrations::apply(Database& database) const {
  const std::string name = database.path().string();
  const int found = database.userVersion();
  if (found > latestVersion()) throw SqliteError::newerSchema(name, found, latestVersion());

  // Version v runs steps_[v-1]: a file found at 2 with five steps runs steps_[2], [3] and [4] for
  // versions 3, 4 and 5; a file already at the latest runs none.
  for (int version = found + 1; version <= latestVersion(); ++version) {
    const Entry& entry = steps_[static_cast<std::size_t>(version - 1)];
    Transaction transaction(database);
    // Another process may have migrated between our read and our lock.
    const int current = database.userVersion();
    if (current >= version) {
      if (current > latestVersion()) throw SqliteError::newerSchema(name, current, latestVersion());
      continue;
    }
    try {
      entry.step(database);
      database.setUserVersion(version);
    } catch (const SqliteError& error) {
      throw SqliteError::migrationFailed(name, version, entry.description, error.code(),
                                         error.what());
    } catch (const std::exception& error) {
      throw SqliteError::migrationFailed(name, version, entry.description, SQLITE_ERROR,
                                         error.what());
    }
    transaction.commit();
    foundation::Log::info("sqlite", name + ": schema now at version " + std::to_string(version) +
                                        " (" + entry.description + ")");
  }
  return found;
}

}  // namespace platform::sqlite
