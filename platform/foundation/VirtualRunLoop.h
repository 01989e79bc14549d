#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/foundation/RunLoop.h"

namespace platform::foundation {

// A run loop for tests whose clock moves only when the test says so. The clock starts at 0
// and counts in whole nanoseconds, so that ten advances of 0.1 s reach exactly 1 s.
// Its thread is the one that made it; advance() and runUntilIdle() belong on that thread.
class VirtualRunLoop final : public RunLoop {
 public:
  VirtualRunLoop();
  ~VirtualRunLoop() override;
  VirtualRunLoop(const VirtualRunLoop&) = delete;
  VirtualRunLoop& operator=(const VirtualRunLoop&) = delete;

  void post(Task task) override;
  void postAfter(double seconds, Task task) override;
  double now() const override;
  bool isCurrentThread() const noexcept override;

  // Moves the clock forward by `seconds` (negative or NaN count as 0), running each task that
  // falls due on the way, in due-time order (ties in posting order), with now() equal to the
  // task's due time while it runs. Tasks posted meanwhile run too when they fall due within
  // the window. The clock ends at the old time plus `seconds`.
  // Throws std::logic_error when called from inside one of this loop's tasks. An exception
  // from a task propagates with the clock at that task's due time; later tasks stay queued.
  void advance(double seconds);

  // Runs every task due now, including those that they post for now, without moving the
  // clock. Same rules as advance(0).
  void runUntilIdle() { advance(0.0); }

  // Tasks queued and not yet run, due or not. Any thread.
  std::size_t pendingTaskCount() const;

 private:
  using Key = std::pair<std::int64_t, std::uint64_t>;  // due time in ns, posting order

  mutable std::mutex mutex_;
  std::map<Key, Task> queue_;        // guarded by mutex_
  std::int64_t nowNanoseconds_ = 0;  // guarded by mutex_, written by the loop's thread
  std::uint64_t nextSequence_ = 0;   // guarded by mutex_
  bool advancing_ = false;           // the loop's thread only
  const std::thread::id thread_;
};

}  // namespace platform::foundation
