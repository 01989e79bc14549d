#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/media/Playlist.h"

// What HVKit adds to playlists; mediaGrouping, the favourite state and the artwork of a
// playlist are those of MediaCollectionAdditions.h and MediaEntityAdditions.h. All
// functions only read, and may be called from any thread.
namespace hvkit {

// The playlist's identity across launches: its "cloudGlobalID" when not empty, else its
// "persistentID" in decimal ("42").
std::string playlistID(const platform::media::Playlist& playlist);

// Whether the playlist is a playlist folder ("isFolder").
bool shouldDisplayAsFolder(const platform::media::Playlist& playlist);

// The playlist's "dateModified", or nullopt when the library does not know it.
std::optional<platform::foundation::Date> lastModifiedDate(
    const platform::media::Playlist& playlist);

}  // namespace hvkit
