#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/media/Artwork.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/SongTags.h"

namespace platform::media {

// The immutable part of a song: what its file says and the identity the library gave it.
// Shared by every Item object made for the song in one library snapshot.
struct ItemData {
  std::uint64_t persistentID = 0;  // 0 for an item outside the library
  // The key of the song's record in the user database: the persistent ID for a library
  // song, the database's own key for an item outside the library; 0 when it has none.
  std::uint64_t userRecordKey = 0;
  std::string path;             // absolute file path; empty for a stream
  std::string assetURL;         // file:// URL of the file, or the stream's URL
  std::string playbackStoreID;  // the URI of an item outside the library, else ""
  SongTags tags;
  MediaType mediaType = MediaType::Music;
  foundation::Date dateAdded;  // reference date when unknown
  std::uint64_t fileSize = 0;
  bool existsInLibrary = true;
  bool isCloudItem = false;                // streamed, not stored on the device
  std::shared_ptr<const Artwork> artwork;  // null when the song surely has no cover

  // Stable hashes of the names (NameKey.h); 0 when the name is empty.
  std::uint64_t albumPersistentID = 0;
  std::uint64_t artistPersistentID = 0;
  std::uint64_t albumArtistPersistentID = 0;
  std::uint64_t composerPersistentID = 0;
  std::uint64_t genrePersistentID = 0;
};

}  // namespace platform::media
