#pragma once

#include <memory>

namespace platform::media {

class LibrarySnapshot;

// Whatever gives queries the library's current state: the media library, or a fixed
// snapshot in tests.
class SnapshotSource {
 public:
  virtual ~SnapshotSource() = default;
  // Never null. Safe to call from any thread.
  virtual std::shared_ptr<const LibrarySnapshot> snapshot() const = 0;

  // The library that queries use when none is named: set once the program (or a test) has
  // opened one; null before. Any thread.
  static std::shared_ptr<const SnapshotSource> defaultSource();
  static void setDefaultSource(std::shared_ptr<const SnapshotSource> source);
};

}  // namespace platform::media
