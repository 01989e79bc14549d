#pragma once

#include <cstdint>
#include <string>

namespace platform::foundation {

// File sizes the way desktop file managers write them, in the user's language: decimal
// units (1 kB = 1000 bytes), whole kilobytes, megabytes to one fraction digit and larger
// units to two. Any thread.
class ByteCountFormatter {
 public:
  // "0 bytes", "1 byte", "999 bytes", "12 kB", "3.2 MB", "1.25 GB". A count that rounds up
  // to 1000 of a unit is written in the next unit ("1 MB", never "1000 kB").
  static std::string fileSize(std::uint64_t bytes);
};

}  // namespace platform::foundation
