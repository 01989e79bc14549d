#pragma once

#include <string>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// The UTF-8 text of an extended M3U playlist: "#EXTM3U", then for each entry an
// "#EXTINF:<seconds>,<title>" line when it has a title or length (seconds -1 when unknown),
// and its location. Lines end in "\n".
std::string renderM3u8(const PlaylistDescription& playlist);

}  // namespace orvane::tools
