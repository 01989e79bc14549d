#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Operation.h"

namespace platform::foundation {

// Runs operations in the order they were added, at most maxConcurrentOperationCount at a
// time, each on a worker thread. Workers are started as operations need them, up to the
// limit, and end as soon as nothing is left to start. In inline mode there are no workers:
// operations run on the thread that adds them, which makes tests deterministic.
class OperationQueue {
 public:
  enum class Mode { Threaded, Inline };
  // The limit meaning "as many as the machine has cores".
  static constexpr int kDefaultMaxConcurrentOperationCount = -1;

  explicit OperationQueue(std::string name = "OperationQueue", Mode mode = Mode::Threaded);
  // Waits until every operation added has finished (cancel them first to hurry them). Does
  // not wait when the last owner lets go of the queue inside one of its own operations.
  ~OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;

  const std::string& name() const noexcept;
  Mode mode() const noexcept;

  // At most `count` operations run at once; values below 1 mean the default. Raising it
  // starts waiting operations at once; lowering it lets running ones finish. Any thread.
  void setMaxConcurrentOperationCount(int count);
  // As set: kDefaultMaxConcurrentOperationCount unless a limit was given.
  int maxConcurrentOperationCount() const;

  // Queues `operation`. Throws std::invalid_argument when it is null and std::logic_error
  // when it was added to a queue before. Any thread, also from an operation of this queue.
  // Inline mode runs it (body, then completion) on the calling thread before returning,
  // unless the queue is already running an operation: then it runs right after the ones
  // before it, on that operation's thread.
  void addOperation(std::shared_ptr<Operation> operation);
  // Queues an operation made from `body`, which receives it to poll isCancelled(); returns
  // the operation, for its completion or cancel().
  std::shared_ptr<Operation> addOperation(Operation::Body body);
  std::shared_ptr<Operation> addOperation(std::function<void()> body);

  // Cancels every operation added and not yet finished. Those not started never run their
  // bodies, but all of them run their completions. Any thread.
  void cancelAllOperations();

  // Blocks until every operation added so far has finished and run its completion.
  // Throws std::logic_error when called from one of this queue's operations.
  void waitUntilAllOperationsAreFinished();

  // Operations added and not yet done (waiting or running). Any thread.
  std::size_t operationCount() const;

  // True inside an operation (body or completion) run by this queue.
  bool isCurrent() const noexcept;

 private:
  struct State;
  static void runOperation(Operation& operation) noexcept { operation.run(); }

  std::shared_ptr<State> state_;
};

}  // namespace platform::foundation
