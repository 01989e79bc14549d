#pragma once

#include <functional>
#include <memory>

namespace platform::foundation {

// A loop that runs tasks one at a time on one thread: the Qt loop in the program, a
// BlockingRunLoop in command-line tools, a VirtualRunLoop in tests. Kept small so that it can
// sit on any event loop that can post a call and start a single-shot timer.
class RunLoop {
 public:
  using Task = std::function<void()>;

  virtual ~RunLoop() = default;

  // Queues `task` to run on the loop's thread after the tasks already due. Callable from any
  // thread; the task (and what it captures) is released on the loop's thread after it ran.
  virtual void post(Task task) = 0;

  // Queues `task` to run once `seconds` have passed on this loop's clock. Negative or NaN
  // delays mean "now"; an infinite delay means never, so the task is dropped at once.
  // Tasks due at the same time run in the order they were posted. Callable from any thread.
  virtual void postAfter(double seconds, Task task) = 0;

  // Seconds on this loop's monotonic clock; only differences are meaningful. Any thread.
  virtual double now() const = 0;

  // True when called on the thread that runs this loop's tasks.
  virtual bool isCurrentThread() const noexcept = 0;

  // The process's main loop. Install it once at start (or per test) before anything posts
  // to it; setMain(nullptr) uninstalls it. Both are callable from any thread.
  static void setMain(std::shared_ptr<RunLoop> loop);
  // The installed main loop. Throws std::logic_error when none is installed.
  static std::shared_ptr<RunLoop> main();
  // The installed main loop, or nullptr.
  static std::shared_ptr<RunLoop> mainIfInstalled() noexcept;
  // True on the main loop's thread; false when no main loop is installed.
  static bool isMainThread() noexcept;
};

}  // namespace platform::foundation
