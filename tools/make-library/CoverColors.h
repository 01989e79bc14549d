#pragma once

#include <cstddef>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// The cover colour of the `index`th generated album: fairly saturated, and different from the
// colours of nearby indexes, so that neighbouring albums are told apart at a glance.
CoverColor distinctCoverColor(std::size_t index) noexcept;

}  // namespace orvane::tools
