/*
 * Runs posted tasks on whichever thread calls run() or runUntil(), in due-time order, from a map
 * keyed by due time and posting number. post(), postAfter() and stop() may come from any thread:
 * they change the queue or the stop flag under mutex_ and wake the waiting loop through wake_.
 * runLoop() takes one due task at a time under the lock and runs it with the lock released.
 */
#include "platform/foundation/BlockingRunLoop.h"

#include <cmath>
#include <stdexcept>

namespace platform::foundation {
namespace {

// A delay as a clock duration; NaN and negatives are 0, anything past a century is "never".
std::chrono::steady_clock::time_point dueTime(std::chrono::steady_clock::time_point from,
                                              double seconds) noexcept {
  using Clock = std::chrono::steady_clock;
  // The negated test also catches NaN, since every comparison with NaN is false.
  if (!(seconds > 0.0)) return from;
  // 3.2e9 seconds is about 101 years; capping there keeps the conversion and addition below within
  // the clock's range.
  if (seconds > 3.2e9) return Clock::time_point::max();
  return from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

BlockingRunLoop::BlockingRunLoop() : start_(Clock::now()), thread_(std::this_thread::get_id()) {}

BlockingRunLoop::~BlockingRunLoop() {
  // The tasks are destroyed after the lock is released, when pending goes out of scope, so objects
  // a task captured may post to this loop from their destructors without waiting on a mutex this
  // thread already holds.
  std::map<Key, Task> pending;
  {
    std::lock_guard lock(mutex_);
    pending.swap(queue_);
  }
}

void BlockingRunLoop::post(Task task) {
  postAfter(0.0, std::move(task));
}

void BlockingRunLoop::postAfter(double seconds, Task task) {
  if (!task || seconds == std::numeric_limits<double>::infinity()) return;
  {
    std::lock_guard lock(mutex_);
    // The sequence number keeps keys unique and makes tasks with the same due time run in posting
    // order.
    queue_.emplace(Key{dueTime(Clock::now(), seconds), nextSequence_++}, std::move(task));
  }
  wake_.notify_all();
}

double BlockingRunLoop::now() const {
  return std::chrono::duration<double>(Clock::now() - start_).count();
}

bool BlockingRunLoop::isCurrentThread() const noexcept {
  return std::this_thread::get_id() == thread_.load();
}

void BlockingRunLoop::run() {
  runLoop(nullptr, Clock::time_point::max());
}

bool BlockingRunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const auto deadline = timeoutSeconds == std::numeric_limits<double>::infinity()
                            ? Clock::time_point::max()
                            : dueTime(Clock::now(), timeoutSeconds);
  return runLoop(&done, deadline);
}

void BlockingRunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
}

bool BlockingRunLoop::runLoop(const std::function<bool()>* done, Clock::time_point deadline) {
  if (running_) throw std::logic_error("BlockingRunLoop run from inside one of its tasks");
  running_ = true;
  thread_.store(std::this_thread::get_id());
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};

  for (;;) {
    if (done != nullptr && *done && (*done)()) return true;
    Task task;
    {
      std::unique_lock lock(mutex_);
      for (;;) {
        if (stopRequested_) {
          stopRequested_ = false;
          return false;
        }
        const auto current = Clock::now();
        const auto next = queue_.begin();
        if (next != queue_.end() && next->first.first <= current) {
          task = std::move(next->second);
          queue_.erase(next);
          break;
        }
        // The deadline is tested only when no task is due, so tasks that are already due run
        // before a timeout ends the loop.
        if (current >= deadline) return false;
        auto wakeAt = deadline;
        if (next != queue_.end() && next->first.first < wakeAt) wakeAt = next->first.first;
        if (wakeAt == Clock::time_point::max()) {
          wake_.wait(lock);
        } else {
          wake_.wait_until(lock, wakeAt);
        }
      }
    }
    task();
  }
}

}  // namespace platform::foundation
