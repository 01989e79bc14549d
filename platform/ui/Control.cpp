/*
 * Implements a control's action registry and its touch handling. Each renderer call passes the
 * touch first to a copy of the recognizer list. Then, while the control still follows the touch,
 * it goes to the touches… handlers, which highlight, send events and call the tracking hooks. Four
 * flags split the touch between renderer, control, base handlers and hooks.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform::ui {

ControlActionToken Control::addAction(ControlEvents events, Handler handler) {
  auto registration = std::make_shared<Registration>();
  // Tokens start at 1 and rise with each registration, so a removed token is never reused.
  registration->token = nextToken_++;
  registration->events = events;
  registration->handler = std::move(handler);
  registrations_.push_back(registration);
  return registration->token;
}

ControlActionToken Control::addAction(ControlEvents events, std::shared_ptr<Action> action) {
  return addAction(events, [action = std::move(action)](Control&) {
    if (action) action->perform();
  });
}

void Control::removeAction(ControlActionToken token) {
  auto found = std::find_if(registrations_.begin(), registrations_.end(),
                            [token](const auto& entry) { return entry->token == token; });
  if (found == registrations_.end()) return;
  (*found)->removed = true;
  registrations_.erase(found);
}

ControlEvents Control::allControlEvents() const {
  ControlEvents events;
  for (const auto& entry : registrations_)
    events = events | entry->events;
  return events;
}

void Control::sendActions(ControlEvents events) {
  // A handler may drop the last reference to this control, or add and remove handlers.
  std::shared_ptr<View> keepAlive = weak_from_this().lock();
  // Iterates a copy: handlers added during the loop wait for the next event, and removed ones are
  // caught by their flag.
  const auto snapshot = registrations_;
  for (const auto& entry : snapshot) {
    if (entry->removed || !entry->events.intersects(events) || !entry->handler) continue;
    Handler handler = entry->handler;
    handler(*this);
  }
}

ControlState Control::state() const noexcept {
  return {.highlighted = highlighted_, .disabled = !enabled_, .selected = selected_};
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  markChanged();
  stateDidChange();
  // Only the control's part is cancelled; recognizers keep the touch.
  if (!enabled_) cancelTouchesInView();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  markChanged();
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  markChanged();
  stateDidChange();
}

bool Control::pointInside(graphics::Point point) const noexcept {
  const graphics::Rect b = bounds();
  // Half-open: with bounds from x = 0 to x = 100, x = 0 is inside and x = 100 is outside.
  return point.x >= b.minX() && point.x < b.maxX() && point.y >= b.minY() && point.y < b.maxY();
}

Touch Control::makeTouch(Touch::Phase phase, graphics::Point point) {
  Touch touch{.phase = phase,
              .location = point,
              .previousLocation = phase == Touch::Phase::Began ? point : lastLocation_,
              .startLocation = phase == Touch::Phase::Began ? point : startLocation_};
  lastLocation_ = point;
  return touch;
}

void Control::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  if (auto previous = recognizer->view_.lock()) {
    if (previous.get() == this) return;
    previous->removeGestureRecognizer(recognizer);
  }
  recognizer->view_ = std::static_pointer_cast<Control>(weak_from_this().lock());
  recognizers_.push_back(recognizer);
}

void Control::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  auto found = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
  if (found == recognizers_.end()) return;
  recognizer->view_.reset();
  recognizers_.erase(found);
}

void Control::beginTracking(graphics::Point point) {
  if (isHidden()) return;
  // A new finger down while one is under way ends the old touch first.
  if (fingerDown_) cancelTracking();
  std::shared_ptr<View> keepAlive = weak_from_this().lock();
  startLocation_ = point;
  fingerDown_ = true;
  const Touch touch = makeTouch(Touch::Phase::Began, point);
  // Works on a copy of the list, so a recognizer may add or remove recognizers while it is being
  // delivered to.
  for (const auto& recognizer : std::vector(recognizers_))
    recognizer->deliverBegan(touch);
  // A recognizer may have cancelled the touch during delivery; a disabled control lets recognizers
  // see the touch but does not track it itself.
  if (!fingerDown_ || !enabled_) return;
  touchActive_ = true;
  touchesBegan(touch);
}

void Control::continueTracking(graphics::Point point) {
  if (!fingerDown_) return;
  std::shared_ptr<View> keepAlive = weak_from_this().lock();
  const Touch touch = makeTouch(Touch::Phase::Moved, point);
  for (const auto& recognizer : std::vector(recognizers_))
    recognizer->deliverMoved(touch);
  if (touchActive_) touchesMoved(touch);
}

void Control::endTracking(graphics::Point point) {
  if (!fingerDown_) return;
  std::shared_ptr<View> keepAlive = weak_from_this().lock();
  // Cleared before delivery so that recognizers and handlers see the touch as finished and later
  // endTracking calls return early.
  fingerDown_ = false;
  const Touch touch = makeTouch(Touch::Phase::Ended, point);
  for (const auto& recognizer : std::vector(recognizers_))
    recognizer->deliverEnded(touch);
  // A touch that a recognizer took, or that began while the control was disabled, ends here for
  // the control.
  if (!touchActive_) return;
  touchActive_ = false;
  touchesEnded(touch);
  controlTouch_ = false;
  tracking_ = false;
}

void Control::cancelTracking() {
  if (!fingerDown_) return;
  std::shared_ptr<View> keepAlive = weak_from_this().lock();
  fingerDown_ = false;
  for (const auto& recognizer : std::vector(recognizers_))
    recognizer->deliverCancelled();
  // Recognizers are cancelled above; this ends the control's part and returns at once if the
  // control was not following the touch.
  cancelTouchesInView();
}

void Control::cancelTouchesInView() {
  if (!touchActive_) return;
  std::shared_ptr<View> keepAlive = weak_from_this().lock();
  // Cleared first so that a handler of the cancel cannot cancel again.
  touchActive_ = false;
  touchesCancelled(makeTouch(Touch::Phase::Cancelled, lastLocation_));
  controlTouch_ = false;
  tracking_ = false;
}

void Control::touchesBegan(const Touch& touch) {
  controlTouch_ = true;
  tracking_ = true;
  // The highlight follows whether the finger is inside, so a press that starts outside the bounds
  // is not highlighted.
  touchInside_ = pointInside(touch.location);
  setHighlighted(touchInside_);
  sendActions(ControlEvent::TouchDown);
  // A TouchDown handler may have cancelled the touch; the hook is asked only if it did not.
  if (controlTouch_ && !beginTrackingWithTouch(touch)) tracking_ = false;
}

void Control::touchesMoved(const Touch& touch) {
  if (!controlTouch_) return;
  const bool wasInside = touchInside_;
  touchInside_ = pointInside(touch.location);
  setHighlighted(touchInside_);
  if (touchInside_) {
    if (!wasInside) sendActions(ControlEvent::TouchDragEnter);
    sendActions(ControlEvent::TouchDragInside);
  } else {
    if (wasInside) sendActions(ControlEvent::TouchDragExit);
    sendActions(ControlEvent::TouchDragOutside);
  }
  // A handler above may have cancelled the touch.
  if (controlTouch_ && tracking_ && !continueTrackingWithTouch(touch)) tracking_ = false;
}

void Control::touchesEnded(const Touch& touch) {
  if (!controlTouch_) return;
  controlTouch_ = false;
  // Inside is measured again at the finger-up point, and it decides between TouchUpInside, through
  // didTouchUpInside, and TouchUpOutside.
  touchInside_ = pointInside(touch.location);
  endTrackingWithTouch(touch);
  tracking_ = false;
  setHighlighted(false);
  if (touchInside_) {
    didTouchUpInside();
  } else {
    sendActions(ControlEvent::TouchUpOutside);
  }
}

void Control::touchesCancelled(const Touch& /*touch*/) {
  if (!controlTouch_) return;
  controlTouch_ = false;
  cancelTrackingWithEvent();
  setHighlighted(false);
  sendActions(ControlEvent::TouchCancel);
}

}  // namespace platform::ui
