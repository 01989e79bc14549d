/*
 * Reads a playlist's identity, folder flag and modification date from its key values, falling back
 * when a key is absent.
 */
#include "kit/library/MediaPlaylistAdditions.h"

#include <cstdint>

namespace hvkit {

using platform::media::Playlist;

std::string playlistID(const Playlist& playlist) {
  std::string cloudID = playlist.valueForKey("cloudGlobalID").stringValue();
  if (!cloudID.empty()) return cloudID;
  // With neither a cloud ID nor a persistent ID, the result is "0".
  return std::to_string(playlist.valueForKey("persistentID").uint64Or(0));
}

bool shouldDisplayAsFolder(const Playlist& playlist) {
  return playlist.valueForKey("isFolder").boolOr(false);
}

std::optional<platform::foundation::Date> lastModifiedDate(const Playlist& playlist) {
  const auto value = playlist.valueForKey("dateModified");
  if (const auto* date = value.ifDate()) return *date;
  return std::nullopt;
}

}  // namespace hvkit
