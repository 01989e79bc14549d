#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace platform::foundation {

// A one-shot or repeating timer that fires on a run loop (the main loop unless given one).
// Whoever holds the returned pointer keeps the timer alive: destroying the last pointer
// invalidates it, and a firing already queued then does nothing. The callback is released
// when the timer is invalidated, which breaks cycles through objects it captures. A callback
// that throws invalidates its timer; the exception goes on to the loop.
// Everything but isValid() and invalidate() belongs on the loop's thread.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  // Shortest interval of a repeating timer, in seconds; shorter ones (0, negative, NaN) use it.
  static constexpr double kMinimumInterval = 0.0001;

  // Fires `callback` `seconds` from now on the main loop and, when `repeats`, every `seconds`
  // after that until invalidated. A one-shot timer with a negative or NaN delay fires in the
  // next turn; an infinite interval never fires. Throws std::logic_error when no main loop is
  // installed.
  [[nodiscard]] static std::shared_ptr<Timer> scheduled(double seconds, bool repeats,
                                                        Callback callback);
  // The same on `loop`. Throws std::invalid_argument when `loop` is null.
  [[nodiscard]] static std::shared_ptr<Timer> scheduled(std::shared_ptr<RunLoop> loop,
                                                        double seconds, bool repeats,
                                                        Callback callback);

  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Stops all further firings, also from inside the timer's own callback. Idempotent.
  // Any thread; from another thread the callback is released later, on the loop's thread or
  // when the timer is destroyed.
  void invalidate() noexcept;
  // False once invalidated, and after a one-shot timer fired. Any thread.
  bool isValid() const noexcept { return valid_.load(); }

  bool repeats() const noexcept { return repeats_; }
  // Seconds between firings of a repeating timer (after the minimum is applied); the delay of
  // a one-shot timer.
  double interval() const noexcept { return interval_; }
  // The loop-clock time of the next firing; inside the callback, of the firing in progress.
  // Firings keep to a fixed grid (start + n × interval): a repeating timer that falls behind
  // skips the firings it missed rather than bunching them.
  double fireDate() const noexcept { return fireDate_; }

 private:
  struct PassKey {};

 public:
  Timer(PassKey, std::shared_ptr<RunLoop> loop, double interval, bool repeats, Callback callback);

 private:
  void scheduleFiring();
  void fire();

  const std::shared_ptr<RunLoop> loop_;
  const double interval_;
  const bool repeats_;
  Callback callback_;              // the loop's thread only (or the destructor)
  std::atomic<bool> valid_{true};  // any thread
  bool firing_ = false;            // the loop's thread only
  double startDate_ = 0.0;         // the loop's thread only
  std::uint64_t firings_ = 0;      // the loop's thread only; firings so far on the grid
  double fireDate_ = 0.0;          // the loop's thread only
};

}  // namespace platform::foundation
