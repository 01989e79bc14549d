#include "gui/Screenshot.h"

#include <QCoreApplication>
#include <QImage>
#include <cstdio>

#include "gui/InterfaceSession.h"
#include "gui/bridge/CollectionModel.h"

namespace orvane::gui {

namespace {

constexpr int kPollMilliseconds = 10;
// Give up after this long: a screen that never fills is an error worth reporting.
constexpr int kLongestWaitMilliseconds = 120'000;
// Covers still loading after this long are drawn as placeholders.
constexpr int kFramesForCovers = 100;

}  // namespace

Screenshot::Screenshot(QQuickWindow& window, InterfaceSession& session, std::filesystem::path file)
    : window_(window), session_(session), file_(std::move(file)) {
  connect(&poll_, &QTimer::timeout, this, &Screenshot::check);
  poll_.start(kPollMilliseconds);
}

bool Screenshot::contentReady() const {
  const auto* collection = qobject_cast<CollectionModel*>(session_.bridge().collection());
  if (!collection || !collection->loaded()) return false;
  return collection->count() > 0 || session_.scanFinished();
}

void Screenshot::check() {
  waited_ += kPollMilliseconds;
  if (waited_ > kLongestWaitMilliseconds) {
    std::fprintf(stderr, "orvane: the window did not show its content in time\n");
    finish(1);
    return;
  }
  if (framesSinceReady_ < 0) {
    if (!contentReady()) return;
    framesSinceReady_ = 0;
    window_.update();
    return;
  }
  ++framesSinceReady_;
  // A few polls for QML to lay out the rows and ask for their covers, then until the covers
  // have arrived and been drawn.
  quietPolls_ = session_.artwork().pending() > 0 ? 0 : quietPolls_ + 1;
  if (framesSinceReady_ < 3) return;
  if (quietPolls_ < 3 && framesSinceReady_ < kFramesForCovers) return;
  const QImage image = window_.grabWindow();
  if (image.isNull() || !image.save(QString::fromStdString(file_.string()), "PNG")) {
    std::fprintf(stderr, "orvane: could not write the screenshot to %s\n", file_.c_str());
    finish(1);
    return;
  }
  finish(0);
}

void Screenshot::finish(int status) {
  poll_.stop();
  QCoreApplication::exit(status);
}

}  // namespace orvane::gui
