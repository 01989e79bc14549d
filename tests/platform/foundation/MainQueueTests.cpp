/*
 * Checks MainQueue scheduling on a VirtualMainLoop. Async work runs only when the loop runs, in
 * first-in first-out order, even when it is queued from the main thread. After runs once the
 * virtual clock reaches its delay. Work posted from another thread runs on the main thread. Both
 * calls throw std::logic_error when no main RunLoop is installed.
 */
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/MainQueue.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::foundation {
namespace {

TEST(MainQueue, AsyncRunsInALaterTurnInOrderEvenFromTheMainThread) {
  VirtualMainLoop loop;
  std::vector<int> order;
  MainQueue::async([&] {
    order.push_back(1);
    MainQueue::async([&] { order.push_back(3); });
    order.push_back(2);
  });
  MainQueue::async([&] { order.push_back(4); });
  // Nothing runs at the call itself, not even on the main thread; runUntilIdle drains the queue.
  EXPECT_TRUE(order.empty());

  loop->runUntilIdle();
  // The task queued from inside a task runs after the ones already queued.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
}

TEST(MainQueue, AfterRunsOnceItsDelayHasPassed) {
  VirtualMainLoop loop;
  std::vector<double> ranAt;
  MainQueue::after(0.1, [&] { ranAt.push_back(loop->now()); });
  MainQueue::after(5.0, [&] { ranAt.push_back(loop->now()); });
  // 0.099 s falls just short of the 0.1 delay; the next 0.001 reaches it exactly.
  loop->advance(0.099);
  EXPECT_TRUE(ranAt.empty());
  loop->advance(0.001);
  EXPECT_EQ(ranAt, (std::vector<double>{0.1}));
  loop->advance(10.0);
  EXPECT_EQ(ranAt, (std::vector<double>{0.1, 5.0}));
}

TEST(MainQueue, WorkFromAnotherThreadComesBackToTheMainThread) {
  VirtualMainLoop loop;
  bool ranOnMain = false;
  bool workerWasMain = true;
  std::thread([&] {
    workerWasMain = MainQueue::isCurrent();
    MainQueue::async([&] { ranOnMain = MainQueue::isCurrent(); });
  }).join();
  EXPECT_FALSE(workerWasMain);
  loop->runUntilIdle();
  EXPECT_TRUE(ranOnMain);
}

TEST(MainQueue, RefusesWhenNoMainLoopIsInstalled) {
  auto previous = RunLoop::mainIfInstalled();
  // The previous main loop is put back at the end, so later tests in the process still have one.
  RunLoop::setMain(nullptr);
  EXPECT_THROW(MainQueue::async([] {}), std::logic_error);
  EXPECT_THROW(MainQueue::after(1.0, [] {}), std::logic_error);
  RunLoop::setMain(previous);
}

}  // namespace
}  // namespace platform::foundation
