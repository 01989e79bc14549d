#include "platform/foundation/RunLoop.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace platform::foundation {
namespace {

std::mutex& mainLoopMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<RunLoop>& mainLoop() {  // guarded by mainLoopMutex()
  static std::shared_ptr<RunLoop> loop;
  return loop;
}

}  // namespace

void RunLoop::setMain(std::shared_ptr<RunLoop> loop) {
  std::shared_ptr<RunLoop> previous;
  {
    std::lock_guard lock(mainLoopMutex());
    previous = std::exchange(mainLoop(), std::move(loop));
  }
  // The previous loop may be destroyed here, outside the lock: its pending tasks may hold
  // objects whose destructors reach for the main loop.
}

std::shared_ptr<RunLoop> RunLoop::main() {
  auto loop = mainIfInstalled();
  if (!loop) throw std::logic_error("no main run loop is installed (RunLoop::setMain)");
  return loop;
}

std::shared_ptr<RunLoop> RunLoop::mainIfInstalled() noexcept {
  std::lock_guard lock(mainLoopMutex());
  return mainLoop();
}

bool RunLoop::isMainThread() noexcept {
  auto loop = mainIfInstalled();
  return loop && loop->isCurrentThread();
}

}  // namespace platform::foundation
