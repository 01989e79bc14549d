/*
 * Runs timers by posting each firing to a run loop as a delayed task that holds only a weak
 * pointer, so a firing queued for a destroyed timer does nothing. fire() runs the callback and
 * drops it once the timer is invalid. For a repeating timer it then works out the next date on the
 * grid start + n × interval and posts again. A one-shot timer is marked invalid before its
 * callback runs.
 */
#include "platform/foundation/Timer.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace platform::foundation {
namespace {

double effectiveInterval(double seconds, bool repeats) noexcept {
  // NaN and negative delays become 0. Raising repeating intervals to the minimum keeps fire() from
  // dividing by zero when it catches up.
  if (std::isnan(seconds) || seconds < 0.0) seconds = 0.0;
  if (repeats && seconds < Timer::kMinimumInterval) seconds = Timer::kMinimumInterval;
  return seconds;
}

}  // namespace

std::shared_ptr<Timer> Timer::scheduled(double seconds, bool repeats, Callback callback) {
  return scheduled(RunLoop::main(), seconds, repeats, std::move(callback));
}

std::shared_ptr<Timer> Timer::scheduled(std::shared_ptr<RunLoop> loop, double seconds, bool repeats,
                                        Callback callback) {
  if (!loop) throw std::invalid_argument("Timer::scheduled needs a run loop");
  auto timer =
      std::make_shared<Timer>(PassKey{}, std::move(loop), seconds, repeats, std::move(callback));
  timer->scheduleFiring();
  return timer;
}

Timer::Timer(PassKey, std::shared_ptr<RunLoop> loop, double interval, bool repeats,
             Callback callback)
    : loop_(std::move(loop)),
      interval_(effectiveInterval(interval, repeats)),
      repeats_(repeats),
      callback_(std::move(callback)) {
  startDate_ = loop_->now();
  fireDate_ = startDate_ + interval_;
}

Timer::~Timer() = default;

void Timer::invalidate() noexcept {
  valid_.store(false);
  // Inside the callback the function object is still running; fire() releases it afterwards.
  if (loop_->isCurrentThread() && !firing_) callback_ = nullptr;
}

void Timer::scheduleFiring() {
  // An infinite interval gives an infinite fire date, which is never posted.
  if (!std::isfinite(fireDate_)) return;
  std::weak_ptr<Timer> weak = weak_from_this();
  loop_->postAfter(fireDate_ - loop_->now(), [weak] {
    if (auto timer = weak.lock()) timer->fire();
  });
}

void Timer::fire() {
  if (!valid_.load()) {
    callback_ = nullptr;
    return;
  }
  // Clearing validity first makes isValid() false already inside a one-shot callback.
  if (!repeats_) valid_.store(false);
  if (callback_) {
    firing_ = true;
    try {
      callback_(*this);
    } catch (...) {
      firing_ = false;
      invalidate();
      throw;
    }
    firing_ = false;
  }
  if (!valid_.load()) {
    callback_ = nullptr;
    return;
  }
  ++firings_;
  const double current = loop_->now();
  double next = startDate_ + static_cast<double>(firings_ + 1) * interval_;
  if (next <= current) {
    // Catching up jumps to the last grid point already passed. For example, start 0, interval 1
    // and now 5.5 give firings_ 5 and next 6.0, skipping firings 2 through 5.
    firings_ = static_cast<std::uint64_t>(std::floor((current - startDate_) / interval_));
    next = startDate_ + static_cast<double>(firings_ + 1) * interval_;
  }
  fireDate_ = next;
  scheduleFiring();
}

}  // namespace platform::foundation
