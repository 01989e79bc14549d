#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

class Control;

// Where a gesture recognizer stands. A discrete gesture (a tap) goes from Possible straight
// to Ended (recognised) or Failed; a continuous one (long press, pan) goes Began, Changed…,
// then Ended or Cancelled. The state returns to Possible when the next touch comes down.
enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Turns the touches of the control it is attached to (Control::addGestureRecognizer) into
// a gesture, and calls its targets on each state change past Possible (for a tap, once,
// when recognised). Before it begins (or, for a tap, is recognised) it asks its
// shouldBegin hook and the control's gestureRecognizerShouldBegin; a no fails it.
// Recognizers see the touches before the control; one that begins with
// cancelsTouchesInView (the default) cancels the control's tracking of that touch, so a
// held button sends no touch-up-inside. Targets run in registration order; a target is
// held weakly. Main thread only; the long press needs a main run loop for its timer.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  enum class Kind { Tap, LongPress, Pan };
  using Handler = std::function<void(GestureRecognizer&)>;
  using Token = std::uint64_t;

  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  virtual Kind kind() const noexcept = 0;
  GestureRecognizerState state() const noexcept { return state_; }

  // A disabled recognizer ignores touches; disabling one under way cancels it.
  bool isEnabled() const noexcept { return enabled_; }
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const noexcept { return cancelsTouches_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }

  // The control it is attached to, or null.
  std::shared_ptr<Control> view() const noexcept { return view_.lock(); }
  // The finger's last location, in the control's coordinates.
  graphics::Point locationInView() const noexcept { return location_; }

  Token addTarget(Handler handler);
  template <class Target>
  Token addTarget(const std::shared_ptr<Target>& target,
                  void (Target::*method)(GestureRecognizer&)) {
    std::weak_ptr<Target> weak = target;
    return addTarget([weak, method](GestureRecognizer& recognizer) {
      if (auto strong = weak.lock()) ((*strong).*method)(recognizer);
    });
  }
  void removeTarget(Token token);

  // Asked before the gesture begins; false fails it.
  void setShouldBegin(std::function<bool(GestureRecognizer&)> shouldBegin) {
    shouldBegin_ = std::move(shouldBegin);
  }

 protected:
  GestureRecognizer() = default;

  // Touches of the attached control (Control forwards its tracking calls).
  virtual void touchesBegan(const Touch& touch) = 0;
  virtual void touchesMoved(const Touch& touch) = 0;
  virtual void touchesEnded(const Touch& touch) = 0;
  virtual void touchesCancelled() = 0;
  // The recognizer went back to Possible, or was disabled: drop any pending work.
  virtual void reset() {}

  // State moves for subclasses; each tells the targets.
  // Begins (continuous) or recognises (discrete) if allowed; false when it failed instead.
  bool beginIfAllowed(bool discrete);
  void change();
  void end();
  void cancel();
  void fail();

  bool isUnderWay() const noexcept {
    return state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed;
  }
  void setLocation(graphics::Point location) noexcept { location_ = location; }

 private:
  friend class Control;
  struct Registration {
    Token token = 0;
    Handler handler;
    bool removed = false;
  };

  void deliverBegan(const Touch& touch);
  void deliverMoved(const Touch& touch);
  void deliverEnded(const Touch& touch);
  void deliverCancelled();
  void setState(GestureRecognizerState state);

  GestureRecognizerState state_ = GestureRecognizerState::Possible;
  bool enabled_ = true;
  bool cancelsTouches_ = true;
  std::weak_ptr<Control> view_;
  graphics::Point location_;
  std::function<bool(GestureRecognizer&)> shouldBegin_;
  std::vector<std::shared_ptr<Registration>> targets_;
  Token nextToken_ = 1;
};

}  // namespace platform::ui
