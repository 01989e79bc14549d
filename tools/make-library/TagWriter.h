#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// A front cover to embed.
struct EmbeddedPicture {
  std::string_view mimeType;  // "image/png"
  std::string_view bytes;
  int width = 0, height = 0;  // pixels
};

// TagLib could not read an audio template or save the tags into it.
class TaggingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of `untagged` (an audio file of `song.format` whose own tags are dropped) with the
// song's tags, and `cover` when given, written in the format's standard places (listed in
// tools/make-library/README.md). Works in memory; throws TaggingError.
std::string tagAudioFile(const SongDescription& song, std::string_view untagged,
                         const EmbeddedPicture* cover);

}  // namespace orvane::tools
