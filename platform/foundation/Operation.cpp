/*
 * Runs an operation's body and then its completion on the calling thread, logging exceptions
 * instead of letting them escape, and wakes waiters once both have run. A thread-local pointer
 * records which operation is running on this thread, so an operation waiting on itself is refused
 * rather than left blocked forever.
 */
#include "platform/foundation/Operation.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/foundation/Log.h"

namespace platform::foundation {
namespace {

// The operation whose body or completion runs on this thread.
thread_local const Operation* currentOperation = nullptr;

// Catches and logs any exception, which lets run stay noexcept.
template <class Function>
void runLogged(const char* what, Function&& function) noexcept {
  try {
    function();
  } catch (const std::exception& error) {
    Log::error("Operation", std::string(what) + " threw: " + error.what());
  } catch (...) {
    Log::error("Operation", std::string(what) + " threw");
  }
}

}  // namespace

void Operation::setCompletion(Completion completion) {
  std::lock_guard lock(mutex_);
  completion_ = std::move(completion);
}

void Operation::waitUntilFinished() const {
  // From inside its own body or completion this would block forever, because done_ is set only
  // after both return.
  if (currentOperation == this) {
    throw std::logic_error("Operation::waitUntilFinished called from the operation itself");
  }
  std::unique_lock lock(mutex_);
  doneChanged_.wait(lock, [&] { return done_; });
}

void Operation::main() {
  if (body_) body_(*this);
}

void Operation::run() noexcept {
  const Operation* previous = std::exchange(currentOperation, this);
  // A cancelled operation skips its body, but it is still marked finished and its completion still
  // runs.
  if (!isCancelled()) {
    executing_.store(true);
    runLogged("an operation's body", [&] { main(); });
    executing_.store(false);
  }
  // Releasing the body frees whatever it captured once it has run.
  body_ = nullptr;
  finished_.store(true);

  Completion completion;
  {
    std::lock_guard lock(mutex_);
    // The completion is taken out under the lock but called outside it, so a concurrent
    // setCompletion does not race and a completion that touches this operation does not deadlock.
    completion = std::move(completion_);
    completion_ = nullptr;
  }
  if (completion) runLogged("an operation's completion", completion);
  completion = nullptr;
  currentOperation = previous;

  std::lock_guard lock(mutex_);
  // Set last, after the completion, so waitUntilFinished returns only once the completion has run.
  done_ = true;
  doneChanged_.notify_all();
}

}  // namespace platform::foundation
