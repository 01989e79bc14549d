#pragma once

#include "platform/foundation/RunLoop.h"

namespace platform::foundation {

// Tasks for the main thread, on the installed main RunLoop. The way work on other threads
// hands results back to screens and shared fields.
class MainQueue {
 public:
  MainQueue() = delete;

  // Runs `task` on the main thread in a later turn, after the tasks already due.
  // Callable from any thread, also from the main thread itself (it never runs inline).
  // Throws std::logic_error when no main loop is installed.
  static void async(RunLoop::Task task);

  // Runs `task` on the main thread once `seconds` have passed (negative or NaN: next turn).
  // Callable from any thread. Throws std::logic_error when no main loop is installed.
  static void after(double seconds, RunLoop::Task task);

  // True on the main thread.
  static bool isCurrent() noexcept { return RunLoop::isMainThread(); }
};

}  // namespace platform::foundation
