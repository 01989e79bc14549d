#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::media {

// One entry of a playlist file, in file order.
struct StoredPlaylistEntry {
  std::string location;              // an absolute file path, or an http(s) URL
  std::optional<std::string> title;  // from #EXTINF, when given

  bool operator==(const StoredPlaylistEntry&) const = default;
};

// A playlist imported from a file in the music folder, or a folder of such playlists.
struct StoredPlaylist {
  std::uint64_t id = 0;    // the playlist's persistent ID
  std::string filePath;    // the playlist file, or the folder itself for a folder
  std::string name;        // as shown
  std::string parentPath;  // the folder playlist that holds it; empty at the top
  bool isFolder = false;
  std::vector<StoredPlaylistEntry> entries;  // empty for a folder

  bool operator==(const StoredPlaylist&) const = default;
};

}  // namespace platform::media
