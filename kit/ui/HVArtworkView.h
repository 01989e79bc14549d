#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace hvkit {

// An image view for artwork, with the uniform scale that grid cells shrink it by while
// pressed. An empty image draws nothing. Setting the scale inside Animation::animate is
// recorded as a "transform" change. Main thread only.
class HVArtworkView : public platform::ui::View {
 public:
  HVArtworkView() = default;

  const platform::graphics::Image& image() const noexcept { return image_; }
  void setImage(platform::graphics::Image image);

  // 1 draws at the frame's size; 0.92 draws 92% as large around the centre. Values that are
  // not finite or not positive are ignored.
  double scale() const noexcept { return scale_; }
  void setScale(double scale);

 private:
  platform::graphics::Image image_;
  double scale_ = 1.0;
};

}  // namespace hvkit
