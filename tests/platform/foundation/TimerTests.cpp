/*
 * Drives Timer on a VirtualMainLoop whose time the test moves with advance, so firing times are
 * exact. The tests cover one-shot and repeating firing, invalidation from the callback, from
 * another thread and by destroying or dropping the timer, callbacks that throw, and zero,
 * negative, NaN and infinite intervals. Through ManualRunLoop they also show how a late repeating
 * timer keeps to its grid.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Timer.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::foundation {
namespace {

TEST(Timer, OneShotFiresOnceAtItsTimeAndThenIsInvalid) {
  VirtualMainLoop loop;
  std::vector<double> firedAt;
  auto timer = Timer::scheduled(0.5, false, [&](Timer&) { firedAt.push_back(loop->now()); });
  EXPECT_DOUBLE_EQ(timer->fireDate(), 0.5);

  // At 0.499 s the fire date 0.5 is not yet reached; the extra 0.001 s reaches it exactly.
  loop->advance(0.499);
  EXPECT_TRUE(firedAt.empty());
  EXPECT_TRUE(timer->isValid());
  loop->advance(0.001);
  EXPECT_EQ(firedAt, (std::vector<double>{0.5}));
  EXPECT_FALSE(timer->isValid());
  loop->advance(10.0);
  EXPECT_EQ(firedAt.size(), 1u);
}

TEST(Timer, RepeatingFiresOnItsGridUntilInvalidatedAndThenLetsGoOfItsCallback) {
  VirtualMainLoop loop;
  std::vector<double> firedAt;
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> capturedWeak = captured;
  // The lambda holds a copy of captured, so capturedWeak stays alive only while the timer keeps
  // its callback.
  auto timer = Timer::scheduled(0.25, true, [&, captured](Timer& fired) {
    EXPECT_DOUBLE_EQ(fired.fireDate(), loop->now());
    firedAt.push_back(loop->now());
  });
  captured.reset();

  loop->advance(1.0);
  EXPECT_EQ(firedAt, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
  EXPECT_TRUE(timer->isValid());
  EXPECT_DOUBLE_EQ(timer->fireDate(), 1.25);

  timer->invalidate();
  EXPECT_FALSE(timer->isValid());
  // Invalidation must release the callback, which held the last owner of the int.
  EXPECT_TRUE(capturedWeak.expired());
  loop->advance(1.0);
  EXPECT_EQ(firedAt.size(), 4u);
}

TEST(Timer, InvalidatingFromItsOwnCallback) {
  VirtualMainLoop loop;
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> capturedWeak = captured;
  int fired = 0;
  auto timer = Timer::scheduled(1.0, true, [&fired, captured](Timer& self) {
    if (++fired == 3) self.invalidate();
  });
  captured.reset();

  loop->advance(10.0);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(timer->isValid());
  EXPECT_TRUE(capturedWeak.expired());
  // No follow-up firing may stay queued once the callback invalidated its own timer.
  EXPECT_EQ(loop->pendingTaskCount(), 0u);
}

TEST(Timer, DestroyingTheTimerCancelsAFiringAlreadyQueued) {
  VirtualMainLoop loop;
  int fired = 0;
  auto timer = Timer::scheduled(1.0, true, [&](Timer&) { ++fired; });
  loop->advance(1.0);
  EXPECT_EQ(fired, 1);
  timer.reset();
  loop->advance(5.0);
  EXPECT_EQ(fired, 1);
}

TEST(Timer, TheOwnerMayDropTheTimerInsideItsCallback) {
  VirtualMainLoop loop;
  int fired = 0;
  std::shared_ptr<Timer> timer;
  timer = Timer::scheduled(1.0, true, [&](Timer&) {
    ++fired;
    // Dropping the last shared_ptr from inside the callback must neither break the firing in
    // progress nor let the timer fire again.
    timer.reset();
  });
  loop->advance(5.0);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer, nullptr);
}

TEST(Timer, InvalidatingFromAnotherThreadStopsTheNextFiring) {
  VirtualMainLoop loop;
  int fired = 0;
  auto timer = Timer::scheduled(1.0, true, [&](Timer&) { ++fired; });
  std::thread([&] { timer->invalidate(); }).join();
  EXPECT_FALSE(timer->isValid());
  loop->advance(5.0);
  EXPECT_EQ(fired, 0);
}

TEST(Timer, ACallbackThatThrowsInvalidatesItsTimer) {
  VirtualMainLoop loop;
  int fired = 0;
  auto timer = Timer::scheduled(1.0, true, [&](Timer&) {
    ++fired;
    throw std::runtime_error("callback failed");
  });
  // The exception propagates out of advance, and by then the timer is already invalid.
  EXPECT_THROW(loop->advance(1.0), std::runtime_error);
  EXPECT_FALSE(timer->isValid());
  loop->advance(5.0);
  EXPECT_EQ(fired, 1);
}

TEST(Timer, OddIntervals) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double seconds;
    bool repeats;
    double advanceBy;
    int expectedFirings;
    double expectedInterval;
  };
  // A one-shot with a negative or NaN delay fires on the next turn and keeps interval 0. A
  // repeating timer with a zero or negative interval uses kMinimumInterval and fires ten times
  // within 0.001 s. An infinite interval never fires and the timer stays valid.
  const Case cases[] = {
      {"negative one-shot fires in the next turn", -1.0, false, 0.0, 1, 0.0},
      {"NaN one-shot fires in the next turn", nan, false, 0.0, 1, 0.0},
      {"zero repeating uses the minimum interval", 0.0, true, 0.001, 10, Timer::kMinimumInterval},
      {"negative repeating uses the minimum interval", -3.0, true, 0.001, 10,
       Timer::kMinimumInterval},
      {"infinite one-shot never fires", infinity, false, 1e9, 0, infinity},
      {"infinite repeating never fires", infinity, true, 1e9, 0, infinity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualMainLoop loop;
    int fired = 0;
    auto timer = Timer::scheduled(c.seconds, c.repeats, [&](Timer&) { ++fired; });
    loop->advance(c.advanceBy);
    EXPECT_EQ(fired, c.expectedFirings);
    EXPECT_EQ(timer->interval(), c.expectedInterval);
    if (c.expectedFirings == 0) {
      EXPECT_TRUE(timer->isValid());
    }
  }
}

// A loop whose clock the test sets by hand, to show what a late repeating timer does.
class ManualRunLoop final : public RunLoop {
 public:
  // One call to post or postAfter, kept so the test can run its task by hand at a clock it
  // chooses.
  struct Posted {
    double delay;
    Task task;
  };
  // A plain post is recorded as a zero delay.
  void post(Task task) override { postAfter(0.0, std::move(task)); }
  void postAfter(double seconds, Task task) override {
    posted.push_back({seconds, std::move(task)});
  }
  double now() const override { return clock; }
  bool isCurrentThread() const noexcept override { return true; }

  double clock = 0.0;
  std::vector<Posted> posted;
};

TEST(Timer, ALateRepeatingTimerSkipsTheFiringsItMissed) {
  auto loop = std::make_shared<ManualRunLoop>();
  int fired = 0;
  auto timer = Timer::scheduled(loop, 1.0, true, [&](Timer&) { ++fired; });
  ASSERT_EQ(loop->posted.size(), 1u);
  EXPECT_DOUBLE_EQ(loop->posted[0].delay, 1.0);

  // The loop was busy until 3.5 s: one firing, and the next one keeps to the grid.
  loop->clock = 3.5;
  // Running the posted task at 3.5 s stands for a loop that ran it 2.5 s late. The timer fires
  // once, skips the firings due at 2 and 3, and posts the next for 4.0, a delay of 0.5.
  auto late = std::move(loop->posted[0].task);
  late();
  EXPECT_EQ(fired, 1);
  ASSERT_EQ(loop->posted.size(), 2u);
  EXPECT_DOUBLE_EQ(loop->posted[1].delay, 0.5);
  EXPECT_DOUBLE_EQ(timer->fireDate(), 4.0);
}

TEST(Timer, NeedsALoop) {
  auto previous = RunLoop::mainIfInstalled();
  RunLoop::setMain(nullptr);
  EXPECT_THROW((void)Timer::scheduled(1.0, false, [](Timer&) {}), std::logic_error);
  RunLoop::setMain(previous);
  // With an explicit loop argument, a null loop is rejected as invalid_argument, unlike the
  // logic_error for a missing main loop.
  EXPECT_THROW((void)Timer::scheduled(nullptr, 1.0, false, [](Timer&) {}), std::invalid_argument);
}

}  // namespace
}  // namespace platform::foundation
