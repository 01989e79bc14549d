/*
 * Checks the process-wide main run loop: main() throws when none is installed, and a live
 * VirtualMainLoop becomes main and makes only its creating thread the main thread. A nested one,
 * once destroyed, is released and gives main back to the outer loop.
 */
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::foundation {
namespace {

TEST(RunLoop, WithoutAnInstalledMainLoopMainThrowsAndNothingIsTheMainThread) {
  auto previous = RunLoop::mainIfInstalled();
  RunLoop::setMain(nullptr);
  EXPECT_EQ(RunLoop::mainIfInstalled(), nullptr);
  EXPECT_THROW(RunLoop::main(), std::logic_error);
  EXPECT_FALSE(RunLoop::isMainThread());
  // Puts back whatever loop was installed before, so later tests in this process are unaffected.
  RunLoop::setMain(previous);
}

TEST(RunLoop, TheInstalledLoopIsMainAndItsThreadIsTheMainThread) {
  VirtualMainLoop loop;
  EXPECT_EQ(RunLoop::main(), loop.pointer());
  EXPECT_TRUE(RunLoop::isMainThread());
  bool mainOnOtherThread = true;
  std::thread([&] { mainOnOtherThread = RunLoop::isMainThread(); }).join();
  EXPECT_FALSE(mainOnOtherThread);
}

TEST(RunLoop, ReplacingTheMainLoopLetsGoOfTheOldOne) {
  VirtualMainLoop outer;
  std::weak_ptr<VirtualRunLoop> inner;
  {
    VirtualMainLoop installed;
    inner = installed.pointer();
    EXPECT_EQ(RunLoop::main(), installed.pointer());
  }
  EXPECT_TRUE(inner.expired());
  EXPECT_EQ(RunLoop::main(), outer.pointer());
}

}  // namespace
}  // namespace platform::foundation
