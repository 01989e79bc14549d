#pragma once

#include <cstdint>

#include "platform/ui/CollectionDifference.h"

namespace platform::ui {

// One change of a collection view's content, numbered in order from 1. A renderer that
// finds it has missed a number reloads everything.
struct CollectionViewUpdate {
  enum class Kind {
    // Animate the difference.
    Animated,
    // Apply the difference at once.
    Immediate,
    // Forget every cell and ask the data source again; no difference is computed.
    ReloadData,
  };

  std::uint64_t number = 0;
  Kind kind = Kind::ReloadData;
  CollectionDifference difference;
};

}  // namespace platform::ui
