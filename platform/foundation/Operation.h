#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::foundation {

class OperationQueue;

// One unit of work for an OperationQueue: a body given as a function, or main() overridden
// by a subclass. A long body polls isCancelled() and returns early when it is set.
// An operation runs once: added to one queue, once.
class Operation {
 public:
  using Body = std::function<void(Operation&)>;
  using Completion = std::function<void()>;

  Operation() = default;
  explicit Operation(Body body) : body_(std::move(body)) {}
  static std::shared_ptr<Operation> make(Body body) {
    return std::make_shared<Operation>(std::move(body));
  }

  virtual ~Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  // Asks the operation to stop: one that has not started never runs its body; a running one
  // sees isCancelled() turn true. Either way its completion still runs. Any thread.
  void cancel() noexcept { cancelled_.store(true); }
  bool isCancelled() const noexcept { return cancelled_.load(); }

  // True while the body runs.
  bool isExecuting() const noexcept { return executing_.load(); }
  // True once the body returned or was skipped; the completion may still be running.
  bool isFinished() const noexcept { return finished_.load(); }

  // Runs once the operation finished, cancelled or not, on the thread that ran it. Set it
  // before adding the operation to a queue.
  void setCompletion(Completion completion);

  // Blocks until the operation finished and its completion ran. Throws std::logic_error
  // when called from the operation's own body or completion.
  void waitUntilFinished() const;

 protected:
  // The work; by default runs the body given to the constructor.
  virtual void main();

 private:
  friend class OperationQueue;

  // Marks the operation as queued; false when it was queued before.
  bool markQueued() noexcept { return !queued_.exchange(true); }
  // Runs the body unless cancelled, then the completion, on the calling thread. Exceptions
  // from either are logged, never thrown.
  void run() noexcept;

  Body body_;                 // read by the running thread only
  mutable std::mutex mutex_;  // guards completion_ and done_
  mutable std::condition_variable doneChanged_;
  Completion completion_;  // guarded by mutex_
  bool done_ = false;      // guarded by mutex_; completion has run
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> executing_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> queued_{false};
};

}  // namespace platform::foundation
