#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/AttributeValue.h"
#include "platform/store/ObjectID.h"
#include "platform/store/StoreModel.h"

namespace platform::store {

class ManagedObjectContext;

// One record as a context holds it: typed attribute values that change in memory until the
// context saves. Made by a context (insert or fetch) and belonging to it; use it on that
// context's thread. Setters and getters throw StoreError (InvalidRequest) for an attribute
// the entity lacks or a value of another kind.
class ManagedObject {
 public:
  // `entity` belongs to `model`, which the object keeps alive.
  ManagedObject(std::shared_ptr<const StoreModel> model, const EntityDescription& entity,
                ObjectID id, std::vector<AttributeValue> values);
  ManagedObject(const ManagedObject&) = delete;
  ManagedObject& operator=(const ManagedObject&) = delete;

  const std::string& entityName() const noexcept { return entity_.name; }
  const EntityDescription& entity() const noexcept { return entity_; }
  const ObjectID& objectID() const noexcept { return id_; }

  AttributeValue value(std::string_view attribute) const;
  void setValue(std::string_view attribute, AttributeValue value);

  // Typed reads: the value when set and of that kind, else nullopt (null reads as nullopt).
  std::optional<std::string> stringValue(std::string_view attribute) const;
  std::optional<foundation::Date> dateValue(std::string_view attribute) const;
  std::optional<std::int64_t> integerValue(std::string_view attribute) const;
  std::optional<bool> boolValue(std::string_view attribute) const;
  std::optional<Bytes> dataValue(std::string_view attribute) const;

  // Changed since the last save (or fetch) and not yet saved.
  bool hasChanges() const;

 private:
  friend class ManagedObjectContext;
  std::size_t indexOf(std::string_view attribute) const;
  std::vector<AttributeValue> values() const;
  // The changed attributes with their values.
  std::vector<std::pair<std::size_t, AttributeValue>> changes() const;
  // After a save: nothing counts as changed any more.
  void clearChanges();
  // Takes the stored values of the attributes that did not change here: in-memory changes
  // win property by property.
  void mergeStored(const std::vector<AttributeValue>& stored);
  // Sets values that came from a child context's save, marking them changed here.
  void applyChanges(const std::vector<std::pair<std::size_t, AttributeValue>>& changes);

  const std::shared_ptr<const StoreModel> model_;
  const EntityDescription& entity_;
  const ObjectID id_;
  // Guards values_ and changed_.
  mutable std::mutex mutex_;
  std::vector<AttributeValue> values_;
  std::set<std::size_t> changed_;
};

}  // namespace platform::store
