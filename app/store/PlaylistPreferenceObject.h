#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/ManagedObjectContext.h"

namespace orvane {

// One playlist screen's view choices: a "PlaylistPreferenceObject" record. A new record
// starts as the playlist screen's own defaults: list layout (2), songs (grouping 0), playlist
// order (sort 0), not reversed. Changes are saved with the next save of the main context.
// Use it on its context's thread (the main thread for records from preferenceObject).
class PlaylistPreferenceObject {
 public:
  static constexpr std::string_view kEntityName = "PlaylistPreferenceObject";
  static constexpr std::int64_t kDefaultDisplayType = 2;
  static constexpr std::int64_t kDefaultGroupingType = 0;
  static constexpr std::int64_t kDefaultSortType = 0;

  // Every PlaylistPreferenceObject record.
  static platform::store::FetchRequest fetchRequest();
  // A new record in `context` with the defaults above, unsaved.
  static std::shared_ptr<PlaylistPreferenceObject> insert(
      platform::store::ManagedObjectContext& context);

  explicit PlaylistPreferenceObject(std::shared_ptr<platform::store::ManagedObject> object)
      : object_(std::move(object)) {}

  // 1 grid, 2 list, 3 compressed.
  std::int64_t displayType() const;
  void setDisplayType(std::int64_t displayType);
  std::int64_t groupingType() const;
  void setGroupingType(std::int64_t groupingType);
  // The playlist's playlistID; "" when never set.
  std::string playlistID() const;
  void setPlaylistID(std::string playlistID);
  bool reverse() const;
  void setReverse(bool reverse);
  std::int64_t sortType() const;
  void setSortType(std::int64_t sortType);

  const platform::store::ObjectID& objectID() const noexcept { return object_->objectID(); }
  const std::shared_ptr<platform::store::ManagedObject>& managedObject() const noexcept {
    return object_;
  }

 private:
  std::shared_ptr<platform::store::ManagedObject> object_;
};

}  // namespace orvane
