#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform::graphics {

// The main display's scale factor (pixels per point): 2 until the renderer sets another.
// Any thread.
double displayScaleFactor() noexcept;
// Sets the factor used by resizeImage. Throws std::invalid_argument unless `scale` is a
// positive finite number. Any thread.
void setDisplayScaleFactor(double scale);

// A new opaque image of `size` points at `scale` (displayScaleFactor() when omitted): its
// pixel sides are the point sides times the scale, rounded to whole pixels, and `image` is
// stretched to fill it from (0, 0). Transparent parts of the source show black, and every
// pixel's alpha is 255. An empty source gives an opaque black image. Throws
// std::invalid_argument for a negative or non-finite size or a bad scale, ImageError::tooLarge
// beyond Image's limits. Any thread.
Image resizeImage(const Image& image, Size size);
Image resizeImage(const Image& image, Size size, double scale);

}  // namespace platform::graphics
