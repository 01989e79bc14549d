#pragma once

#include <QColor>

#include "platform/graphics/Color.h"

namespace orvane::gui {

// A model colour as the window draws it in the light or the dark appearance.
inline QColor toQColor(const platform::graphics::Color& color, bool dark) {
  const auto c = color.components(dark ? platform::graphics::Appearance::Dark
                                       : platform::graphics::Appearance::Light);
  return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                          static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

}  // namespace orvane::gui
