#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/media/Entity.h"

namespace hvkit {

// An entity with the time the user has listened to it, so that a sort can order entities
// by a value computed once per entity. Compared by address, like any plain object.
class HVTimeListenedObject final : public platform::foundation::Object {
 public:
  // `totalDuration` in seconds.
  HVTimeListenedObject(std::shared_ptr<const platform::media::Entity> entity,
                       double totalDuration) noexcept
      : entity_(std::move(entity)), totalDuration_(totalDuration) {}

  const std::shared_ptr<const platform::media::Entity>& entity() const noexcept { return entity_; }
  // Seconds.
  double totalDuration() const noexcept { return totalDuration_; }

 private:
  std::shared_ptr<const platform::media::Entity> entity_;
  double totalDuration_;
};

}  // namespace hvkit
