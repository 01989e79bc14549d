/*
 * Keeps the process-wide default snapshot source in one shared pointer, which both accessors read
 * or replace under the same mutex.
 */
#include "platform/media/SnapshotSource.h"

#include <mutex>

namespace platform::media {
namespace {

std::mutex defaultMutex;
std::shared_ptr<const SnapshotSource> defaultLibrary;  // guarded by defaultMutex

}  // namespace

std::shared_ptr<const SnapshotSource> SnapshotSource::defaultSource() {
  std::lock_guard lock(defaultMutex);
  return defaultLibrary;
}

void SnapshotSource::setDefaultSource(std::shared_ptr<const SnapshotSource> source) {
  std::lock_guard lock(defaultMutex);
  defaultLibrary = std::move(source);
}

}  // namespace platform::media
