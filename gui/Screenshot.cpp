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
// How long an empty list may take to show what the scan found.
constexpr int kPollsForScanResults = 30;
// Covers still loading after this many polls are drawn as placeholders.
constexpr int kPollsForCovers = 100;

}  // namespace

Screenshot::Screenshot(QQuickWindow& window, InterfaceSession& session, std::filesystem::path file)
    : window_(window), session_(session), file_(std::move(file)) {
  connect(&poll_, &QTimer::timeout, this, &Screenshot::check);
  // Queued: the frame may be drawn on a thread of the scene graph's.
  connect(&window_, &QQuickWindow::frameSwapped, this, &Screenshot::frameDrawn,
          Qt::QueuedConnection);
  poll_.start(kPollMilliseconds);
}

bool Screenshot::contentReady() {
  const auto* collection = qobject_cast<CollectionModel*>(session_.bridge().collection());
  if (!collection || !collection->loaded()) return false;
  if (collection->count() > 0) return true;
  // Still empty once the scan is over: the songs it found take a moment to reach the list.
  if (session_.scanFinished()) ++pollsSinceScan_;
  return pollsSinceScan_ > kPollsForScanResults;
}

void Screenshot::check() {
  waited_ += kPollMilliseconds;
  if (waited_ > kLongestWaitMilliseconds) {
    std::fprintf(stderr, "orvane: the window did not show its content in time\n");
    finish(1);
    return;
  }
  if (pollsSinceReady_ < 0) {
    if (!contentReady()) return;
    pollsSinceReady_ = 0;
    window_.update();
    return;
  }
  ++pollsSinceReady_;
  // The rows are drawn, then their covers: those asked for by the time of that frame. Rows
  // made ahead below the window's edge ask for theirs later, and are not waited for.
  if (coversAsked_ < 0) return;
  if (session_.artwork().done() < coversAsked_ && pollsSinceReady_ < kPollsForCovers) return;
  const QImage image = window_.grabWindow();
  if (image.isNull() || !image.save(QString::fromStdString(file_.string()), "PNG")) {
    std::fprintf(stderr, "orvane: could not write the screenshot to %s\n", file_.c_str());
    finish(1);
    return;
  }
  finish(0);
}

void Screenshot::frameDrawn() {
  if (pollsSinceReady_ >= 0 && coversAsked_ < 0) coversAsked_ = session_.artwork().asked();
}

void Screenshot::finish(int status) {
  poll_.stop();
  QCoreApplication::exit(status);
}

}  // namespace orvane::gui
