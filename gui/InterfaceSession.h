#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/shell/AppServices.h"
#include "app/shell/CommandLine.h"
#include "gui/LibraryOpening.h"
#include "gui/QtRunLoop.h"
#include "gui/TextSizeFollower.h"
#include "gui/bridge/ArtworkStore.h"
#include "gui/bridge/InterfaceBridge.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/DeferredAudioOutput.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Window.h"

namespace orvane::gui {

// One run of the interface: the Qt main loop installed as the program's, the app's services,
// the model's scene and window with the tab bar as root, the bridge QML draws from, and the
// library scan with its progress. The program and the window tests both start one.
// Made and destroyed on the GUI thread, after the QGuiApplication.
class InterfaceSession final : public QObject {
  Q_OBJECT

 public:
  struct Options {
    // The music folder; none: the user's, or the demo library when that holds no music.
    // These three are LibraryOpening's options, unused when the caller opens the library.
    std::optional<std::filesystem::path> library;
    std::optional<std::filesystem::path> dataDirectory;
    bool demo = false;
    bool dark = false;
    // Points; the window starts this size.
    double width = 390;
    double height = 844;
    // Where the player plays; none: mpv on the default sound device.
    std::shared_ptr<platform::audio::AudioOutput> output;
  };

  // Throws what opening the library throws, with a message for the user. The library comes
  // from `opening` when the caller began opening it ahead; else it is opened here.
  static std::unique_ptr<InterfaceSession> start(Options options,
                                                 LibraryOpening* opening = nullptr);
  ~InterfaceSession() override;

  // Makes the bridge ("ui") and the artwork ("image://artwork/…") known to `engine`, and
  // measures the interface files with its fonts for the layouts.
  void install(QQmlEngine& engine);

  InterfaceBridge& bridge() { return *bridge_; }
  ArtworkStore& artwork() { return *artwork_; }
  // True once the first scan has ended.
  bool scanFinished() const { return scanFinished_; }

 private:
  InterfaceSession() = default;
  void beginScan();
  bool shownScreenLoaded() const;

  std::shared_ptr<QtRunLoop> loop_;
  std::shared_ptr<platform::audio::DeferredAudioOutput> deferredOutput_;  // null when given one
  std::unique_ptr<AppServices> services_;
  std::shared_ptr<platform::ui::Scene> scene_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<ArtworkStore> artwork_;
  std::unique_ptr<InterfaceBridge> bridge_;
  std::unique_ptr<TextSizeFollower> textSize_;
  QTimer frames_;
  bool scanStarted_ = false;
  std::optional<double> firstRowsAt_;  // when the shown screen first had its rows
  bool scanFinished_ = false;
};

}  // namespace orvane::gui
