#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/RandomSource.h"

namespace platform::foundation {

// A random (version 4) UUID in upper-case hex, 8-4-4-4-12: "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
// From the system's entropy; callable from any thread.
std::string makeUUIDString();
// The same from `random`, so that tests can fix it. Uses the source from one thread at a time.
std::string makeUUIDString(RandomSource& random);

// True for a UUID written 8-4-4-4-12 in hex digits of either case (any version).
bool isUUIDString(std::string_view text) noexcept;

}  // namespace platform::foundation
