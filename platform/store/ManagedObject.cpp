/*
 * Holds one record's attribute values, indexed by the entity's attribute order, and a set of the
 * indexes changed since changes were last cleared. Public reads and writes resolve names through
 * the entity and throw for unknown ones. The context's private calls report changes, clear them
 * after a save, take stored values under unchanged indexes, and apply a child's changes. Every
 * access to the values or the changed set takes the object's mutex.
 */
#include "platform/store/ManagedObject.h"

#include "platform/store/StoreError.h"

namespace platform::store {

ManagedObject::ManagedObject(std::shared_ptr<const StoreModel> model,
                             const EntityDescription& entity, ObjectID id,
                             std::vector<AttributeValue> values)
    : model_(std::move(model)), entity_(entity), id_(std::move(id)), values_(std::move(values)) {
  // Pads or trims the values to one per attribute so that index lookups stay in range; padded
  // slots hold null (monostate).
  values_.resize(entity_.attributes.size());
}

std::size_t ManagedObject::indexOf(std::string_view attribute) const {
  const auto index = entity_.indexOf(attribute);
  if (!index) {
    throw StoreError::invalidRequest("\"" + entity_.name + "\" has no attribute \"" +
                                     std::string(attribute) + "\"");
  }
  return *index;
}

AttributeValue ManagedObject::value(std::string_view attribute) const {
  const std::size_t index = indexOf(attribute);
  // The name lookup runs before the lock because it reads only the entity, not the guarded fields.
  std::lock_guard lock(mutex_);
  return values_[index];
}

void ManagedObject::setValue(std::string_view attribute, AttributeValue value) {
  const std::size_t index = indexOf(attribute);
  // The kind is checked before anything is stored, so a rejected value leaves the object and its
  // changed set untouched.
  if (!fits(value, entity_.attributes[index].type)) {
    throw StoreError::invalidRequest("a value of the wrong kind for \"" + entity_.name + "." +
                                     std::string(attribute) + "\"");
  }
  std::lock_guard lock(mutex_);
  values_[index] = std::move(value);
  // Marked changed even when the new value equals the old one.
  changed_.insert(index);
}

namespace {
template <class T>
std::optional<T> as(const AttributeValue& value) {
  // Null and a value of another kind both give nullopt, so a typed read cannot tell them apart.
  if (const auto* typed = std::get_if<T>(&value)) return *typed;
  return std::nullopt;
}
}  // namespace

std::optional<std::string> ManagedObject::stringValue(std::string_view attribute) const {
  return as<std::string>(value(attribute));
}
std::optional<foundation::Date> ManagedObject::dateValue(std::string_view attribute) const {
  return as<foundation::Date>(value(attribute));
}
std::optional<std::int64_t> ManagedObject::integerValue(std::string_view attribute) const {
  return as<std::int64_t>(value(attribute));
}
std::optional<bool> ManagedObject::boolValue(std::string_view attribute) const {
  return as<bool>(value(attribute));
}
std::optional<Bytes> ManagedObject::dataValue(std::string_view attribute) const {
  return as<Bytes>(value(attribute));
}

bool ManagedObject::hasChanges() const {
  std::lock_guard lock(mutex_);
  return !changed_.empty();
}

std::vector<AttributeValue> ManagedObject::values() const {
  std::lock_guard lock(mutex_);
  return values_;
}

std::vector<std::pair<std::size_t, AttributeValue>> ManagedObject::changes() const {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::size_t, AttributeValue>> changes;
  for (const std::size_t index : changed_)
    changes.emplace_back(index, values_[index]);
  return changes;
}

void ManagedObject::clearChanges() {
  std::lock_guard lock(mutex_);
  changed_.clear();
}

void ManagedObject::mergeStored(const std::vector<AttributeValue>& stored) {
  std::lock_guard lock(mutex_);
  // Stops at the shorter list; values at changed indexes keep what was set in memory.
  for (std::size_t i = 0; i < values_.size() && i < stored.size(); ++i) {
    if (!changed_.contains(i)) values_[i] = stored[i];
  }
}

void ManagedObject::applyChanges(
    const std::vector<std::pair<std::size_t, AttributeValue>>& changes) {
  std::lock_guard lock(mutex_);
  for (const auto& [index, value] : changes) {
    values_[index] = value;
    changed_.insert(index);
  }
}

}  // namespace platform::store
