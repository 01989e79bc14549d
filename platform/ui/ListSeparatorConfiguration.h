#pragma once

#include <optional>

#include "platform/graphics/Color.h"

namespace platform::ui {

// The lines above and below one list row.
struct ListSeparatorConfiguration {
  enum class Visibility { Automatic, Visible, Hidden };

  Visibility topSeparatorVisibility = Visibility::Automatic;
  Visibility bottomSeparatorVisibility = Visibility::Automatic;
  std::optional<graphics::Color> color;

  bool operator==(const ListSeparatorConfiguration&) const = default;
};

}  // namespace platform::ui
