/*
 * Entities that take no user property refuse every write.
 */
#include "platform/media/Entity.h"

namespace platform::media {

bool Entity::setValue(const foundation::Value&, std::string_view) const {
  return false;
}

}  // namespace platform::media
