#pragma once

#include <memory>

#include "platform/graphics/Geometry.h"

namespace platform::ui {

class ContextMenuConfiguration;
class ContextMenuInteraction;

// Supplies what a long press on a view shows.
class ContextMenuInteractionDelegate {
 public:
  virtual ~ContextMenuInteractionDelegate() = default;
  // The configuration for a press at `location` (in the view's coordinates); null shows no
  // menu.
  virtual std::shared_ptr<ContextMenuConfiguration> contextMenuInteractionConfigurationForMenu(
      ContextMenuInteraction& interaction, graphics::Point location) = 0;
};

}  // namespace platform::ui
