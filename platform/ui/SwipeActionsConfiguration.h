#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/SwipeAction.h"

namespace platform::ui {

// The buttons on one side of a swiped row, outermost first.
struct SwipeActionsConfiguration {
  std::vector<std::shared_ptr<SwipeAction>> actions;
  // A full swipe runs the first action.
  bool performsFirstActionWithFullSwipe = true;

  explicit SwipeActionsConfiguration(std::vector<std::shared_ptr<SwipeAction>> list = {})
      : actions(std::move(list)) {}
};

}  // namespace platform::ui
