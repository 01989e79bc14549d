#pragma once

#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// The concrete gestures. Movement limits are in points from where the finger came down.

// A single tap: the finger lifts inside the control's bounds without having moved more
// than `allowableMovement`. Discrete: its targets hear Ended once.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  Kind kind() const noexcept override { return Kind::Tap; }
  double allowableMovement = 10.0;

 protected:
  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled() override;
};

// A press held for `minimumPressDuration` seconds (on the main run loop's clock) without
// moving more than `allowableMovement`: Began when the time is up, Changed on each move
// after that, Ended when the finger lifts, Cancelled when the touch is cancelled. Lifting
// or moving too far earlier fails it.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  Kind kind() const noexcept override { return Kind::LongPress; }
  double minimumPressDuration = 0.5;
  double allowableMovement = 10.0;

 protected:
  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled() override;
  void reset() override;

 private:
  std::shared_ptr<foundation::Timer> timer_;
  Touch start_;
};

// A drag: Began once the finger has moved more than `minimumDistance`, Changed on each
// move after, Ended on lift. translation() is the finger's offset from where it came down.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  Kind kind() const noexcept override { return Kind::Pan; }
  double minimumDistance = 10.0;
  graphics::Point translation() const noexcept;

 protected:
  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled() override;

 private:
  graphics::Point start_;
};

}  // namespace platform::ui
