/*
 * Implements tap, long press and pan on top of GestureRecognizer's touch hooks, measuring
 * straight-line movement from where the finger came down. The tap decides only at lift. The long
 * press begins when a one-shot timer started at touch-down fires. The pan begins once movement
 * passes minimumDistance. Once a long press or pan is under way, moves report Changed and lift or
 * cancel report Ended or Cancelled; before that, lift or cancel fails it.
 */
#include "platform/ui/GestureRecognizers.h"

#include <cmath>

#include "platform/ui/Control.h"

namespace platform::ui {

namespace {
double distance(graphics::Point a, graphics::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

// --- Tap

void TapGestureRecognizer::touchesBegan(const Touch& /*touch*/) {}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
  // With allowableMovement 10, a move from (0,0) to (6,8) is exactly 10 and does not fail; (6,9)
  // does.
  if (distance(touch.location, touch.startLocation) > allowableMovement) fail();
}

void TapGestureRecognizer::touchesEnded(const Touch& touch) {
  auto control = view();
  // A recognizer with no control counts every lift as inside.
  const bool inside = !control || control->pointInside(touch.location);
  if (!inside || distance(touch.location, touch.startLocation) > allowableMovement) {
    fail();
    return;
  }
  beginIfAllowed(true);
}

void TapGestureRecognizer::touchesCancelled() {
  fail();
}

// --- Long press

void LongPressGestureRecognizer::touchesBegan(const Touch& touch) {
  start_ = touch;
  // The timer holds only a weak reference, so it neither keeps the recognizer alive nor touches it
  // once it is gone.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = foundation::Timer::scheduled(minimumPressDuration, false, [weak](foundation::Timer&) {
    auto self = weak.lock();
    // Does nothing unless the gesture is still Possible.
    if (!self || self->state() != GestureRecognizerState::Possible) return;
    // The timer is dropped before beginning, so a later reset has no pending timer to invalidate.
    static_cast<LongPressGestureRecognizer&>(*self).timer_.reset();
    static_cast<LongPressGestureRecognizer&>(*self).beginIfAllowed(false);
  });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch) {
  if (isUnderWay()) {
    change();
  } else if (distance(touch.location, start_.location) > allowableMovement) {
    fail();
  }
}

void LongPressGestureRecognizer::touchesEnded(const Touch& /*touch*/) {
  if (isUnderWay()) {
    end();
  } else {
    fail();
  }
}

void LongPressGestureRecognizer::touchesCancelled() {
  if (isUnderWay()) {
    cancel();
  } else {
    fail();
  }
}

void LongPressGestureRecognizer::reset() {
  // Invalidation keeps a pending timer from beginning a gesture after a fail, end or cancel.
  if (timer_) timer_->invalidate();
  timer_.reset();
}

// --- Pan

graphics::Point PanGestureRecognizer::translation() const noexcept {
  const graphics::Point now = locationInView();
  // The finger came down at (10,10) and is now at (25,4): the translation is (15,−6). deliverMoved
  // stores the location before calling touchesMoved, so Changed handlers see the current offset.
  return {now.x - start_.x, now.y - start_.y};
}

void PanGestureRecognizer::touchesBegan(const Touch& touch) {
  start_ = touch.location;
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
  if (isUnderWay()) {
    change();
  } else if (distance(touch.location, start_) > minimumDistance) {
    beginIfAllowed(false);
  }
}

void PanGestureRecognizer::touchesEnded(const Touch& /*touch*/) {
  if (isUnderWay()) {
    end();
  } else {
    fail();
  }
}

void PanGestureRecognizer::touchesCancelled() {
  if (isUnderWay()) {
    cancel();
  } else {
    fail();
  }
}

}  // namespace platform::ui
