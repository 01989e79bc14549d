#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QTimer>
#include <filesystem>

namespace orvane::gui {

class InterfaceSession;

// Writes one PNG of the window as a person would first see it: once the shown screen has
// applied its first snapshot (with rows, or after the scan found none), a frame has drawn
// them, and the covers they asked for have arrived. Then it ends the event loop with status
// 0, or 1 when the picture could not be written or the screen never became ready.
class Screenshot final : public QObject {
  Q_OBJECT

 public:
  Screenshot(QQuickWindow& window, InterfaceSession& session, std::filesystem::path file);

 private:
  void check();
  void frameDrawn();
  bool contentReady();
  void finish(int status);

  QQuickWindow& window_;
  InterfaceSession& session_;
  std::filesystem::path file_;
  QTimer poll_;
  int pollsSinceReady_ = -1;
  int coversAsked_ = -1;  // by the first frame drawn once the content was ready
  int pollsSinceScan_ = 0;
  int waited_ = 0;
};

}  // namespace orvane::gui
