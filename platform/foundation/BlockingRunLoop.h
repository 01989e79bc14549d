#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/foundation/RunLoop.h"

namespace platform::foundation {

// A plain loop for command-line tools: the calling thread blocks in run() and runs tasks as
// they fall due until stop(). Its clock is the system's monotonic clock, in seconds since
// the loop was made.
class BlockingRunLoop final : public RunLoop {
 public:
  BlockingRunLoop();
  ~BlockingRunLoop() override;
  BlockingRunLoop(const BlockingRunLoop&) = delete;
  BlockingRunLoop& operator=(const BlockingRunLoop&) = delete;

  void post(Task task) override;
  void postAfter(double seconds, Task task) override;
  double now() const override;
  // True on the thread that runs (or last ran) the loop; before that, the one that made it.
  bool isCurrentThread() const noexcept override;

  // Runs tasks until stop() is called. A stop() that arrives while the loop is not running
  // makes the next run() return at once, so a stop from another thread is never lost.
  // Throws std::logic_error when called from inside one of this loop's tasks; an exception
  // from a task propagates out of run() and leaves the remaining tasks queued.
  void run();

  // Runs tasks until `done()` is true, stop() is called or `timeoutSeconds` have passed.
  // `done` is checked on the loop's thread before each wait and after each task, so whatever
  // makes it true should happen in a task on this loop. Returns whether `done()` became true.
  bool runUntil(const std::function<bool()>& done,
                double timeoutSeconds = std::numeric_limits<double>::infinity());

  // Makes run() or runUntil() return after the task in progress. Any thread.
  void stop();

 private:
  using Clock = std::chrono::steady_clock;
  using Key = std::pair<Clock::time_point, std::uint64_t>;  // due time, posting order

  bool runLoop(const std::function<bool()>* done, Clock::time_point deadline);

  const Clock::time_point start_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;    // signalled on post and stop; waits on mutex_
  std::map<Key, Task> queue_;       // guarded by mutex_
  std::uint64_t nextSequence_ = 0;  // guarded by mutex_
  bool stopRequested_ = false;      // guarded by mutex_
  bool running_ = false;            // the loop's thread only
  std::atomic<std::thread::id> thread_;
};

}  // namespace platform::foundation
