#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace orvane::gui {

// The main loop on Qt's event loop: tasks are queued calls on the thread that made the loop
// (the GUI thread), delayed tasks single-shot timers there. Made after the QGuiApplication.
class QtRunLoop final : public platform::foundation::RunLoop {
 public:
  QtRunLoop();
  ~QtRunLoop() override;
  QtRunLoop(const QtRunLoop&) = delete;
  QtRunLoop& operator=(const QtRunLoop&) = delete;

  void post(Task task) override;
  void postAfter(double seconds, Task task) override;
  double now() const override;
  bool isCurrentThread() const noexcept override;

 private:
  // Receives the queued calls; lives on the loop's thread.
  std::unique_ptr<QObject> context_;
  // Cleared when the loop goes: tasks still queued in Qt then do nothing.
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  QThread* thread_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace orvane::gui
