#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tools/make-library/LibrarySink.h"

namespace orvane::tools {

struct GeneratorOptions {
  std::size_t songCount = 0;
  std::uint64_t seed = 1;
  // When set, WAV songs are synthesised melodies this long instead of one-second templates.
  std::optional<double> wavSeconds;
};

// Makes up a varied library and hands it to `sink`: exactly `songCount` songs album by album
// (multi-disc albums, compilations, classical works with groupings, podcasts, audiobooks,
// non-Latin names, sort names, lyrics, covers of distinct colours embedded or as folder
// images), then a few M3U8 playlists (one folder of them, one missing entry, one stream) and
// four damaged files. The same options always give the same entries in the same order.
// Exceptions from the sink pass through.
void generateLibrary(const GeneratorOptions& options, LibrarySink& sink);

}  // namespace orvane::tools
