#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sqlite/Database.h"

namespace platform::sqlite {

// The ordered steps that build a database's schema. Step n (from 1) brings the schema from
// version n-1 to n; the version is PRAGMA user_version. Steps are never changed once
// released: a new schema is a new step.
class Migrations {
 public:
  using Step = std::function<void(Database&)>;

  // Appends the step to version latestVersion() + 1. `description` names it in errors.
  Migrations& add(std::string description, Step step);
  int latestVersion() const noexcept { return static_cast<int>(steps_.size()); }

  // Runs the steps that the file lacks, each in its own transaction that also sets the
  // version, so a failed step leaves the file at the version of the last step that succeeded.
  // Returns the version found before. Throws SqliteError: NewerSchema when the file is newer
  // than latestVersion() (the file is not touched); MigrationFailed when a step fails (the
  // code is the cause's, so isCorrupt() and isEnvironmental() still apply); Library when the
  // version cannot be read or a transaction cannot begin or commit.
  int apply(Database& database) const;

 private:
  struct Entry {
    std::string description;
    Step step;
  };
  std::vector<Entry> steps_;
};

}  // namespace platform::sqlite
