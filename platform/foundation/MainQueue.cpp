/*
 * Forwards tasks to the installed main RunLoop, which handles queuing and timing.
 */
#include "platform/foundation/MainQueue.h"

#include <utility>

namespace platform::foundation {

void MainQueue::async(RunLoop::Task task) {
  RunLoop::main()->post(std::move(task));
}

void MainQueue::after(double seconds, RunLoop::Task task) {
  RunLoop::main()->postAfter(seconds, std::move(task));
}

}  // namespace platform::foundation
