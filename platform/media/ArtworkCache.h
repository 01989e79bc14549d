#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/graphics/Image.h"

namespace platform::media {

// Scaled covers kept under the cache folder as PNG files, keyed by the content of the
// original picture (so songs sharing a cover share its scaled copies) and by pixel size.
// Also remembers which picture a source (a file at a given stamp) holds, so that the
// best kept copy can be found without reading the source. Callable from any thread;
// members take `mutex_`. A damaged or unwritable cache only costs speed: it is logged and
// the covers are decoded again.
class ArtworkCache {
 public:
  explicit ArtworkCache(std::filesystem::path folder);

  // The kept copy of `content` at `pixels` (its longer side), or nullopt.
  std::optional<graphics::Image> load(std::uint64_t content, int pixels);
  // The largest kept copy of `content`, or nullopt.
  std::optional<graphics::Image> largest(std::uint64_t content);
  void store(std::uint64_t content, int pixels, const graphics::Image& image);

  std::optional<std::uint64_t> contentOf(std::uint64_t source);
  void rememberContent(std::uint64_t source, std::uint64_t content);

 private:
  void lockedLoadIndex(const std::unique_lock<std::mutex>& lock);
  std::filesystem::path fileFor(std::uint64_t content, int pixels) const;

  const std::filesystem::path folder_;
  std::mutex mutex_;
  bool indexLoaded_ = false;                                  // guarded by mutex_
  std::set<std::pair<std::uint64_t, int>> kept_;              // guarded by mutex_
  std::unordered_map<std::uint64_t, std::uint64_t> sources_;  // guarded by mutex_
};

}  // namespace platform::media
