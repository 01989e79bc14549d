#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/media/Query.h"
#include "platform/media/SnapshotSource.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/ManagedObjectContext.h"

namespace orvane {

// The older form of a pin, a "PinnedQuery" record: a library query whose first collection is
// the pinned entity, kept as HVQueryTransformer data. Read only by the pin migration. Use it
// on its context's thread.
class PinnedQuery {
 public:
  static constexpr std::string_view kEntityName = "PinnedQuery";

  // Every PinnedQuery record.
  static platform::store::FetchRequest fetchRequest();
  // A new record in `context`, unsaved.
  static std::shared_ptr<PinnedQuery> insert(platform::store::ManagedObjectContext& context);

  explicit PinnedQuery(std::shared_ptr<platform::store::ManagedObject> object)
      : object_(std::move(object)) {}

  platform::foundation::Date dateCreated() const;
  void setDateCreated(platform::foundation::Date date);
  // The stored query data; empty when never set.
  platform::store::Bytes mediaQuery() const;
  void setMediaQuery(platform::store::Bytes data);
  void setMediaQuery(const platform::media::Query& query);
  // The query rebuilt against `source`; nullopt when the data cannot be read (logged).
  std::optional<platform::media::Query> query(
      std::shared_ptr<const platform::media::SnapshotSource> source) const;

  const platform::store::ObjectID& objectID() const noexcept { return object_->objectID(); }

 private:
  std::shared_ptr<platform::store::ManagedObject> object_;
};

}  // namespace orvane
