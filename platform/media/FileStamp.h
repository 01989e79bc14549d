#pragma once

#include <cstdint>

namespace platform::media {

// What tells a file apart from its earlier self without reading it: an unchanged stamp
// means the file need not be read again.
struct FileStamp {
  std::uint64_t size = 0;                // bytes
  std::int64_t modifiedNanoseconds = 0;  // modification time, nanoseconds since 1970 UTC

  bool operator==(const FileStamp&) const = default;
};

}  // namespace platform::media
