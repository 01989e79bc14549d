/*
 * Checks VirtualRunLoop, whose clock moves only when a test calls advance. Tasks from post and
 * postAfter run in due-time order, and tasks due at the same time run in posting order.
 * runUntilIdle drains only what is due now. Tests record each run and its virtual time as Ran
 * values, then compare them with an expected list. Further cases cover odd delays, re-entrant
 * advance, a throwing task, posting from several threads and which thread the loop counts as its
 * own.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/VirtualRunLoop.h"

namespace platform::foundation {
namespace {

// One task run: its label and the loop's now() when it ran; the defaulted == lets EXPECT_EQ
// compare whole vectors of these.
struct Ran {
  std::string label;
  double at;
  bool operator==(const Ran&) const = default;
};

// gtest finds this overload by argument-dependent lookup and prints a failing Ran as label@time.
void PrintTo(const Ran& ran, std::ostream* out) {
  *out << ran.label << "@" << ran.at;
}

TEST(VirtualRunLoop, RunsDueTasksInDueOrderThenPostingOrderAtTheirDueTimes) {
  VirtualRunLoop loop;
  std::vector<Ran> ran;
  auto record = [&](std::string label) {
    // label is captured by value so each task keeps its own string; ran and loop are references
    // and must outlive every run.
    return [&ran, &loop, label] { ran.push_back({label, loop.now()}); };
  };
  loop.postAfter(0.3, record("c"));
  loop.postAfter(0.1, record("a"));
  loop.postAfter(0.3, record("d"));
  loop.post(record("now"));
  loop.postAfter(0.2, record("b"));
  loop.postAfter(0.5, record("later"));

  // Everything due at or before 0.3 runs, including both 0.3 tasks; only the 0.5 task stays
  // pending.
  loop.advance(0.3);

  // "now" runs first at 0.0 because post means due at the current time; c and d tie at 0.3 and
  // keep their posting order.
  const std::vector<Ran> expected = {{"now", 0.0}, {"a", 0.1}, {"b", 0.2}, {"c", 0.3}, {"d", 0.3}};
  EXPECT_EQ(ran, expected);
  EXPECT_DOUBLE_EQ(loop.now(), 0.3);
  EXPECT_EQ(loop.pendingTaskCount(), 1u);
}

TEST(VirtualRunLoop, TasksPostedWhileAdvancingRunWhenTheyFallDueInsideTheWindow) {
  VirtualRunLoop loop;
  std::vector<Ran> ran;
  // Delays posted from inside a task count from its time, 1.0: "same time" runs at 1.0, "inside"
  // at 1.5 within the window, and "outside" at 6.0 beyond it.
  loop.postAfter(1.0, [&] {
    ran.push_back({"first", loop.now()});
    loop.post([&] { ran.push_back({"same time", loop.now()}); });
    loop.postAfter(0.5, [&] { ran.push_back({"inside", loop.now()}); });
    loop.postAfter(5.0, [&] { ran.push_back({"outside", loop.now()}); });
  });
  loop.postAfter(1.2, [&] { ran.push_back({"queued before", loop.now()}); });

  loop.advance(2.0);
  // "queued before" (1.2) runs between 1.0 and 1.5, so order follows due time, not when a task was
  // posted.
  EXPECT_EQ(ran, (std::vector<Ran>{
                     {"first", 1.0}, {"same time", 1.0}, {"queued before", 1.2}, {"inside", 1.5}}));
  EXPECT_DOUBLE_EQ(loop.now(), 2.0);
  EXPECT_EQ(loop.pendingTaskCount(), 1u);

  loop.advance(4.0);
  EXPECT_EQ(ran.back(), (Ran{"outside", 6.0}));
  EXPECT_EQ(loop.pendingTaskCount(), 0u);
}

TEST(VirtualRunLoop, RunUntilIdleRunsChainsDueNowWithoutMovingTheClock) {
  VirtualRunLoop loop;
  loop.advance(3.0);
  int chain = 0;
  bool future = false;
  std::function<void()> step = [&] {
    // Each step reposts itself until chain reaches 5, so runUntilIdle must also drain tasks added
    // while it runs.
    if (++chain < 5) loop.post(step);
  };
  loop.post(step);
  loop.postAfter(0.001, [&] { future = true; });

  loop.runUntilIdle();
  EXPECT_EQ(chain, 5);
  EXPECT_FALSE(future);
  EXPECT_DOUBLE_EQ(loop.now(), 3.0);
  EXPECT_EQ(loop.pendingTaskCount(), 1u);
}

TEST(VirtualRunLoop, ManySmallAdvancesAddUpExactly) {
  VirtualRunLoop loop;
  bool ran = false;
  loop.postAfter(1.0, [&] { ran = true; });
  // Adding 0.1 ten times in binary floating point does not give exactly 1.0, yet the exact
  // EXPECT_EQ below requires now() to be exactly 1.0.
  for (int i = 0; i < 10; ++i)
    loop.advance(0.1);
  EXPECT_TRUE(ran);
  EXPECT_EQ(loop.now(), 1.0);
}

TEST(VirtualRunLoop, OddDelaysAndAdvances) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double delay;
    bool runsOnIdle;
    std::size_t pendingAfter;
  };
  // Negative and NaN delays act as zero, an infinite delay is dropped, and 1e300 stays queued
  // because runUntilIdle never moves the clock.
  const Case cases[] = {
      {"negative delay runs now", -2.0, true, 0},
      {"NaN delay runs now", nan, true, 0},
      {"infinite delay is dropped", infinity, false, 0},
      {"huge delay stays queued", 1e300, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualRunLoop loop;
    loop.advance(1.0);
    bool ran = false;
    loop.postAfter(c.delay, [&] { ran = true; });
    loop.runUntilIdle();
    EXPECT_EQ(ran, c.runsOnIdle);
    EXPECT_EQ(loop.pendingTaskCount(), c.pendingAfter);
    EXPECT_DOUBLE_EQ(loop.now(), 1.0);
  }

  VirtualRunLoop loop;
  loop.advance(2.0);
  // Negative and NaN advances leave the clock at 2.0.
  loop.advance(-1.0);
  loop.advance(nan);
  EXPECT_DOUBLE_EQ(loop.now(), 2.0);
}

TEST(VirtualRunLoop, AdvancingFromInsideATaskIsRefused) {
  VirtualRunLoop loop;
  loop.post([&] { loop.advance(1.0); });
  // Calling advance from inside a task throws std::logic_error, and the exception escapes
  // runUntilIdle.
  EXPECT_THROW(loop.runUntilIdle(), std::logic_error);

  // Still usable afterwards.
  bool ran = false;
  loop.postAfter(0.5, [&] { ran = true; });
  loop.advance(1.0);
  EXPECT_TRUE(ran);
}

TEST(VirtualRunLoop, AThrowingTaskStopsTheClockAtItsTimeAndKeepsTheRest) {
  VirtualRunLoop loop;
  bool later = false;
  loop.postAfter(1.0, [] { throw std::runtime_error("boom"); });
  loop.postAfter(2.0, [&] { later = true; });

  // The 1.0 task's exception escapes advance with now() left at 1.0 and the 2.0 task still queued;
  // advancing 4.0 more later reaches 5.0.
  EXPECT_THROW(loop.advance(5.0), std::runtime_error);
  EXPECT_DOUBLE_EQ(loop.now(), 1.0);
  EXPECT_FALSE(later);
  EXPECT_EQ(loop.pendingTaskCount(), 1u);

  loop.advance(4.0);
  EXPECT_TRUE(later);
  EXPECT_DOUBLE_EQ(loop.now(), 5.0);
}

TEST(VirtualRunLoop, PostingFromOtherThreadsKeepsEachThreadsOrder) {
  VirtualRunLoop loop;
  constexpr int kThreads = 4;
  constexpr int kTasksEach = 200;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Threads interleave freely, so only each thread's own order of 0..199 is checked.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kTasksEach; ++i)
        loop.post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  for (auto& thread : threads)
    thread.join();
  // Posting only queues: all 800 tasks are pending before anything runs.
  EXPECT_EQ(loop.pendingTaskCount(), std::size_t{kThreads * kTasksEach});

  loop.runUntilIdle();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), std::size_t{kTasksEach});
    for (int i = 0; i < kTasksEach; ++i)
      EXPECT_EQ(seen[t][i], i);
  }
}

TEST(VirtualRunLoop, ItsThreadIsTheOneThatMadeIt) {
  VirtualRunLoop loop;
  // The constructing thread is the current one; the second thread below sees false.
  EXPECT_TRUE(loop.isCurrentThread());
  bool onOtherThread = true;
  std::thread([&] { onOtherThread = loop.isCurrentThread(); }).join();
  EXPECT_FALSE(onOtherThread);
}

}  // namespace
}  // namespace platform::foundation
