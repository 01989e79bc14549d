/*
 * Wraps a "PinObject" managed object with typed accessors for its three attributes. Reads fall
 * back when an attribute is unset: the reference date, an empty string, or grouping 0.
 * fetchRequest() has no predicate and insert() wraps a fresh, unsaved record.
 */
#include "app/store/PinObject.h"

namespace orvane {

using platform::foundation::Date;

platform::store::FetchRequest PinObject::fetchRequest() {
  return platform::store::FetchRequest(std::string(kEntityName));
}

std::shared_ptr<PinObject> PinObject::insert(platform::store::ManagedObjectContext& context) {
  return std::make_shared<PinObject>(context.insertNewObject(kEntityName));
}

Date PinObject::dateCreated() const {
  return object_->dateValue("dateCreated").value_or(Date::referenceDate());
}
void PinObject::setDateCreated(Date date) {
  object_->setValue("dateCreated", date);
}
std::string PinObject::identifier() const {
  return object_->stringValue("identifier").value_or("");
}
void PinObject::setIdentifier(std::string identifier) {
  object_->setValue("identifier", std::move(identifier));
}
std::int64_t PinObject::mediaGrouping() const {
  return object_->integerValue("mediaGrouping").value_or(0);
}
void PinObject::setMediaGrouping(std::int64_t grouping) {
  object_->setValue("mediaGrouping", grouping);
}

}  // namespace orvane
