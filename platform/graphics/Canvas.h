#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Appearance.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform::graphics {

// A bitmap being drawn: fill rectangles, draw images into rectangles, then makeImage().
// Coordinates are in points from the top-left corner; the canvas's scale factor turns them
// into pixels, and rectangle edges are rounded to the nearest pixel edge, so rectangles that
// share an edge in points share it in pixels (tiles never overlap or leave a gap).
// Everything is blended source-over: what is drawn covers what is below by its alpha.
// Dynamic colours resolve against the canvas's appearance. A canvas is used by one thread
// at a time; the images it makes are shared freely.
class Canvas {
 public:
  // A transparent canvas of the given pixel size. Throws std::invalid_argument for a negative
  // side or a scale that is not a positive finite number, ImageError::tooLarge beyond
  // Image's limits.
  Canvas(int pixelWidth, int pixelHeight, double scale = 1.0,
         Appearance appearance = Appearance::Light);
  // A transparent canvas of `size` points at `scale` (pixel sides rounded to the nearest
  // whole pixel). Same errors, and std::invalid_argument for a size that is not finite.
  static Canvas ofSize(Size size, double scale, Appearance appearance = Appearance::Light);
  // A canvas that starts with a copy of `image`'s pixels and its scale.
  explicit Canvas(const Image& image, Appearance appearance = Appearance::Light);

  int pixelWidth() const noexcept { return width_; }
  int pixelHeight() const noexcept { return height_; }
  double scale() const noexcept { return scale_; }
  Size size() const noexcept { return {width_ / scale_, height_ / scale_}; }
  Appearance appearance() const noexcept { return appearance_; }

  // Paints `color` over the whole canvas, or over `rect` (clipped to the canvas).
  void fill(const Color& color) noexcept;
  void fill(const Rect& rect, const Color& color) noexcept;
  // Draws `image` scaled to fill `rect` exactly (its aspect ratio is not kept), clipped to
  // the canvas. An empty image or a rectangle without pixels draws nothing. Throws
  // std::bad_alloc when the resampler cannot get memory.
  void draw(const Image& image, const Rect& rect);

  // The pixels drawn so far as an image with the canvas's scale; the canvas stays usable.
  Image makeImage() const;

 private:
  // A rectangle in whole pixels: [x0, x1) × [y0, y1), possibly outside the canvas.
  struct PixelRect {
    double x0, y0, x1, y1;
  };
  PixelRect pixelRect(const Rect& rect) const noexcept;
  void blend(int x, int y, const std::uint8_t* source) noexcept;

  int width_;
  int height_;
  double scale_;
  Appearance appearance_;
  std::vector<std::uint8_t> pixels_;  // BGRA, straight alpha, packed rows
};

}  // namespace platform::graphics
