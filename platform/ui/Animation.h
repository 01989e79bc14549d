#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class View;

// The pace of an animation. Values as the system stores them.
enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// One view field that an animation moves to its new value.
struct AnimatedChange {
  std::weak_ptr<View> view;
  std::string property;  // "frame", "alpha", "hidden", "backgroundColor", …
};

struct AnimationRecord {
  double duration = 0.0;  // seconds
  double delay = 0.0;     // seconds
  AnimationCurve curve = AnimationCurve::EaseInOut;
  std::vector<AnimatedChange> changes;  // in the order the fields were set
};

// Animations are recorded, not run: the model takes the target state at once, and the
// renderer reads the records to move from the old state to it over the duration.
// Main thread only.
class Animation {
 public:
  using Changes = std::function<void()>;
  using Completion = std::function<void(bool finished)>;

  Animation() = delete;

  // Runs `changes` now and records every view field they set, with the timing. The
  // completion runs with true once delay + duration seconds have passed on the main run
  // loop (at once when no main loop is installed). Nested calls make records of their own.
  static void animate(double duration, double delay, AnimationCurve curve, Changes changes,
                      Completion completion = {});
  static void animate(double duration, Changes changes, Completion completion = {});
  // Runs `changes` now without recording them, also inside an animation block.
  static void performWithoutAnimation(const Changes& changes);

  // Called by views when a field changes; recorded when an animation block is running.
  static void noteChange(View& view, std::string_view property);

  // The records made so far, oldest first (at most the last 256 are kept).
  static const std::vector<AnimationRecord>& recorded();
  // Hands over the records and forgets them (the renderer's way to consume them).
  static std::vector<AnimationRecord> takeRecorded();
};

}  // namespace platform::ui
