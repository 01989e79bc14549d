#pragma once

#include <string>

#include "platform/media/LibrarySnapshot.h"
#include "platform/media/ScanProgress.h"

namespace orvane {

// A few lines that say what a library holds and what its last scan did, for the command
// line: "1,234 songs, 98 albums, 45 artists, 12 genres, 3 playlists".
std::string librarySummary(const platform::media::LibrarySnapshot& snapshot,
                           const platform::media::ScanReport& report);

}  // namespace orvane
