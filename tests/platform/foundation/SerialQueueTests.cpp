/*
 * Exercises SerialQueue in Threaded mode, where tasks run one at a time on a worker thread of its
 * own, and in Inline mode, where they run on the caller's thread. The tests cover order from one
 * and from many producers, sync results and rethrows, refusal of a nested sync, draining on
 * destruction, and logging a throwing task without stopping the queue.
 */
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"
#include "tests/platform/foundation/Waiting.h"

namespace platform::foundation {
namespace {

TEST(SerialQueue, RunsTasksOneAtATimeInOrderOnItsOwnThread) {
  SerialQueue queue("DataSourceQueue");
  std::vector<int> order;  // written by the queue's thread only
  std::vector<std::thread::id> threads;
  // Counts the tasks running right now; a nonzero value on entry would mean two tasks overlapped.
  std::atomic<int> inside{0};
  bool overlapped = false;
  bool alwaysCurrent = true;
  for (int i = 0; i < 200; ++i) {
    queue.async([&, i] {
      if (inside.fetch_add(1) != 0) overlapped = true;
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
      alwaysCurrent = alwaysCurrent && queue.isCurrent();
      inside.fetch_sub(1);
    });
  }
  // An empty sync returns only after every earlier async task has run, since the queue is serial,
  // so the plain vectors and flags can be read afterwards without a lock.
  queue.sync([] {});

  EXPECT_FALSE(queue.isCurrent());
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(order[i], i);
  EXPECT_FALSE(overlapped);
  EXPECT_TRUE(alwaysCurrent);
  EXPECT_NE(threads.front(), std::this_thread::get_id());
  for (const auto& id : threads)
    EXPECT_EQ(id, threads.front());
}

TEST(SerialQueue, KeepsEachProducersOrder) {
  SerialQueue queue("Producers");
  constexpr int kProducers = 4;
  constexpr int kTasksEach = 250;
  std::vector<std::vector<int>> seen(kProducers);
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kTasksEach; ++i)
        queue.async([&seen, p, i] { seen[p].push_back(i); });
    });
  }
  for (auto& producer : producers)
    producer.join();
  // Counting inside sync reads seen on the queue's own thread, after all 1000 tasks from the
  // joined producers were queued, so it needs no lock.
  const auto total = queue.sync([&] {
    std::size_t count = 0;
    for (const auto& list : seen)
      count += list.size();
    return count;
  });
  EXPECT_EQ(total, std::size_t{kProducers * kTasksEach});
  for (const auto& list : seen) {
    for (int i = 0; i < kTasksEach; ++i)
      EXPECT_EQ(list[i], i);
  }
}

TEST(SerialQueue, SyncReturnsTheResultOrRethrowsAndRefusesItsOwnQueue) {
  for (const auto mode : {SerialQueue::Mode::Threaded, SerialQueue::Mode::Inline}) {
    SerialQueue queue("Sync", mode);
    EXPECT_EQ(queue.sync([] { return std::string("result"); }), "result");
    EXPECT_THROW(queue.sync([]() -> int { throw std::runtime_error("failed"); }),
                 std::runtime_error);

    bool refused = false;
    // A sync issued from inside a task of the same queue is expected to throw logic_error rather
    // than wait on itself, in both modes.
    queue.sync([&] {
      try {
        queue.sync([] {});
      } catch (const std::logic_error&) {
        refused = true;
      }
    });
    EXPECT_TRUE(refused);
  }
}

TEST(SerialQueue, DestructionFinishesTheQueuedTasks) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  int ran = 0;  // written by the queue's thread; read after it ended
  {
    SerialQueue queue("Finishing");
    // The first task blocks the worker until the gate opens, so the 100 increments are all queued
    // before any runs. The gate opens just before destruction, which must still run them;
    // kSafetyWait only bounds the wait.
    queue.async([opened] { opened.wait_for(kSafetyWait); });
    for (int i = 0; i < 100; ++i)
      queue.async([&] { ++ran; });
    gate.set_value();
  }
  EXPECT_EQ(ran, 100);
}

TEST(SerialQueue, TheLastOwnerMayLetGoInsideOneOfItsTasks) {
  auto queue = std::make_shared<SerialQueue>("SelfOwned");
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  WaitableCounter finished;
  SerialQueue* raw = queue.get();
  raw->async([opened] { opened.wait_for(kSafetyWait); });
  // This task holds the only shared_ptr to the queue, so resetting it destroys the queue from
  // inside its own task while another task is still queued.
  raw->async([owner = std::move(queue)]() mutable { owner.reset(); });
  raw->async([&] { finished.add(); });
  gate.set_value();
  // The task queued behind the destruction still runs, on the worker that ends afterwards.
  EXPECT_TRUE(finished.waitFor(1));
}

TEST(SerialQueue, InlineModeRunsTasksOnTheCallersThreadAndKeepsThemInOrder) {
  SerialQueue queue("Inline", SerialQueue::Mode::Inline);
  std::vector<std::string> order;
  bool onCallerThread = false;
  const auto caller = std::this_thread::get_id();
  queue.async([&] {
    onCallerThread = std::this_thread::get_id() == caller && queue.isCurrent();
    order.push_back("outer begins");
    // In Inline mode a task queued from inside a running task waits until the running one returns,
    // which the expected order checks.
    queue.async([&] { order.push_back("nested"); });
    order.push_back("outer ends");
  });
  // Ran before async returned, and the nested task waited for the outer one.
  EXPECT_EQ(order, (std::vector<std::string>{"outer begins", "outer ends", "nested"}));
  EXPECT_TRUE(onCallerThread);
  EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, AThrowingTaskIsLoggedAndTheQueueGoesOn) {
  std::mutex linesMutex;
  std::vector<std::string> lines;  // guarded by linesMutex
  auto previous = Log::setSink([&](Log::Level level, std::string_view, std::string_view text) {
    std::lock_guard lock(linesMutex);
    if (level == Log::Level::Error) lines.emplace_back(text);
  });
  for (const auto mode : {SerialQueue::Mode::Threaded, SerialQueue::Mode::Inline}) {
    SerialQueue queue("Throwing", mode);
    bool after = false;
    // Across both modes this gives two Error lines, each expected to name the queue and carry the
    // exception text.
    queue.async([] { throw std::runtime_error("disk on fire"); });
    queue.async([&] { after = true; });
    queue.sync([] {});
    EXPECT_TRUE(after);
  }
  Log::setSink(std::move(previous));
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_NE(line.find("Throwing"), std::string::npos) << line;
    EXPECT_NE(line.find("disk on fire"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace platform::foundation
