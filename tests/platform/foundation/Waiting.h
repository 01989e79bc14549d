#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform::foundation {

// Generous limit for waits on other threads: reached only when the code under test is
// broken, so that it fails the test instead of hanging it. Never a measure of speed.
inline constexpr std::chrono::seconds kSafetyWait{30};

// A counter that threads bump and others wait on.
class WaitableCounter {
 public:
  void add(int amount = 1) {
    std::lock_guard lock(mutex_);
    value_ += amount;
    changed_.notify_all();
  }
  int value() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  // True once the counter reached `target`; false when the safety limit ran out.
  bool waitFor(int target) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kSafetyWait, [&] { return value_ >= target; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  int value_ = 0;  // guarded by mutex_
};

}  // namespace platform::foundation
