#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::foundation {

// Reading properties by name, with the same strings that predicates and key paths use
// ("title", "albumPersistentID"). Library entities implement it.
class KeyValueReading {
 public:
  virtual ~KeyValueReading() = default;

  // The value of `key`, or an absent value for a key the object does not know or that
  // has no value. Safe to call from any thread when the object is immutable.
  virtual Value valueForKey(std::string_view key) const = 0;

  // A dotted key path ("multiverseIdentifier.cloudUniversalLibraryId"). Objects answer
  // the paths they know as a whole; by default a path is read as a single key.
  virtual Value valueForKeyPath(std::string_view keyPath) const { return valueForKey(keyPath); }
};

}  // namespace platform::foundation
