#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// Reads and checks element `index` of a description's "songs" list. Throws DescriptionError
// naming the entry.
SongDescription readSongEntry(const nlohmann::json& entry, std::size_t index);

// The folder image names a cover may be written as.
bool isFolderCoverFileName(std::string_view name) noexcept;

}  // namespace orvane::tools
