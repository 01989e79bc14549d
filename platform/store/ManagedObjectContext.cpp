/*
 * Keeps one context's view of records: registered objects by ID, plus sets of IDs inserted and
 * deleted here, all guarded by one mutex. Reads start from the parent's view, through its locking
 * entry points, or from the store. They then drop records deleted here, overlay in-memory edits
 * and inserts, and sort by primary key. save() gathers inserts, updates and deletions, passes them
 * to the parent's lockAbsorb or to the store in one call, and clears them only afterwards. Locks
 * are taken child first, then parent.
 */
#include "platform/store/ManagedObjectContext.h"

#include <algorithm>

#include "platform/foundation/MainQueue.h"
#include "platform/store/StoreError.h"

namespace platform::store {

ManagedObjectContext::ManagedObjectContext(ConcurrencyType type, std::shared_ptr<SqliteStore> store,
                                           std::shared_ptr<ManagedObjectContext> parent,
                                           std::unique_ptr<foundation::SerialQueue> queue)
    : type_(type), store_(std::move(store)), parent_(std::move(parent)), queue_(std::move(queue)) {}

ManagedObjectContext::~ManagedObjectContext() = default;

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::makeMainContext(
    std::shared_ptr<SqliteStore> store) {
  // The constructor is private, so the shared_ptr is built from new rather than make_shared; a
  // main context has neither a parent nor a queue of its own.
  return std::shared_ptr<ManagedObjectContext>(
      new ManagedObjectContext(ConcurrencyType::MainQueue, std::move(store), nullptr, nullptr));
}

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::makePrivateContext(
    std::shared_ptr<ManagedObjectContext> parent, std::string queueName,
    foundation::SerialQueue::Mode mode) {
  // The store is copied out first because `parent` is moved into the same call, and argument
  // evaluation order is unspecified.
  auto store = parent->store_;
  return std::shared_ptr<ManagedObjectContext>(new ManagedObjectContext(
      ConcurrencyType::PrivateQueue, std::move(store), std::move(parent),
      std::make_unique<foundation::SerialQueue>(std::move(queueName), mode)));
}

void ManagedObjectContext::perform(std::function<void()> block) {
  // Capturing shared_from_this keeps the context alive until the block has run; this works because
  // every context is created owned by a shared_ptr through the factories.
  auto task = [self = shared_from_this(), block = std::move(block)] { block(); };
  if (queue_) {
    queue_->async(std::move(task));
  } else {
    foundation::MainQueue::async(std::move(task));
  }
}

const EntityDescription& ManagedObjectContext::entityOrThrow(std::string_view name) const {
  const EntityDescription* entity = store_->model().entity(name);
  if (entity == nullptr) {
    throw StoreError::invalidRequest("the model has no entity \"" + std::string(name) + "\"");
  }
  return *entity;
}

std::vector<StoreRecord> ManagedObjectContext::mergedRecords(
    const EntityDescription& entity, const std::optional<StorePredicate>& predicate) {
  std::optional<std::size_t> attribute;
  // The predicate's attribute is resolved up front, so an unknown name throws before any parent or
  // store read.
  if (predicate) {
    attribute = entity.indexOf(predicate->attribute);
    if (!attribute) {
      throw StoreError::invalidRequest("\"" + entity.name + "\" has no attribute \"" +
                                       predicate->attribute + "\"");
    }
  }
  // This context's mutex is already held here, so reaching the parent through its locking call
  // keeps the child-before-parent order.
  std::vector<StoreRecord> base =
      parent_ ? parent_->lockMergedRecords(entity, predicate) : store_->fetch(entity, predicate);
  std::vector<StoreRecord> records;
  records.reserve(base.size());
  for (auto& record : base) {
    const ObjectID id(entity.name, record.primaryKey);
    if (deleted_.contains(id)) continue;
    const auto found = registered_.find(id);
    if (found != registered_.end()) {
      // Stored values flow into the registered object first, so its unchanged properties catch up
      // with the parent or store.
      found->second->mergeStored(record.values);
      // Changed here: whether it still matches is decided on its in-memory values below.
      if (found->second->hasChanges()) continue;
    }
    records.push_back(std::move(record));
  }
  // Second pass: inserted or changed objects of this entity are added from memory, and the
  // predicate is tested on their current values. A record changed here therefore appears even when
  // its stored values did not match.
  for (const auto& [id, object] : registered_) {
    if (id.entityName() != entity.name) continue;
    if (!inserted_.contains(id) && !object->hasChanges()) continue;
    StoreRecord record{id.primaryKey(), object->values()};
    if (!predicate || predicate->matches(record.values[*attribute])) {
      records.push_back(std::move(record));
    }
  }
  // Results are ordered by primary key; for example, keys 3, 1, 2 come back as 1, 2, 3.
  std::sort(records.begin(), records.end(),
            [](const StoreRecord& a, const StoreRecord& b) { return a.primaryKey < b.primaryKey; });
  return records;
}

std::vector<StoreRecord> ManagedObjectContext::lockMergedRecords(
    const EntityDescription& entity, const std::optional<StorePredicate>& predicate) {
  std::lock_guard lock(mutex_);
  return mergedRecords(entity, predicate);
}

std::optional<StoreRecord> ManagedObjectContext::parentRecord(const EntityDescription& entity,
                                                              std::int64_t key) {
  return parent_ ? parent_->lockRecord(entity, key) : store_->fetch(entity, key);
}

std::optional<StoreRecord> ManagedObjectContext::lockRecord(const EntityDescription& entity,
                                                            std::int64_t key) {
  std::lock_guard lock(mutex_);
  const ObjectID id(entity.name, key);
  // A record deleted here is hidden; a registered object answers with its in-memory values;
  // otherwise the lookup continues up the parent chain or to the store.
  if (deleted_.contains(id)) return std::nullopt;
  if (const auto found = registered_.find(id); found != registered_.end()) {
    return StoreRecord{key, found->second->values()};
  }
  return parentRecord(entity, key);
}

std::shared_ptr<ManagedObject> ManagedObjectContext::registered(const EntityDescription& entity,
                                                                StoreRecord record) {
  ObjectID id(entity.name, record.primaryKey);
  // operator[] leaves an empty slot for a new ID. An already registered object is returned
  // unchanged and the record's values are discarded, so one record always maps to one object.
  auto& slot = registered_[id];
  if (!slot)
    slot = std::make_shared<ManagedObject>(store_->sharedModel(), entity, id,
                                           std::move(record.values));
  return slot;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObject(std::string_view entityName) {
  const EntityDescription& entity = entityOrThrow(entityName);
  std::vector<AttributeValue> values;
  for (const auto& attribute : entity.attributes)
    values.push_back(attribute.defaultValue);
  // The key is taken from the store at insert time, before any save, so the ID stays the same once
  // the record is saved.
  const ObjectID id(entity.name, store_->newPrimaryKey(entity));
  auto object =
      std::make_shared<ManagedObject>(store_->sharedModel(), entity, id, std::move(values));
  // The object is built outside the lock; only the registration needs it.
  std::lock_guard lock(mutex_);
  registered_[id] = object;
  inserted_.insert(id);
  return object;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::fetch(
    const FetchRequest& request) {
  const EntityDescription& entity = entityOrThrow(request.entityName);
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<ManagedObject>> objects;
  // Merging and registering happen under one lock, so the returned objects agree with the merged
  // view.
  for (auto& record : mergedRecords(entity, request.predicate))
    objects.push_back(registered(entity, std::move(record)));
  return objects;
}

std::size_t ManagedObjectContext::count(const FetchRequest& request) {
  const EntityDescription& entity = entityOrThrow(request.entityName);
  std::lock_guard lock(mutex_);
  return mergedRecords(entity, request.predicate).size();
}

std::shared_ptr<ManagedObject> ManagedObjectContext::existingObject(const ObjectID& id) {
  const EntityDescription& entity = entityOrThrow(id.entityName());
  std::lock_guard lock(mutex_);
  if (deleted_.contains(id)) return nullptr;
  if (const auto found = registered_.find(id); found != registered_.end()) return found->second;
  // Not registered here: the record is loaded from the parent chain or the store and registered,
  // so later calls return the same object.
  auto record = parentRecord(entity, id.primaryKey());
  if (!record) return nullptr;
  return registered(entity, std::move(*record));
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
  if (!object) return;
  const ObjectID& id = object->objectID();
  std::lock_guard lock(mutex_);
  registered_.erase(id);
  // An insert never saved from here cancels out; anything else is queued for deletion at the next
  // save. Either way it leaves registered_, and deleted_ hides it from later reads here.
  if (inserted_.erase(id) == 0) deleted_.insert(id);
}

bool ManagedObjectContext::hasChanges() const {
  std::lock_guard lock(mutex_);
  if (!inserted_.empty() || !deleted_.empty()) return true;
  return std::any_of(registered_.begin(), registered_.end(),
                     [](const auto& entry) { return entry.second->hasChanges(); });
}

ManagedObjectContext::Changes ManagedObjectContext::collectChanges() const {
  Changes changes;
  // Inserted objects go out with all their values; others go out only with the indexes changed
  // since the last save.
  for (const auto& [id, object] : registered_) {
    if (inserted_.contains(id)) {
      changes.inserts.push_back({&object->entity(), id.primaryKey(), object->values()});
    } else if (auto changed = object->changes(); !changed.empty()) {
      changes.updates.push_back({&object->entity(), id.primaryKey(), std::move(changed)});
    }
  }
  // Deleted objects are no longer registered, so their entity is looked up again by name.
  for (const auto& id : deleted_)
    changes.deletes.push_back({&entityOrThrow(id.entityName()), id.primaryKey()});
  return changes;
}

void ManagedObjectContext::forgetChanges() {
  inserted_.clear();
  deleted_.clear();
  for (const auto& [id, object] : registered_)
    object->clearChanges();
}

void ManagedObjectContext::save() {
  std::lock_guard lock(mutex_);
  Changes changes = collectChanges();
  // Nothing to hand over: neither the parent nor the store is touched.
  if (changes.inserts.empty() && changes.updates.empty() && changes.deletes.empty()) return;
  if (parent_) {
    parent_->lockAbsorb(changes);
  } else {
    store_->save(StoreChanges{std::move(changes.inserts), std::move(changes.updates),
                              std::move(changes.deletes)});
  }
  // Reached only when the parent or store call returned; if it throws, the changes stay here for
  // another save.
  forgetChanges();
}

void ManagedObjectContext::lockAbsorb(const Changes& changes) {
  std::lock_guard lock(mutex_);
  for (const auto& insert : changes.inserts) {
    const ObjectID id(insert.entity->name, insert.primaryKey);
    // A child's insert replaces any object registered here under that ID and is marked inserted,
    // so it reaches the store only when this context saves; it also undoes a pending deletion of
    // that ID.
    registered_[id] =
        std::make_shared<ManagedObject>(store_->sharedModel(), *insert.entity, id, insert.values);
    inserted_.insert(id);
    deleted_.erase(id);
  }
  for (const auto& update : changes.updates) {
    const ObjectID id(update.entity->name, update.primaryKey);
    // Updates to a record deleted here are dropped.
    if (deleted_.contains(id)) continue;
    auto found = registered_.find(id);
    std::shared_ptr<ManagedObject> object;
    if (found != registered_.end()) {
      object = found->second;
    } else {
      auto record = parentRecord(*update.entity, update.primaryKey);
      // Gone from the store meanwhile: nothing left to change.
      if (!record) continue;
      // The record was not loaded here, so it is first registered from the parent chain; the
      // child's values then go on top and count as changed here.
      object = registered(*update.entity, std::move(*record));
    }
    object->applyChanges(update.values);
  }
  for (const auto& removal : changes.deletes) {
    const ObjectID id(removal.entity->name, removal.primaryKey);
    registered_.erase(id);
    // As in deleteObject, an insert not yet saved from here cancels out.
    if (inserted_.erase(id) == 0) deleted_.insert(id);
  }
}

BatchDeleteResult ManagedObjectContext::execute(const BatchDeleteRequest& request) {
  const FetchRequest& fetch = request.fetchRequest;
  const EntityDescription& entity = entityOrThrow(fetch.entityName);
  // The store delete runs first, outside the lock. Objects held here are then dropped when their
  // in-memory values match, whether loaded, changed or inserted; deleted_ is left as it is.
  const std::int64_t deleted = store_->batchDelete(entity, fetch.predicate);
  std::lock_guard lock(mutex_);
  const auto attribute =
      fetch.predicate ? entity.indexOf(fetch.predicate->attribute) : std::optional<std::size_t>();
  for (auto it = registered_.begin(); it != registered_.end();) {
    // The test uses in-memory values, so an object changed here to a non-matching value stays
    // registered.
    const bool matches =
        it->first.entityName() == entity.name &&
        (!fetch.predicate || fetch.predicate->matches(it->second->values()[*attribute]));
    if (matches) {
      inserted_.erase(it->first);
      it = registered_.erase(it);
    } else {
      ++it;
    }
  }
  // The count is the store's alone; unsaved inserts dropped here do not add to it.
  return {deleted};
}

}  // namespace platform::store
