#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace platform::media {

// Runs one piece of reading work on a thread of its own so that the caller can stop
// waiting for it. A stuck read cannot be stopped safely: a thread cannot be killed
// without leaving the heap and TagLib's state half-changed, and TagLib has no way to
// cancel a read. So a read that overruns is abandoned: its thread keeps running (and
// keeps the data it uses alive) until it returns, if ever, while the caller moves on.
// The number of abandoned threads still running is capped so that a folder of files
// that hang cannot pile up threads without end. Callable from any thread.
class TagReadThread {
 public:
  enum class Outcome {
    Finished,       // the work ran to its end within the limit
    TookTooLong,    // the limit passed first; the work was abandoned and may still run
    TooManyStuck,   // `maxStuck` abandoned reads are still running; the work did not run
    CouldNotStart,  // the system refused a new thread; the work did not run
  };

  // Runs `work` and waits up to `limit` for it. A limit of zero or less runs the work on
  // the calling thread with no limit. `work` must not throw; whatever it writes must be
  // owned by the work itself (shared with the caller), since an abandoned thread outlives
  // this call.
  static Outcome run(std::function<void()> work, std::chrono::milliseconds limit,
                     std::size_t maxStuck);

  // Abandoned reads whose thread has not returned yet.
  static std::size_t stuckCount() noexcept;
};

}  // namespace platform::media
