/*
 * Builds each wrapper around the given entity and gives it a fresh UUID string from the platform.
 */
#include "kit/library/HVUniqueEntityObject.h"

#include "platform/foundation/UUID.h"

namespace hvkit {

HVUniqueEntityObject::HVUniqueEntityObject(std::shared_ptr<const platform::media::Entity> entity)
    : uuid_(platform::foundation::makeUUIDString()), entity_(std::move(entity)) {}

}  // namespace hvkit
