/*
 * Runs the state machine that every gesture recognizer shares. Control feeds touches through the
 * deliver methods, which store the location and pass the touch to the subclass hooks. The subclass
 * then moves the state through beginIfAllowed, change, end, cancel or fail. Each move except to
 * Failed calls the registered targets. Failed, Ended and Cancelled then call reset.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/Control.h"

namespace platform::ui {

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled_) return;
  // A gesture under way is cancelled, so its targets hear Cancelled. One still Possible only drops
  // pending work through reset.
  if (isUnderWay()) {
    cancel();
  } else if (state_ == GestureRecognizerState::Possible) {
    reset();
  }
}

GestureRecognizer::Token GestureRecognizer::addTarget(Handler handler) {
  auto registration = std::make_shared<Registration>();
  registration->token = nextToken_++;
  registration->handler = std::move(handler);
  targets_.push_back(std::move(registration));
  return targets_.back()->token;
}

void GestureRecognizer::removeTarget(Token token) {
  auto found = std::ranges::find_if(targets_, [token](const auto& r) { return r->token == token; });
  if (found == targets_.end()) return;
  (*found)->removed = true;
  targets_.erase(found);
}

void GestureRecognizer::setState(GestureRecognizerState state) {
  state_ = state;
  // Failed reaches no target; it only drops pending work.
  if (state == GestureRecognizerState::Failed) {
    reset();
    return;
  }
  // A target may drop the last reference to this recognizer (or its control).
  auto keepAlive = weak_from_this().lock();
  // Targets are copied first, so a handler adding or removing targets cannot disturb the loop.
  // Targets added here are called from the next state change.
  const auto snapshot = targets_;
  for (const auto& target : snapshot) {
    if (target->removed || !target->handler) continue;
    Handler handler = target->handler;
    handler(*this);
  }
  if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
    reset();
  }
}

bool GestureRecognizer::beginIfAllowed(bool discrete) {
  auto control = view_.lock();
  // A missing hook or a detached control counts as a yes; otherwise both must agree.
  const bool allowed = (!shouldBegin_ || shouldBegin_(*this)) &&
                       (!control || control->gestureRecognizerShouldBegin(*this));
  if (!allowed) {
    fail();
    return false;
  }
  // The control lets go of the touch before the targets hear of the gesture.
  if (control && cancelsTouches_) control->cancelTouchesInView();
  // A discrete gesture goes straight to Ended, so its targets hear it once and reset follows.
  setState(discrete ? GestureRecognizerState::Ended : GestureRecognizerState::Began);
  return true;
}

void GestureRecognizer::change() {
  setState(GestureRecognizerState::Changed);
}
void GestureRecognizer::end() {
  setState(GestureRecognizerState::Ended);
}
void GestureRecognizer::cancel() {
  setState(GestureRecognizerState::Cancelled);
}
void GestureRecognizer::fail() {
  setState(GestureRecognizerState::Failed);
}

void GestureRecognizer::deliverBegan(const Touch& touch) {
  if (!enabled_) return;
  // Each new touch restarts from Possible, whatever the last gesture ended in.
  state_ = GestureRecognizerState::Possible;
  location_ = touch.location;
  touchesBegan(touch);
}

void GestureRecognizer::deliverMoved(const Touch& touch) {
  if (!enabled_) return;
  // Moves after Ended, Cancelled or Failed are ignored until the next touch comes down.
  if (state_ != GestureRecognizerState::Possible && !isUnderWay()) return;
  location_ = touch.location;
  touchesMoved(touch);
}

void GestureRecognizer::deliverEnded(const Touch& touch) {
  if (!enabled_) return;
  if (state_ != GestureRecognizerState::Possible && !isUnderWay()) return;
  location_ = touch.location;
  touchesEnded(touch);
}

void GestureRecognizer::deliverCancelled() {
  if (!enabled_) return;
  if (state_ != GestureRecognizerState::Possible && !isUnderWay()) return;
  touchesCancelled();
}

}  // namespace platform::ui
