#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/media/TagReader.h"

namespace platform::media {

// Whether the file's extension names a format the parser reads (any case).
bool handlesExtension(const std::filesystem::path& path);

// The reading itself, with TagLib, on whatever thread calls it (TagReader runs it on
// its reader thread). The file is opened read-only and never written.
TagReadResult parseTagFile(const std::filesystem::path& path, const ReadLimits& limits);

// The embedded front cover's bytes (see TagReader::readEmbeddedCover).
std::optional<std::vector<std::uint8_t>> parseEmbeddedCover(const std::filesystem::path& path,
                                                            const ReadLimits& limits);

}  // namespace platform::media
