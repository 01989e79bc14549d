#pragma once

#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"

namespace hvkit {

// The image `name` of `bundle`: its file "images/<name>.png", decoded once and kept for
// the rest of the process, at scale 2 (a 256-pixel image is 128 points wide). An image
// that is missing or cannot be decoded gives an empty image and one log line naming it.
// Any thread.
platform::graphics::Image imageNamed(std::string_view name,
                                     const platform::foundation::Bundle& bundle);

}  // namespace hvkit
