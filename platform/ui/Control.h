#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/Action.h"
#include "platform/ui/ControlEvent.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace platform::ui {

// The states a control is drawn in; several can hold at once.
struct ControlState {
  bool highlighted = false;
  bool disabled = false;
  bool selected = false;

  bool operator==(const ControlState&) const noexcept = default;
};

// Identifies one action registration on a control; 0 is never handed out.
using ControlActionToken = std::uint64_t;

// A view that turns touches into control events (touch down, drag inside/outside, touch up
// inside, value changed…) and sends them to the actions registered for them.
//
// Registrations: addAction/addTarget register a handler for a set of events and return a
// token that removeAction takes. Handlers for one event run in registration order; one
// added while an event is being sent first hears the next event, one removed meanwhile is
// not called any more. A target is held weakly, so a screen that owns its buttons can be
// their target without a cycle; a closure that captures its owner strongly makes one.
//
// Touch tracking, the renderer's calls (points in the control's own coordinates):
//   beginTracking(p)    finger down. Ignored when hidden, and by the control (not its
//                       recognizers) when disabled. Highlights when the point is inside,
//                       sends TouchDown, then beginTrackingWithTouch decides whether moves
//                       are reported to continueTrackingWithTouch.
//   continueTracking(p) finger moved. Inside the bounds the control is highlighted and sends
//                       TouchDragInside (after TouchDragEnter when it comes back in);
//                       outside it is not highlighted and sends TouchDragOutside (after
//                       TouchDragExit when it leaves).
//   endTracking(p)      finger up: endTrackingWithTouch, the highlight goes, then
//                       TouchUpInside or TouchUpOutside by where the finger is.
//   cancelTracking()    the touch is taken away (by the system, or by the control itself):
//                       cancelTrackingWithEvent, the highlight goes, TouchCancel; gesture
//                       recognizers are cancelled too. Later continue/end calls of the
//                       same touch are ignored.
// Touches reach the attached gesture recognizers first (also on a disabled control); a
// recognizer that takes the touch cancels only the control's tracking, and keeps getting
// the rest of the touch.
// Subclasses change what a touch does by overriding the touches… handlers (not calling the
// base keeps the control from tracking at all) or the …Tracking… hooks.
//
// Change tracking: state changes raise View::revision(). Main thread only.
class Control : public View {
 public:
  using Handler = std::function<void(Control& sender)>;

  Control() = default;
  explicit Control(graphics::Rect frame) : View(frame) {}

  // --- Actions
  ControlActionToken addAction(ControlEvents events, Handler handler);
  // Performs `action` (see Action::perform) on each of the events.
  ControlActionToken addAction(ControlEvents events, std::shared_ptr<Action> action);
  // Calls (target.*method)(sender) while the target lives; afterwards the registration is
  // skipped.
  template <class Target>
  ControlActionToken addTarget(const std::shared_ptr<Target>& target,
                               void (Target::*method)(Control&), ControlEvents events) {
    std::weak_ptr<Target> weak = target;
    return addAction(events, [weak, method](Control& sender) {
      if (auto strong = weak.lock()) ((*strong).*method)(sender);
    });
  }
  // Unknown tokens are ignored.
  void removeAction(ControlActionToken token);
  // The events some registration listens to.
  ControlEvents allControlEvents() const;
  // Runs the handlers registered for any of `events` (each handler at most once), whatever
  // the control's state. Keeps the control alive while they run.
  void sendActions(ControlEvents events);

  // --- State
  ControlState state() const noexcept;
  bool isEnabled() const noexcept { return enabled_; }
  bool isSelected() const noexcept { return selected_; }
  bool isHighlighted() const noexcept { return highlighted_; }
  // Disabling a control while it tracks cancels the tracking.
  virtual void setEnabled(bool enabled);
  virtual void setSelected(bool selected);
  virtual void setHighlighted(bool highlighted);

  // --- Touch tracking (renderer)
  void beginTracking(graphics::Point point);
  void continueTracking(graphics::Point point);
  void endTracking(graphics::Point point);
  void cancelTracking();

  bool isTracking() const noexcept { return tracking_; }
  // Whether the finger of the current (or last) touch is inside the bounds.
  bool isTouchInside() const noexcept { return touchInside_; }
  // True for points in the bounds: left and top edges included, right and bottom excluded.
  bool pointInside(graphics::Point point) const noexcept;

  // --- Gesture recognizers, which see each touch before the control (see GestureRecognizer).
  // Attaching one that is attached elsewhere moves it here.
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const noexcept {
    return recognizers_;
  }
  // Whether `recognizer` (attached here) may begin with the touch under way. True unless a
  // subclass says otherwise.
  virtual bool gestureRecognizerShouldBegin(const GestureRecognizer& /*recognizer*/) const {
    return true;
  }

 protected:
  // Touch handlers; the base runs the tracking described above.
  virtual void touchesBegan(const Touch& touch);
  virtual void touchesMoved(const Touch& touch);
  virtual void touchesEnded(const Touch& touch);
  virtual void touchesCancelled(const Touch& touch);

  // Hooks. Returning false from the first two stops the continue calls for this touch; the
  // drag and touch-up events are still sent.
  virtual bool beginTrackingWithTouch(const Touch& /*touch*/) { return true; }
  virtual bool continueTrackingWithTouch(const Touch& /*touch*/) { return true; }
  virtual void endTrackingWithTouch(const Touch& /*touch*/) {}
  virtual void cancelTrackingWithEvent() {}

  // Called after enabled, selected or highlighted changed.
  virtual void stateDidChange() {}

  // A tap ended inside the bounds; the base sends TouchUpInside. Button adds its primary
  // action (or shows its menu) here.
  virtual void didTouchUpInside() { sendActions(ControlEvent::TouchUpInside); }

 private:
  struct Registration {
    ControlActionToken token = 0;
    ControlEvents events;
    Handler handler;
    bool removed = false;
  };

  friend class GestureRecognizer;

  Touch makeTouch(Touch::Phase phase, graphics::Point point);
  // Ends the control's part in the touch under way (recognizers keep it).
  void cancelTouchesInView();

  std::vector<std::shared_ptr<Registration>> registrations_;
  ControlActionToken nextToken_ = 1;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;

  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;

  // `fingerDown_`: the renderer's touch, from beginTracking to its end or cancel.
  // `touchActive_`: the control follows that touch (a recognizer may take it away).
  // `controlTouch_`: the base handlers follow that touch (a subclass may keep them out).
  // `tracking_`: the hooks still get continue calls.
  bool fingerDown_ = false;
  bool touchActive_ = false;
  bool controlTouch_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  graphics::Point startLocation_;
  graphics::Point lastLocation_;
};

}  // namespace platform::ui
