/*
 * Checks that tasks posted from other threads, or after a delay, run on the thread that calls run,
 * in order. It also checks that a stop requested before run is kept, that runUntil reports whether
 * its predicate held, and that repeating Timers fire on the loop. Each blocking test first queues
 * a delayed stop, so a loop that never ends surfaces as an ADD_FAILURE instead of a hung test.
 * Normal exits post a task that calls stop, which puts the stop behind everything queued earlier.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/BlockingRunLoop.h"
#include "platform/foundation/Timer.h"

namespace platform::foundation {
namespace {

// Every test that blocks also queues a late stop, so that a fault shows up as a failed
// expectation instead of a test that never ends.
constexpr double kSafetyStop = 30.0;

TEST(BlockingRunLoop, RunsTasksFromOtherThreadsInOrderUntilStopped) {
  auto loop = std::make_shared<BlockingRunLoop>();
  loop->postAfter(kSafetyStop, [&] {
    ADD_FAILURE() << "safety stop";
    loop->stop();
  });
  std::vector<int> ran;
  bool allOnLoopThread = true;
  std::thread producer([&] {
    for (int i = 0; i < 100; ++i)
      loop->post([&, i] {
        ran.push_back(i);
        allOnLoopThread = allOnLoopThread && loop->isCurrentThread();
      });
    // Posted from the same thread after the 100 tasks, so run returns only after all of them have
    // run in posting order.
    loop->post([&] { loop->stop(); });
  });
  loop->run();
  // By the time run returns, the producer has made its last post (the stop), so this join does not
  // block for long.
  producer.join();

  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(ran[i], i);
  EXPECT_TRUE(allOnLoopThread);
}

TEST(BlockingRunLoop, AStopBeforeRunIsNotLost) {
  BlockingRunLoop loop;
  bool ran = false;
  loop.stop();
  loop.postAfter(kSafetyStop, [&] { loop.stop(); });
  // The stop recorded before run makes this run return before the queued task gets a turn.
  loop.post([&] { ran = true; });
  loop.run();
  EXPECT_FALSE(ran);

  // The earlier task is still queued, so the second run executes it before reaching this stop.
  loop.post([&] { loop.stop(); });
  loop.run();
  EXPECT_TRUE(ran);
}

TEST(BlockingRunLoop, DelayedTasksRunInDueOrderAndNeverEarly) {
  BlockingRunLoop loop;
  loop.postAfter(kSafetyStop, [&] {
    ADD_FAILURE() << "safety stop";
    loop.stop();
  });
  std::vector<std::string> order;
  const double postedAt = loop.now();
  double laterRanAt = 0.0;
  loop.postAfter(0.04, [&] {
    order.push_back("later");
    laterRanAt = loop.now();
    loop.stop();
  });
  loop.postAfter(0.02, [&] { order.push_back("sooner"); });
  loop.post([&] { order.push_back("now"); });
  loop.run();
  EXPECT_EQ(order, (std::vector<std::string>{"now", "sooner", "later"}));
  // The delay is a lower bound: the task may run late but never before postedAt + 0.04.
  EXPECT_GE(laterRanAt - postedAt, 0.04);
}

TEST(BlockingRunLoop, TimersFireOnIt) {
  auto loop = std::make_shared<BlockingRunLoop>();
  loop->postAfter(kSafetyStop, [&] {
    ADD_FAILURE() << "safety stop";
    loop->stop();
  });
  int ticks = 0;
  auto timer = Timer::scheduled(loop, 0.001, true, [&](Timer& self) {
    if (++ticks == 3) {
      self.invalidate();
      loop->stop();
    }
  });
  loop->run();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer->isValid());
}

TEST(BlockingRunLoop, RunUntilReportsWhetherThePredicateBecameTrue) {
  BlockingRunLoop loop;
  int done = 0;
  std::thread worker([&] { loop.post([&] { done = 1; }); });
  EXPECT_TRUE(loop.runUntil([&] { return done == 1; }, kSafetyStop));
  worker.join();

  // Nothing changes the predicate, so runUntil gives up after 0.01 seconds and returns false.
  EXPECT_FALSE(loop.runUntil([] { return false; }, 0.01));

  loop.post([&] { loop.stop(); });
  // A stop ends runUntil early, and the result is still false because the predicate never held.
  EXPECT_FALSE(loop.runUntil([] { return false; }, kSafetyStop));
}

TEST(BlockingRunLoop, RunningFromInsideATaskIsRefused) {
  BlockingRunLoop loop;
  // The nested run call happens inside a task that runUntil executes, and the logic_error surfaces
  // from the outer runUntil.
  loop.post([&] { loop.run(); });
  EXPECT_THROW(loop.runUntil([] { return false; }, kSafetyStop), std::logic_error);
}

}  // namespace
}  // namespace platform::foundation
