#pragma once

#include <string>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// The bytes of a damaged file as described. Deterministic: the random bytes of a Garbage file
// come from its path.
std::string damagedFileBytes(const DamagedFileDescription& damaged);

}  // namespace orvane::tools
