#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "tests/platform/foundation/Waiting.h"

namespace platform::audio::testing {

// A virtual main loop for tests whose events come from another thread: it wakes the test when
// a task is posted, so the test can wait for events without sleeping.
class SignallingMainLoop final : public foundation::RunLoop {
 public:
  // Installs itself as the main loop until destroyed (use make()).
  static std::shared_ptr<SignallingMainLoop> make() {
    auto loop = std::make_shared<SignallingMainLoop>();
    loop->previous_ = RunLoop::mainIfInstalled();
    RunLoop::setMain(loop);
    return loop;
  }
  ~SignallingMainLoop() override = default;
  void uninstall() { RunLoop::setMain(std::move(previous_)); }

  void post(Task task) override {
    loop_.post(std::move(task));
    signal();
  }
  void postAfter(double seconds, Task task) override {
    loop_.postAfter(seconds, std::move(task));
    signal();
  }
  double now() const override { return loop_.now(); }
  bool isCurrentThread() const noexcept override { return loop_.isCurrentThread(); }

  // Runs the tasks posted so far, and waits for more, until `done()` holds. False when the
  // safety limit ran out first.
  template <class Predicate>
  bool runUntil(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + foundation::kSafetyWait;
    for (;;) {
      std::uint64_t seen = posts();
      loop_.runUntilIdle();
      if (done()) return true;
      std::unique_lock lock(mutex_);
      if (!posted_.wait_until(lock, deadline, [&] { return posts_ != seen; })) return false;
    }
  }

 private:
  std::uint64_t posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  void signal() {
    std::lock_guard lock(mutex_);
    ++posts_;
    posted_.notify_all();
  }

  foundation::VirtualRunLoop loop_;
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::uint64_t posts_ = 0;  // guarded by mutex_
  std::shared_ptr<RunLoop> previous_;
};

}  // namespace platform::audio::testing
