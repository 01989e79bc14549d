/*
 * Derives the identities under which collections and playlists are pinned, and tells whether a
 * playlist is user-made, by reading keys from the library entities.
 */
#include "app/model/CollectionAdditions.h"

#include "kit/library/MediaPlaylistAdditions.h"

namespace orvane {

using platform::media::Collection;
using platform::media::Entity;
using platform::media::Playlist;

std::string pinnableID(const Collection& collection) {
  if (collection.kind() == Entity::Kind::Playlist) {
    // A Collection whose kind is Playlist uses the playlist overload, so it gets the same pin ID
    // either way.
    return pinnableID(static_cast<const Playlist&>(collection));
  }
  std::string cloudID =
      collection.valueForKeyPath("multiverseIdentifier.cloudUniversalLibraryId").stringValue();
  if (!cloudID.empty()) return cloudID;
  // With no persistent ID either, the pin ID is "0".
  return std::to_string(collection.valueForKey("persistentID").uint64Or(0));
}

std::string pinnableID(const Playlist& playlist) {
  return hvkit::playlistID(playlist);
}

bool isEditable(const Playlist& playlist) {
  return playlist.valueForKey("cloudGlobalID").stringValue().starts_with("pl.u");
}

}  // namespace orvane
