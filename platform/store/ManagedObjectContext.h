#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/SerialQueue.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/ObjectID.h"
#include "platform/store/SqliteStore.h"

namespace platform::store {

// A scratch pad of records over the store. Inserts, changes and deletions stay in the
// context until save(): a main-queue context writes them to the store in one transaction; a
// private-queue context hands them to its parent context, which holds them until it saves in
// turn. Fetches see the store through every parent, with each context's unsaved changes on
// top; where a record changed in memory and in the store, the in-memory values win property
// by property and the other properties take the stored ones.
//
// A main-queue context is used on the main thread; a private-queue context inside perform()
// on its own SerialQueue. Parents are safe to reach from their children's threads. A context
// keeps every record it has fetched for its life, which suits small stores only. Errors
// throw StoreError: InvalidRequest for an entity or attribute the model lacks, SaveFailed when
// a save did not reach the file (the changes then stay in the context), Damaged or
// CannotOpen when the file cannot be read.
class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
 public:
  enum class ConcurrencyType { MainQueue, PrivateQueue };

  // A main-queue context that saves to `store`.
  static std::shared_ptr<ManagedObjectContext> makeMainContext(std::shared_ptr<SqliteStore> store);
  // A private-queue context whose saves go to `parent`; its blocks run on a SerialQueue named
  // `queueName` (Inline runs them on the caller, for tests).
  static std::shared_ptr<ManagedObjectContext> makePrivateContext(
      std::shared_ptr<ManagedObjectContext> parent, std::string queueName,
      foundation::SerialQueue::Mode mode = foundation::SerialQueue::Mode::Threaded);

  ManagedObjectContext(const ManagedObjectContext&) = delete;
  ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;
  ~ManagedObjectContext();

  ConcurrencyType concurrencyType() const noexcept { return type_; }
  // The context that this one saves into; null for a main-queue context.
  const std::shared_ptr<ManagedObjectContext>& parent() const noexcept { return parent_; }
  const StoreModel& model() const noexcept { return store_->model(); }

  // Runs `block` on the context's thread in a later turn: the main queue for a main-queue
  // context, the context's own queue otherwise. The block keeps the context alive.
  void perform(std::function<void()> block);

  // A new record with the model's default values, registered as inserted.
  std::shared_ptr<ManagedObject> insertNewObject(std::string_view entityName);
  // The matching records, in insertion order; the same object each time for one record.
  std::vector<std::shared_ptr<ManagedObject>> fetch(const FetchRequest& request);
  std::size_t count(const FetchRequest& request);
  // The record with that ID, or null when it does not exist (or was deleted here).
  std::shared_ptr<ManagedObject> existingObject(const ObjectID& id);
  // Marks the record deleted; an object inserted here and never saved is simply dropped.
  void deleteObject(const std::shared_ptr<ManagedObject>& object);

  // Whether anything was inserted, changed or deleted since the last save.
  bool hasChanges() const;
  // Writes (main-queue) or hands over (private-queue) every change; does nothing without
  // changes.
  void save();

  // Deletes in the store at once, outside any save, and forgets the matching records held
  // here (also unsaved ones), so that a fetch right after finds none. Other contexts keep
  // what they hold in memory.
  BatchDeleteResult execute(const BatchDeleteRequest& request);

 private:
  struct Changes {
    std::vector<StoreChanges::Insert> inserts;
    std::vector<StoreChanges::Update> updates;
    std::vector<StoreChanges::Delete> deletes;
  };

  ManagedObjectContext(ConcurrencyType type, std::shared_ptr<SqliteStore> store,
                       std::shared_ptr<ManagedObjectContext> parent,
                       std::unique_ptr<foundation::SerialQueue> queue);

  const EntityDescription& entityOrThrow(std::string_view name) const;
  // The records as this context sees them. The caller holds mutex_.
  std::vector<StoreRecord> mergedRecords(const EntityDescription& entity,
                                         const std::optional<StorePredicate>& predicate);
  // The same for a child context; takes mutex_.
  std::vector<StoreRecord> lockMergedRecords(const EntityDescription& entity,
                                             const std::optional<StorePredicate>& predicate);
  // One record as this context sees it, or nullopt; takes mutex_.
  std::optional<StoreRecord> lockRecord(const EntityDescription& entity, std::int64_t key);
  std::optional<StoreRecord> parentRecord(const EntityDescription& entity, std::int64_t key);
  std::shared_ptr<ManagedObject> registered(const EntityDescription& entity, StoreRecord record);
  // A child's saved changes; takes mutex_.
  void lockAbsorb(const Changes& changes);
  Changes collectChanges() const;
  void forgetChanges();

  const ConcurrencyType type_;
  const std::shared_ptr<SqliteStore> store_;
  const std::shared_ptr<ManagedObjectContext> parent_;
  std::unique_ptr<foundation::SerialQueue> queue_;

  // Guards registered_, inserted_ and deleted_. Taken before a parent's mutex, never after.
  mutable std::mutex mutex_;
  std::map<ObjectID, std::shared_ptr<ManagedObject>> registered_;
  std::set<ObjectID> inserted_;
  std::set<ObjectID> deleted_;
};

}  // namespace platform::store
