#pragma once

#include <string>

#include "platform/media/FileStamp.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/SongTags.h"

namespace platform::media {

// One song of the library index: the file, its stamp when it was read, and what it said.
struct StoredSong {
  std::string path;  // absolute, in the file system's bytes
  FileStamp stamp;
  SongTags tags;
  MediaType mediaType = MediaType::Music;

  bool operator==(const StoredSong&) const = default;
};

}  // namespace platform::media
