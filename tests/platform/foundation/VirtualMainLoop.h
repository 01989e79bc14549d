#pragma once

#include <memory>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualRunLoop.h"

namespace platform::foundation {

// Installs a fresh VirtualRunLoop as the main loop for the lifetime of a test, then puts
// back whatever was installed before.
class VirtualMainLoop {
 public:
  VirtualMainLoop()
      : loop_(std::make_shared<VirtualRunLoop>()), previous_(RunLoop::mainIfInstalled()) {
    RunLoop::setMain(loop_);
  }
  ~VirtualMainLoop() { RunLoop::setMain(std::move(previous_)); }
  VirtualMainLoop(const VirtualMainLoop&) = delete;
  VirtualMainLoop& operator=(const VirtualMainLoop&) = delete;

  VirtualRunLoop& operator*() const noexcept { return *loop_; }
  VirtualRunLoop* operator->() const noexcept { return loop_.get(); }
  const std::shared_ptr<VirtualRunLoop>& pointer() const noexcept { return loop_; }

 private:
  std::shared_ptr<VirtualRunLoop> loop_;
  std::shared_ptr<RunLoop> previous_;
};

}  // namespace platform::foundation
