/*
 * Drives a per-frame callback from a repeating Timer on the link's run loop. start() schedules the
 * timer with a weak pointer back to the link, and each tick calls frame() with the timer's fire
 * date. stop() invalidates the timer and drops it. The firing_ flag lets invalidate() run inside
 * the callback without destroying the function object mid-call.
 */
#include "platform/foundation/DisplayLink.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform::foundation {

std::shared_ptr<DisplayLink> DisplayLink::make(Callback callback) {
  return make(RunLoop::main(), std::move(callback));
}

std::shared_ptr<DisplayLink> DisplayLink::make(std::shared_ptr<RunLoop> loop, Callback callback) {
  if (!loop) throw std::invalid_argument("DisplayLink::make needs a run loop");
  return std::make_shared<DisplayLink>(PassKey{}, std::move(loop), std::move(callback));
}

DisplayLink::DisplayLink(PassKey, std::shared_ptr<RunLoop> loop, Callback callback)
    : loop_(std::move(loop)), callback_(std::move(callback)) {}

DisplayLink::~DisplayLink() {
  stop();
}

void DisplayLink::start() {
  if (isRunning() || !valid_) return;
  // The weak pointer keeps the timer from holding the link alive, so destroying the last owner
  // ends the frames.
  std::weak_ptr<DisplayLink> weak = weak_from_this();
  timer_ = Timer::scheduled(loop_, frameInterval_, true, [weak](Timer& timer) {
    if (auto link = weak.lock()) link->frame(timer.fireDate());
  });
}

void DisplayLink::stop() noexcept {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

void DisplayLink::invalidate() noexcept {
  stop();
  valid_ = false;
  // Inside the callback the function object is still running; frame() releases it afterwards.
  if (!firing_) callback_ = nullptr;
}

void DisplayLink::setFrameInterval(double seconds) {
  // For example 0, -1 or NaN all reset the interval to 1/60 s.
  frameInterval_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : kDefaultFrameInterval;
  if (timer_) {
    stop();
    start();
  }
}

void DisplayLink::frame(double timestamp) {
  timestamp_ = timestamp;
  if (!callback_) return;
  firing_ = true;
  try {
    callback_(timestamp);
  } catch (...) {
    // The timer invalidates itself as the exception passes: the link is stopped.
    firing_ = false;
    timer_.reset();
    throw;
  }
  firing_ = false;
  if (!valid_) callback_ = nullptr;
}

}  // namespace platform::foundation
