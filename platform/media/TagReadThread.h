#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform::media {

// Runs one piece of reading work on a thread of its own so that the caller can stop
// waiting for it. A stuck read cannot be stopped safely: a thread cannot be killed
// without leaving the heap and TagLib's state half-changed, and TagLib has no way to
// cancel a read. So a read that overruns is abandoned: its thread keeps running (and
// keeps the data it uses alive) until it returns, if ever, while the caller moves on;
// the crash-guard journal then keeps the file from being read again. Abandoned threads
// still running are counted, so that a folder of files that hang cannot pile up threads
// without end. Copies share the count. Callable from any thread.
class TagReadThread {
 public:
  enum class Outcome {
    Finished,       // the work ran to its end within the limit
    TookTooLong,    // the limit passed first; the work was abandoned and may still run
    TooManyStuck,   // `maxStuck` abandoned works are still running; the work did not run
    CouldNotStart,  // the system refused a new thread; the work did not run
  };

  // Runs `work` and waits up to `limit` for it. A limit of zero or less runs the work on
  // the calling thread with no limit. `work` must not throw; whatever it writes must be
  // owned by the work itself (shared with the caller), since an abandoned thread outlives
  // this call.
  Outcome run(std::function<void()> work, std::chrono::milliseconds limit,
              std::size_t maxStuck) const;

  // Abandoned works whose thread has not returned yet.
  std::size_t stuckCount() const noexcept { return stuck_->load(); }

 private:
  std::shared_ptr<std::atomic<std::size_t>> stuck_ = std::make_shared<std::atomic<std::size_t>>(0);
};

}  // namespace platform::media
