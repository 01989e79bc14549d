/*
 * Checks OperationQueue and Operation. The tests cover concurrency limits and raising them, serial
 * order at a limit of one, and cancellation both before an operation is added and while it runs.
 * They also cover refusal of a repeated or null operation and of waiting from inside, inline mode
 * on the caller's thread, logging of a body that throws, and a destructor that waits. Turnstile
 * holds bodies at a gate so a test can see how many run at once. Every wait is bounded by
 * kSafetyWait, so a failure ends the test instead of hanging it.
 */
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"
#include "tests/platform/foundation/Waiting.h"

namespace platform::foundation {
namespace {

// Operations that wait at a gate, counting how many are inside at once.
class Turnstile {
 public:
  // Counts itself in and records the peak before waiting, and notifies so that waitUntilInside
  // sees the new count. The wait gives up after kSafetyWait even if open is never called.
  void enter() {
    std::unique_lock lock(mutex_);
    ++inside_;
    most_ = std::max(most_, inside_);
    changed_.notify_all();
    changed_.wait_for(lock, kSafetyWait, [&] { return open_; });
    --inside_;
  }
  bool waitUntilInside(int count) {
    std::unique_lock lock(mutex_);
    // Returns false if fewer than count bodies are inside when kSafetyWait runs out.
    return changed_.wait_for(lock, kSafetyWait, [&] { return inside_ >= count; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int most() const {
    std::lock_guard lock(mutex_);
    return most_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int inside_ = 0;     // guarded by mutex_
  int most_ = 0;       // guarded by mutex_
  bool open_ = false;  // guarded by mutex_
};

TEST(OperationQueue, RunsUpToTheLimitAtOnce) {
  OperationQueue queue("Limited");
  queue.setMaxConcurrentOperationCount(3);
  EXPECT_EQ(queue.maxConcurrentOperationCount(), 3);
  Turnstile turnstile;
  std::atomic<int> completed{0};
  for (int i = 0; i < 9; ++i) {
    auto operation = queue.addOperation([&] { turnstile.enter(); });
    operation->setCompletion([&] { ++completed; });
  }
  // Three bodies are held at the gate and six wait behind them; operationCount counts both the
  // running and the waiting ones.
  ASSERT_TRUE(turnstile.waitUntilInside(3));
  EXPECT_EQ(queue.operationCount(), 9u);
  turnstile.open();
  queue.waitUntilAllOperationsAreFinished();
  // The peak never passed the limit of 3, and every operation's completion ran.
  EXPECT_EQ(turnstile.most(), 3);
  EXPECT_EQ(completed.load(), 9);
  EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueue, WithALimitOfOneRunsInOrderOffTheCallersThread) {
  OperationQueue queue("Serial");
  queue.setMaxConcurrentOperationCount(1);
  std::mutex orderMutex;
  std::vector<int> order;  // guarded by orderMutex
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::atomic<bool> onCallerThread{false};
  const auto caller = std::this_thread::get_id();
  for (int i = 0; i < 50; ++i) {
    // Each body flags any overlap or any run on the test thread, then appends its index; the order
    // must come out as 0 to 49.
    queue.addOperation([&, i] {
      if (inside.fetch_add(1) != 0) overlapped = true;
      if (std::this_thread::get_id() == caller) onCallerThread = true;
      {
        std::lock_guard lock(orderMutex);
        order.push_back(i);
      }
      inside.fetch_sub(1);
    });
  }
  queue.waitUntilAllOperationsAreFinished();
  EXPECT_FALSE(overlapped.load());
  EXPECT_FALSE(onCallerThread.load());
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(order[i], i);
}

TEST(OperationQueue, CancellingSkipsBodiesNotYetStartedButEveryCompletionRuns) {
  for (const auto mode : {OperationQueue::Mode::Threaded, OperationQueue::Mode::Inline}) {
    OperationQueue queue("Search", mode);
    queue.setMaxConcurrentOperationCount(1);
    std::atomic<int> bodies{0};
    std::atomic<int> completions{0};
    std::atomic<bool> runningSawCancel{false};

    // Cancelled before it was added: only its completion runs.
    auto early = Operation::make([&](Operation&) { ++bodies; });
    early->setCompletion([&] { ++completions; });
    early->cancel();
    queue.addOperation(early);
    EXPECT_TRUE(early->isCancelled());

    // A running operation sees the cancel; the ones behind it never start.
    std::promise<void> started;
    std::promise<void> cancelled;
    auto running = Operation::make([&](Operation& self) {
      // Inline mode runs this body on the test thread, so the body queues and cancels from inside
      // itself. Threaded mode instead signals started and blocks until the test has cancelled.
      if (mode == OperationQueue::Mode::Inline) {
        queue.addOperation([&] { ++bodies; });  // queued behind this one
        queue.cancelAllOperations();
      } else {
        started.set_value();
        // Waiting on cancelled keeps this operation running while the test adds three more and
        // cancels them all.
        cancelled.get_future().wait_for(kSafetyWait);
      }
      runningSawCancel = self.isCancelled();
    });
    running->setCompletion([&] { ++completions; });
    queue.addOperation(running);
    std::vector<std::shared_ptr<Operation>> waiting;
    if (mode == OperationQueue::Mode::Threaded) {
      started.get_future().wait_for(kSafetyWait);
      for (int i = 0; i < 3; ++i) {
        waiting.push_back(queue.addOperation([&] { ++bodies; }));
        waiting.back()->setCompletion([&] { ++completions; });
      }
      // Cancels the running operation and the three waiting behind it, so none of the three bodies
      // may start.
      queue.cancelAllOperations();
      cancelled.set_value();
    }
    queue.waitUntilAllOperationsAreFinished();

    EXPECT_EQ(bodies.load(), 0);
    EXPECT_TRUE(runningSawCancel.load());
    // Threaded: early, running and the three waiting ones make 5 completions. Inline: early and
    // running make 2, because the operation queued inside running has no completion set.
    EXPECT_EQ(completions.load(), mode == OperationQueue::Mode::Threaded ? 5 : 2);
    for (const auto& operation : waiting)
      EXPECT_TRUE(operation->isFinished() && operation->isCancelled());
  }
}

TEST(OperationQueue, RaisingTheLimitStartsWaitingOperations) {
  OperationQueue queue("Raised");
  queue.setMaxConcurrentOperationCount(1);
  Turnstile turnstile;
  queue.addOperation([&] { turnstile.enter(); });
  queue.addOperation([&] { turnstile.enter(); });
  ASSERT_TRUE(turnstile.waitUntilInside(1));
  // Raising the limit while one body is held starts the second at once, without waiting for the
  // first to finish.
  queue.setMaxConcurrentOperationCount(2);
  EXPECT_TRUE(turnstile.waitUntilInside(2));
  turnstile.open();
  queue.waitUntilAllOperationsAreFinished();
  EXPECT_EQ(turnstile.most(), 2);
}

TEST(OperationQueue, LimitsBelowOneMeanTheDefault) {
  OperationQueue queue("Default");
  // Zero and negative limits put back the default.
  for (const int limit : {0, -1, -7}) {
    queue.setMaxConcurrentOperationCount(limit);
    EXPECT_EQ(queue.maxConcurrentOperationCount(),
              OperationQueue::kDefaultMaxConcurrentOperationCount);
  }
  std::atomic<int> ran{0};
  for (int i = 0; i < 10; ++i)
    queue.addOperation([&] { ++ran; });
  queue.waitUntilAllOperationsAreFinished();
  EXPECT_EQ(ran.load(), 10);
}

class CountingOperation final : public Operation {
 public:
  explicit CountingOperation(std::atomic<int>& count) : count_(count) {}

 protected:
  // A subclass overrides main instead of passing a closure; the queue calls it once.
  void main() override { ++count_; }

 private:
  std::atomic<int>& count_;
};

TEST(OperationQueue, RunsSubclassesAndRefusesAnOperationTwice) {
  OperationQueue queue("Subclass");
  std::atomic<int> count{0};
  auto operation = std::make_shared<CountingOperation>(count);
  queue.addOperation(operation);
  operation->waitUntilFinished();
  EXPECT_EQ(count.load(), 1);
  EXPECT_TRUE(operation->isFinished());
  EXPECT_FALSE(operation->isExecuting());

  // An operation can be added only once, even to another queue after it has finished; a null
  // operation throws invalid_argument instead.
  EXPECT_THROW(queue.addOperation(operation), std::logic_error);
  OperationQueue other("Other");
  EXPECT_THROW(other.addOperation(operation), std::logic_error);
  EXPECT_THROW(queue.addOperation(std::shared_ptr<Operation>()), std::invalid_argument);
  queue.waitUntilAllOperationsAreFinished();
  // The refused additions did not run the body again.
  EXPECT_EQ(count.load(), 1);
}

TEST(OperationQueue, WaitingFromInsideIsRefused) {
  for (const auto mode : {OperationQueue::Mode::Threaded, OperationQueue::Mode::Inline}) {
    OperationQueue queue("Waiting", mode);
    std::atomic<int> refusals{0};
    auto operation = queue.addOperation([&](Operation& self) {
      try {
        // A body that waits for its own queue or for itself would be waiting on its own end, so
        // both calls throw logic_error, in both modes.
        queue.waitUntilAllOperationsAreFinished();
      } catch (const std::logic_error&) {
        ++refusals;
      }
      try {
        self.waitUntilFinished();
      } catch (const std::logic_error&) {
        ++refusals;
      }
    });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(refusals.load(), 2);
  }
}

TEST(OperationQueue, InlineModeRunsOnTheCallersThreadInOrder) {
  OperationQueue queue("Inline", OperationQueue::Mode::Inline);
  std::vector<std::string> order;
  const auto caller = std::this_thread::get_id();
  bool onCaller = false;
  // In inline mode, addOperation returns after the body has run, and a nested addOperation is put
  // off until the outer body ends.
  auto outer = queue.addOperation([&] {
    onCaller = std::this_thread::get_id() == caller && queue.isCurrent();
    order.push_back("outer begins");
    queue.addOperation([&] { order.push_back("nested"); });
    order.push_back("outer ends");
  });
  // The nested body ran after outer ended, yet before the outer addOperation returned.
  EXPECT_EQ(order, (std::vector<std::string>{"outer begins", "outer ends", "nested"}));
  EXPECT_TRUE(onCaller);
  EXPECT_TRUE(outer->isFinished());
  EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueue, AThrowingBodyIsLoggedAndStillCompletes) {
  std::mutex linesMutex;
  std::vector<std::string> lines;  // guarded by linesMutex
  // The sink is swapped to capture error lines and the previous sink is restored afterwards; a
  // mutex guards lines because the sink may be called from a queue thread.
  auto previous = Log::setSink([&](Log::Level level, std::string_view, std::string_view text) {
    std::lock_guard lock(linesMutex);
    if (level == Log::Level::Error) lines.emplace_back(text);
  });
  std::atomic<bool> completed{false};
  {
    OperationQueue queue("Throwing");
    auto operation = Operation::make([](Operation&) { throw std::runtime_error("bad tag"); });
    operation->setCompletion([&] { completed = true; });
    queue.addOperation(operation);
    queue.waitUntilAllOperationsAreFinished();
  }
  Log::setSink(std::move(previous));
  EXPECT_TRUE(completed.load());
  ASSERT_EQ(lines.size(), 1u);
  // Exactly one error line, and it carries the exception's message.
  EXPECT_NE(lines[0].find("bad tag"), std::string::npos);
}

TEST(OperationQueue, DestructionWaitsForTheOperationsAdded) {
  std::atomic<int> completions{0};
  {
    OperationQueue queue("Destroyed");
    queue.setMaxConcurrentOperationCount(2);
    for (int i = 0; i < 20; ++i) {
      auto operation = Operation::make([](Operation&) {});
      operation->setCompletion([&] { ++completions; });
      queue.addOperation(operation);
    }
  }
  EXPECT_EQ(completions.load(), 20);
}

TEST(OperationQueue, TheLastOwnerMayLetGoInsideAnOperation) {
  auto queue = std::make_shared<OperationQueue>("SelfOwned");
  WaitableCounter finished;
  OperationQueue* raw = queue.get();
  // The operation holds the only shared_ptr to the queue and resets it in its body, so the queue
  // is destroyed from inside its own operation. raw is needed to add the operation because queue
  // was moved into the capture.
  auto operation =
      Operation::make([owner = std::move(queue)](Operation&) mutable { owner.reset(); });
  operation->setCompletion([&] { finished.add(); });
  raw->addOperation(operation);
  // The completion must still run after the queue is gone.
  EXPECT_TRUE(finished.waitFor(1));
}

}  // namespace
}  // namespace platform::foundation
