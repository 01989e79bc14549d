#pragma once

#include <memory>

#include "platform/foundation/Defaults.h"
#include "platform/media/Query.h"
#include "platform/media/SnapshotSource.h"

namespace orvane {

// The standard song query that every browse, search and playback path starts from: songs
// whose "mediaType" is music (1), and, when the boolean setting "ShowDownloadsOnly" is on,
// only those whose "isCloudItem" is false. A setting that is absent or not a boolean reads
// as off. Runs on the library the program has opened; before one is open the query answers
// nothing. Any thread.
platform::media::Query configuredMediaQuery();
// The same with the settings and library given, for callers that hold their own.
platform::media::Query configuredMediaQuery(
    const platform::foundation::Defaults& defaults,
    std::shared_ptr<const platform::media::SnapshotSource> library);

}  // namespace orvane
