#pragma once

#include <memory>

#include "platform/foundation/Defaults.h"
#include "platform/media/SnapshotSource.h"

namespace orvane {

// What the display strings read besides the entity itself: the user's settings (explicit
// marker, release date, downloads only, artist images) and the library, which answers the
// count of playlists in a folder. standard() takes the process's own; tests name theirs.
struct MetadataSources {
  const platform::foundation::Defaults& defaults;
  // May be null (no library open): a folder then counts no playlists.
  std::shared_ptr<const platform::media::SnapshotSource> library;

  // The standard defaults store and the library the program has opened, as of this call.
  static MetadataSources standard() {
    return {platform::foundation::Defaults::standard(),
            platform::media::SnapshotSource::defaultSource()};
  }
};

}  // namespace orvane
