/*
 * Implements the test run loop as a map from (due time in nanoseconds, posting sequence) to task,
 * so the map's first entry is always the next task and ties fall to posting order. postAfter turns
 * the delay into whole nanoseconds and files the task under the mutex. advance repeatedly takes
 * the first entry that is due within its window, sets the clock to that entry's due time, and runs
 * the task with the lock released so the task can post again.
 */
#include "platform/foundation/VirtualRunLoop.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform::foundation {
namespace {

// The due time that stands for any delay too large to represent; both helpers cap at it instead of
// overflowing.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// Whole nanoseconds, rounded to the nearest; NaN and negatives are 0, huge values saturate.
std::int64_t toNanoseconds(double seconds) noexcept {
  // A negated comparison, so NaN, which fails every comparison, lands here together with zero and
  // negative delays.
  if (!(seconds > 0.0)) return 0;
  const double nanoseconds = std::round(seconds * 1e9);
  // 9.2e18 lies just below the int64 maximum of about 9.22e18, so the cast below stays in range.
  if (nanoseconds >= 9.2e18) return kNever;
  return static_cast<std::int64_t>(nanoseconds);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) noexcept {
  return b > kNever - a ? kNever : a + b;
}

}  // namespace

VirtualRunLoop::VirtualRunLoop() : thread_(std::this_thread::get_id()) {}

VirtualRunLoop::~VirtualRunLoop() {
  // Release pending tasks outside the lock: their captures may post to this loop.
  std::map<Key, Task> pending;
  {
    std::lock_guard lock(mutex_);
    pending.swap(queue_);
  }
}

void VirtualRunLoop::post(Task task) {
  postAfter(0.0, std::move(task));
}

void VirtualRunLoop::postAfter(double seconds, Task task) {
  // An infinite delay is dropped rather than queued: toNanoseconds would map it to kNever, and the
  // task would then sit in the queue forever and count in pendingTaskCount.
  if (!task || seconds == std::numeric_limits<double>::infinity()) return;
  std::lock_guard lock(mutex_);
  const std::int64_t due = saturatingAdd(nowNanoseconds_, toNanoseconds(seconds));
  queue_.emplace(Key{due, nextSequence_++}, std::move(task));
}

double VirtualRunLoop::now() const {
  std::lock_guard lock(mutex_);
  return static_cast<double>(nowNanoseconds_) / 1e9;
}

bool VirtualRunLoop::isCurrentThread() const noexcept {
  return std::this_thread::get_id() == thread_;
}

void VirtualRunLoop::advance(double seconds) {
  if (advancing_) throw std::logic_error("VirtualRunLoop::advance called from inside a task");
  advancing_ = true;
  // Clears advancing_ on every exit, including an exception thrown by a task, so a later advance
  // is still allowed.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{advancing_};

  std::int64_t end = 0;
  {
    std::lock_guard lock(mutex_);
    end = saturatingAdd(nowNanoseconds_, toNanoseconds(seconds));
  }
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      const auto next = queue_.begin();
      // The map is ordered, so once the first entry is past the end every remaining entry is too.
      if (next == queue_.end() || next->first.first > end) {
        nowNanoseconds_ = end;
        return;
      }
      nowNanoseconds_ = next->first.first;
      task = std::move(next->second);
      // The entry is erased before the task runs, so a task that throws is not run again. A task
      // posted with delay 0 gets the current due time and a higher sequence, so it runs in this
      // same loop.
      queue_.erase(next);
    }
    // Runs outside the lock so the task can call post, now or pendingTaskCount without
    // deadlocking.
    task();
  }
}

std::size_t VirtualRunLoop::pendingTaskCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace platform::foundation
