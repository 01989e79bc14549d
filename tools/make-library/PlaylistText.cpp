/*
 * Builds the playlist text in one string, walking the entries in their given order.
 */
#include "tools/make-library/PlaylistText.h"

namespace orvane::tools {

std::string renderM3u8(const PlaylistDescription& playlist) {
  std::string text = "#EXTM3U\n";
  for (const auto& entry : playlist.entries) {
    if (entry.title || entry.seconds) {
      // A title with no length gives "#EXTINF:-1,Title"; a length with no title leaves nothing
      // after the comma.
      text += "#EXTINF:" + std::to_string(entry.seconds.value_or(-1)) + "," +
              entry.title.value_or("") + "\n";
    }
    text += entry.location + "\n";
  }
  return text;
}

}  // namespace orvane::tools
