#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Date.h"

namespace platform::media {

// A library song's identity, kept by its path for as long as the path exists.
struct SongIdentity {
  std::uint64_t persistentID = 0;  // random, never 0
  foundation::Date dateAdded;

  bool operator==(const SongIdentity&) const = default;
};

// A path that needs an identity, with the date added to give it if it has none yet.
struct IdentityRequest {
  std::string path;  // absolute, in the file system's bytes
  foundation::Date dateAdded;
};

}  // namespace platform::media
