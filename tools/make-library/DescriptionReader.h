#pragma once

#include <string_view>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// Reads a library description (its format is in tools/make-library/README.md) and checks it
// whole, including paths that two entries share, before anything is written.
// Throws DescriptionError, whose message names the first bad entry.
LibraryDescription readLibraryDescription(std::string_view json);

}  // namespace orvane::tools
