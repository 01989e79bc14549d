#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QTimer>
#include <filesystem>

namespace orvane::gui {

class InterfaceSession;

// Writes one PNG of the window as a person would first see it: once the shown screen has
// applied its first snapshot (with rows, or after the scan found none) and the covers asked
// for have arrived, after a frame has been drawn with them. Then it ends the event loop with
// status 0, or 1 when the picture could not be written or the screen never became ready.
class Screenshot final : public QObject {
  Q_OBJECT

 public:
  Screenshot(QQuickWindow& window, InterfaceSession& session, std::filesystem::path file);

 private:
  void check();
  bool contentReady() const;
  void finish(int status);

  QQuickWindow& window_;
  InterfaceSession& session_;
  std::filesystem::path file_;
  QTimer poll_;
  int framesSinceReady_ = -1;
  int waited_ = 0;
  int quietPolls_ = 0;
};

}  // namespace orvane::gui
