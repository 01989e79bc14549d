#pragma once

#include <optional>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform::media {

// A song's cover: the embedded picture or the cover image beside the file. Decoded on
// demand; safe to use from any thread.
class Artwork {
 public:
  virtual ~Artwork() = default;

  // The cover scaled to fit `size` points (pixels = points x scale), or nullopt when the
  // picture cannot be read or decoded.
  virtual std::optional<graphics::Image> imageWithSize(graphics::Size size,
                                                       double scale = 2.0) const = 0;
  // The best cover already scaled and kept on disk, without decoding anything new; nullopt
  // when none is kept yet.
  virtual std::optional<graphics::Image> bestImageFromDisk() const = 0;
};

}  // namespace platform::media
