#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform::ui {

// An image made only when drawn, at the size it is drawn: a cover that would cost too much
// to decode for every row of a long list. The renderer calls `render` off the main thread
// and keeps results by `key`, so equal keys must render equal pictures. Without a picture
// (`render` missing, or answering nullopt) the placeholder symbol is drawn.
struct DeferredImage {
  using Render = std::function<std::optional<graphics::Image>(graphics::Size points, double scale)>;

  // Names the picture, e.g. "item/1234"; empty never matches a kept result.
  std::string key;
  // Must be callable from any thread, and keep alive what it reads.
  Render render;
  // A symbol name drawn while the picture is missing; empty draws nothing.
  std::string placeholderSymbol;

  // Two deferred images are the same picture when their keys agree.
  bool operator==(const DeferredImage& other) const noexcept { return key == other.key; }
};

}  // namespace platform::ui
