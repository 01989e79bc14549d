/*
 * Drives DisplayLink on a VirtualMainLoop whose clock moves only through advance, so frame counts
 * and timestamps come out exact. The tests check that frames arrive only between start and stop,
 * spaced by the frame interval and counted from the latest start. They also check how bad
 * intervals are rejected, how a link behaves when it is stopped, invalidated or released from its
 * own callback, what a throwing callback does, and that destruction ends the frames.
 */
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/DisplayLink.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::foundation {
namespace {

TEST(DisplayLink, DeliversEveryFrameWithItsTimestampOnlyWhileRunning) {
  VirtualMainLoop loop;
  std::vector<double> frames;
  auto link = DisplayLink::make([&](double timestamp) { frames.push_back(timestamp); });
  EXPECT_FALSE(link->isRunning());
  // This second passes while the link is stopped, so no frame is delivered and the clock stands at
  // 1.0 when start is called.
  loop->advance(1.0);
  EXPECT_TRUE(frames.empty());

  link->start();
  EXPECT_TRUE(link->isRunning());
  // At the default interval, 0.05 s holds exactly three ticks, at 1.0 + 1/60, 1.0 + 2/60 and 1.0 +
  // 3/60.
  loop->advance(0.05);
  ASSERT_EQ(frames.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(frames[i], 1.0 + (i + 1) / 60.0, 1e-9);
  EXPECT_EQ(link->timestamp(), frames.back());

  link->stop();
  EXPECT_FALSE(link->isRunning());
  loop->advance(1.0);
  EXPECT_EQ(frames.size(), 3u);

  // A restart counts its frames from the restart.
  link->start();
  // The restart happens at 2.05 (1.0 + 0.05 + 1.0), so the first new frame lands one interval
  // after that, not on the old frame grid.
  loop->advance(1.0 / 60.0);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_NEAR(frames.back(), 2.05 + 1.0 / 60.0, 1e-9);

  // One second at the default rate is sixty frames.
  loop->advance(1.0);
  // Four frames so far plus sixty for this second.
  EXPECT_EQ(frames.size(), 64u);
}

TEST(DisplayLink, FrameIntervalIsSettableAndBadValuesRestoreTheDefault) {
  struct Case {
    double requested;
    double expected;
  };
  const Case cases[] = {
      {0.5, 0.5},
      {0.0, DisplayLink::kDefaultFrameInterval},
      {-1.0, DisplayLink::kDefaultFrameInterval},
      {std::numeric_limits<double>::quiet_NaN(), DisplayLink::kDefaultFrameInterval},
      {std::numeric_limits<double>::infinity(), DisplayLink::kDefaultFrameInterval},
  };
  for (const auto& c : cases) {
    VirtualMainLoop loop;
    int frames = 0;
    auto link = DisplayLink::make([&](double) { ++frames; });
    link->setFrameInterval(c.requested);
    EXPECT_EQ(link->frameInterval(), c.expected);
    link->start();
    loop->advance(1.0);
    // The expected count is one second divided by the interval, rounded to the nearest whole
    // number: 0.5 gives 2 frames and the default gives 60.
    EXPECT_EQ(frames, static_cast<int>(1.0 / c.expected + 0.5)) << c.requested;
  }
}

TEST(DisplayLink, ChangingTheIntervalWhileRunningTakesEffectFromTheChange) {
  VirtualMainLoop loop;
  std::vector<double> frames;
  auto link = DisplayLink::make([&](double timestamp) { frames.push_back(timestamp); });
  link->setFrameInterval(0.1);
  link->start();
  // With a 0.1 interval, 0.25 s yields frames at 0.1 and 0.2. The change at 0.25 puts the next
  // frame one new interval later, at 1.25, rather than at 1.0 or 1.1.
  loop->advance(0.25);
  link->setFrameInterval(1.0);
  EXPECT_TRUE(link->isRunning());
  loop->advance(1.0);
  EXPECT_EQ(frames, (std::vector<double>{0.1, 0.2, 1.25}));
}

TEST(DisplayLink, StoppingInvalidatingOrDroppingItFromItsOwnCallback) {
  enum class Action { Stop, Invalidate, Drop };
  for (const Action action : {Action::Stop, Action::Invalidate, Action::Drop}) {
    VirtualMainLoop loop;
    int frames = 0;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> capturedWeak = captured;
    std::shared_ptr<DisplayLink> link;
    // After captured.reset() below, the copy held by this lambda is the only owner, so
    // capturedWeak expiring shows the link has released its callback.
    link = DisplayLink::make([&, captured](double) {
      if (++frames < 2) return;
      if (action == Action::Stop) link->stop();
      if (action == Action::Invalidate) link->invalidate();
      if (action == Action::Drop) link.reset();
    });
    captured.reset();
    link->start();
    loop->advance(1.0);
    EXPECT_EQ(frames, 2) << static_cast<int>(action);
    // Stop keeps the callback for a later start, while invalidate and dropping the last shared_ptr
    // both release it.
    EXPECT_EQ(capturedWeak.expired(), action != Action::Stop) << static_cast<int>(action);
    if (action == Action::Invalidate) {
      // After invalidate, start is ignored: the link neither runs nor becomes valid again.
      link->start();
      EXPECT_FALSE(link->isRunning());
      EXPECT_FALSE(link->isValid());
    }
  }
}

TEST(DisplayLink, ACallbackThatThrowsStopsItUntilStartedAgain) {
  VirtualMainLoop loop;
  int frames = 0;
  auto link = DisplayLink::make([&](double) {
    if (++frames == 1) throw std::runtime_error("frame failed");
  });
  link->start();
  // The exception passes out of advance to the caller, and the link is left stopped.
  EXPECT_THROW(loop->advance(1.0), std::runtime_error);
  EXPECT_FALSE(link->isRunning());
  loop->advance(1.0);
  EXPECT_EQ(frames, 1);

  link->start();
  loop->advance(1.0);
  // The first frame plus sixty from one second after the restart.
  EXPECT_EQ(frames, 61);
}

TEST(DisplayLink, DestroyingItStopsTheFrames) {
  VirtualMainLoop loop;
  int frames = 0;
  auto link = DisplayLink::make([&](double) { ++frames; });
  link->start();
  loop->advance(1.0 / 60.0);
  // Releasing the only shared_ptr ends the frames, so no later tick reaches the callback.
  link.reset();
  loop->advance(1.0);
  EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace platform::foundation
