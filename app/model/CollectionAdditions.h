#pragma once

#include <string>

#include "platform/media/Collection.h"
#include "platform/media/Playlist.h"

// What the application adds to collections and playlists. All functions only read, and
// may be called from any thread.
namespace orvane {

// The identity under which a collection is pinned, stable across launches: its
// "multiverseIdentifier.cloudUniversalLibraryId" when not empty, else its "persistentID" in
// decimal. A playlist (also when seen as a Collection) is pinned by its playlistID.
std::string pinnableID(const platform::media::Collection& collection);
std::string pinnableID(const platform::media::Playlist& playlist);

// Whether the user may change the playlist: one made in the program, whose "cloudGlobalID"
// begins with "pl.u".
bool isEditable(const platform::media::Playlist& playlist);

}  // namespace orvane
