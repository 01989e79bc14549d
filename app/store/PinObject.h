#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/ManagedObjectContext.h"

namespace orvane {

// One pinned collection or playlist: a "PinObject" record. A view of the record; use it on
// its context's thread.
class PinObject {
 public:
  static constexpr std::string_view kEntityName = "PinObject";

  // Every PinObject record.
  static platform::store::FetchRequest fetchRequest();
  // A new record in `context`, unsaved.
  static std::shared_ptr<PinObject> insert(platform::store::ManagedObjectContext& context);

  explicit PinObject(std::shared_ptr<platform::store::ManagedObject> object)
      : object_(std::move(object)) {}

  // When the pin was made; the reference date when never set.
  platform::foundation::Date dateCreated() const;
  void setDateCreated(platform::foundation::Date date);
  // The pinned entity's pinnableID; "" when never set.
  std::string identifier() const;
  void setIdentifier(std::string identifier);
  // The pinned entity's grouping type (6 for every playlist).
  std::int64_t mediaGrouping() const;
  void setMediaGrouping(std::int64_t grouping);

  const platform::store::ObjectID& objectID() const noexcept { return object_->objectID(); }
  const std::shared_ptr<platform::store::ManagedObject>& managedObject() const noexcept {
    return object_;
  }

 private:
  std::shared_ptr<platform::store::ManagedObject> object_;
};

}  // namespace orvane
