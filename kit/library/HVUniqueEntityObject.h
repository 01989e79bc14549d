#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/media/Entity.h"

namespace hvkit {

// One appearance of an entity in a list, with an identity of its own, so that the same
// entity may stand twice in one list snapshot. Two wrappers are the same only when they are
// the same object: compare their addresses, never their entities. Immutable; share it
// through std::shared_ptr between threads.
class HVUniqueEntityObject final : public platform::foundation::Object {
 public:
  // Gives the wrapper a fresh random UUID ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").
  explicit HVUniqueEntityObject(std::shared_ptr<const platform::media::Entity> entity);

  const std::string& uuid() const noexcept { return uuid_; }
  const std::shared_ptr<const platform::media::Entity>& entity() const noexcept { return entity_; }

 private:
  std::string uuid_;
  std::shared_ptr<const platform::media::Entity> entity_;
};

}  // namespace hvkit
