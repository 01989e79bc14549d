#pragma once

#include <string>

#include "platform/foundation/Date.h"
#include "platform/media/FileStamp.h"

namespace platform::media {

// A file that the scanner could not read, kept so that it is not tried again until it
// changes, and so that the user can be told why it is missing.
struct ScanFailure {
  std::string path;  // absolute, in the file system's bytes
  FileStamp stamp;
  std::string reason;
  foundation::Date failedAt;

  bool operator==(const ScanFailure&) const = default;
};

}  // namespace platform::media
