#include "gui/QtRunLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <cmath>
#include <limits>

namespace orvane::gui {

QtRunLoop::QtRunLoop()
    : context_(std::make_unique<QObject>()),
      thread_(QThread::currentThread()),
      start_(std::chrono::steady_clock::now()) {}

QtRunLoop::~QtRunLoop() {
  // The last owner may be a task being released inside Qt's event handling, where deleting
  // the receiver of posted events at once would deadlock; queued tasks are dropped either way.
  alive_->store(false);
  if (QCoreApplication::instance()) context_.release()->deleteLater();
}

void QtRunLoop::post(Task task) {
  QMetaObject::invokeMethod(
      context_.get(),
      [alive = alive_, task = std::move(task)] {
        if (alive->load()) task();
      },
      Qt::QueuedConnection);
}

void QtRunLoop::postAfter(double seconds, Task task) {
  if (std::isinf(seconds) && seconds > 0) return;
  if (!(seconds > 0)) {
    post(std::move(task));
    return;
  }
  // Timers start on the loop's thread, whichever thread asked.
  const auto milliseconds = static_cast<int>(
      std::min(std::ceil(seconds * 1000.0), static_cast<double>(std::numeric_limits<int>::max())));
  QObject* context = context_.get();
  post([context, alive = alive_, milliseconds, task = std::move(task)]() mutable {
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, context,
                       [alive = std::move(alive), task = std::move(task)] {
                         if (alive->load()) task();
                       });
  });
}

double QtRunLoop::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool QtRunLoop::isCurrentThread() const noexcept {
  return QThread::currentThread() == thread_;
}

}  // namespace orvane::gui
