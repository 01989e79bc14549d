#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/Database.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/StoreModel.h"

namespace platform::store {

// One stored record: its key and its values in the order of its entity's attributes.
struct StoreRecord {
  std::int64_t primaryKey = 0;
  std::vector<AttributeValue> values;
};

// What one save writes, all or nothing.
struct StoreChanges {
  struct Insert {
    const EntityDescription* entity;
    std::int64_t primaryKey;
    std::vector<AttributeValue> values;
  };
  struct Update {
    const EntityDescription* entity;
    std::int64_t primaryKey;
    std::vector<std::pair<std::size_t, AttributeValue>> values;  // attribute index, value
  };
  struct Delete {
    const EntityDescription* entity;
    std::int64_t primaryKey;
  };
  std::vector<Insert> inserts;
  std::vector<Update> updates;
  std::vector<Delete> deletes;

  bool empty() const noexcept { return inserts.empty() && updates.empty() && deletes.empty(); }
};

// The store file. Layout: PRAGMA user_version is the file format (1); each entity is a table
// of its own name with "Z_PK INTEGER PRIMARY KEY" and one column per attribute, declared with
// the attribute's type name (TEXT, DATE as seconds since the reference date, INT64, BOOLEAN
// as 0 or 1, BLOB). Opening adds the tables and columns that the model has and the file
// lacks (columns filled with the attribute's default); columns the model no longer names are
// kept and ignored. So a model grows without a migration step of its own.
//
// Every operation takes the store's lock, so contexts on any thread may share one store.
// Errors throw StoreError; the file is never removed or replaced.
class SqliteStore {
 public:
  static constexpr int kFormatVersion = 1;

  // Opens or creates `path` (and its folder) for `model`.
  SqliteStore(const std::filesystem::path& path, std::shared_ptr<const StoreModel> model);

  const std::filesystem::path& path() const noexcept { return path_; }
  const StoreModel& model() const noexcept { return *model_; }
  const std::shared_ptr<const StoreModel>& sharedModel() const noexcept { return model_; }

  // A new key for a record of `entity`, never handed out before by this store.
  std::int64_t newPrimaryKey(const EntityDescription& entity);

  std::vector<StoreRecord> fetch(const EntityDescription& entity,
                                 const std::optional<StorePredicate>& predicate);
  std::optional<StoreRecord> fetch(const EntityDescription& entity, std::int64_t primaryKey);
  // Writes the changes in one transaction; throws StoreError (SaveFailed) and writes nothing
  // when any part fails.
  void save(const StoreChanges& changes);
  // Deletes the matching records in one transaction; returns how many.
  std::int64_t batchDelete(const EntityDescription& entity,
                           const std::optional<StorePredicate>& predicate);

 private:
  void open();
  void matchSchemaToModel();
  std::vector<StoreRecord> lockedFetch(const EntityDescription& entity, const std::string& where,
                                       const std::vector<AttributeValue>& arguments);

  std::filesystem::path path_;
  const std::shared_ptr<const StoreModel> model_;
  // Guards database_ and nextKeys_; taken by every public operation.
  std::mutex mutex_;
  std::optional<sqlite::Database> database_;
  std::map<std::string, std::int64_t> nextKeys_;
};

}  // namespace platform::store
