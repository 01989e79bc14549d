#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace platform::foundation {

// A callback once per display frame while running, on a run loop (the main loop unless given
// one). Made stopped. Whoever holds the returned pointer keeps it alive; destroying the last
// pointer stops it, also from inside the callback. A callback that throws stops the link;
// the exception goes on to the loop. Everything belongs on the loop's thread.
class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
 public:
  // Receives the frame's time on the loop's clock, in seconds.
  using Callback = std::function<void(double timestamp)>;

  static constexpr double kDefaultFrameInterval = 1.0 / 60.0;

  // Throws std::logic_error when no main loop is installed.
  [[nodiscard]] static std::shared_ptr<DisplayLink> make(Callback callback);
  // Throws std::invalid_argument when `loop` is null.
  [[nodiscard]] static std::shared_ptr<DisplayLink> make(std::shared_ptr<RunLoop> loop,
                                                         Callback callback);

  ~DisplayLink();
  DisplayLink(const DisplayLink&) = delete;
  DisplayLink& operator=(const DisplayLink&) = delete;

  // Starts delivering frames, the first one frame interval from now. Does nothing while
  // running or once invalidated.
  void start();
  // No frames until the next start(). Also from inside the callback.
  void stop() noexcept;
  // Stops for good and releases the callback. Also from inside the callback.
  void invalidate() noexcept;

  bool isRunning() const noexcept { return timer_ != nullptr && timer_->isValid(); }
  bool isValid() const noexcept { return valid_; }

  // Seconds between frames; zero, negative or non-finite values restore the default. While
  // running, the next frame comes one new interval after the change.
  void setFrameInterval(double seconds);
  double frameInterval() const noexcept { return frameInterval_; }

  // The time of the latest frame delivered, or 0 before the first.
  double timestamp() const noexcept { return timestamp_; }

 private:
  struct PassKey {};

 public:
  DisplayLink(PassKey, std::shared_ptr<RunLoop> loop, Callback callback);

 private:
  void frame(double timestamp);

  const std::shared_ptr<RunLoop> loop_;
  Callback callback_;
  std::shared_ptr<Timer> timer_;
  double frameInterval_ = kDefaultFrameInterval;
  double timestamp_ = 0.0;
  bool valid_ = true;
  bool firing_ = false;
};

}  // namespace platform::foundation
