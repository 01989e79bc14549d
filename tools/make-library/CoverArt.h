#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tools/make-library/LibraryDescription.h"

namespace orvane::tools {

// Square PNG covers of one colour with a lighter band across the middle. Each colour is
// encoded once and reused while it stays in the cache, so an album's songs cost one encoding.
// Not thread-safe.
class CoverArt {
 public:
  static constexpr int kSide = 300;  // pixels
  static constexpr std::string_view kMimeType = "image/png";

  // The PNG bytes of the cover of `color`, valid until the next call.
  // Throws platform::graphics::ImageError when encoding fails.
  const std::string& png(CoverColor color);

 private:
  static constexpr std::size_t kCacheLimit = 256;

  std::map<std::uint32_t, std::string> cache_;
};

}  // namespace orvane::tools
