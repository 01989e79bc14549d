/*
 * A Qt Quick test runner for window tests. Before the QML tests run, Setup writes the five-song
 * description into a temporary folder and builds a music library from it. It then starts an
 * interface session over that library, with mpv playing through its null audio driver. It installs
 * the session into the engine and exposes the two probes as the context properties player and
 * device, so tests can read the player and change system settings directly.
 */
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/InterfaceSession.h"
#include "gui/TextSize.h"
#include "gui/symbols/QmlSymbols.h"
#include "platform/audio/MpvAudioOutput.h"
#include "platform/media/Item.h"
#include "platform/media/SystemPlayer.h"
#include "platform/ui/Device.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/make-library/MakeLibrary.h"

namespace {

// Five songs whose files lie in another order than their titles.
constexpr std::string_view kLibrary = R"({
  "songs": [
    {"path": "Ann/Doors/01 Echo.mp3", "title": "Echo", "artist": "Ann", "album": "Doors",
     "trackNumber": 1, "cover": "#c04020"},
    {"path": "Ann/Doors/02 Alpha.mp3", "title": "Alpha", "artist": "Ann", "album": "Doors",
     "trackNumber": 2, "cover": "#c04020"},
    {"path": "Bo/Fields/01 Delta.flac", "title": "Delta", "artist": "Bo", "album": "Fields"},
    {"path": "Bo/Fields/02 Charlie.flac", "title": "Charlie", "artist": "Bo", "album": "Fields"},
    {"path": "Cy/Bravo.wav", "title": "Bravo", "artist": "Cy"}
  ]
})";

// What the player holds, read from the player itself rather than from the window.
class PlayerProbe : public QObject {
  Q_OBJECT

 public:
  // Empty when there is no player, nothing is playing, or the title is not a string.
  Q_INVOKABLE QString nowPlayingTitle() const {
    const auto player = platform::media::SystemPlayer::systemMusicPlayer();
    const auto item = player ? player->nowPlayingItem() : nullptr;
    if (!item) return {};
    const auto title = item->valueForKey("title");
    return title.ifString() ? QString::fromStdString(*title.ifString()) : QString();
  }
  Q_INVOKABLE int queueLength() const {
    const auto player = platform::media::SystemPlayer::systemMusicPlayer();
    // Zero when there is no system player.
    return player ? static_cast<int>(player->numberOfItems()) : 0;
  }
  Q_INVOKABLE int nowPlayingIndex() const {
    const auto player = platform::media::SystemPlayer::systemMusicPlayer();
    // -1 when there is no system player.
    return player ? static_cast<int>(player->indexOfNowPlayingItem()) : -1;
  }
};

// The user's system-wide settings, as the desktop would change them while the window runs.
class DeviceProbe : public QObject {
  Q_OBJECT

 public:
  // A category name as ORVANE_TEXT_SIZE takes it ("accessibilityLarge").
  Q_INVOKABLE bool setTextSize(const QString& name) {
    // An unknown name changes nothing and returns false.
    const auto category = orvane::gui::contentSizeCategoryNamed(name.toStdString());
    if (category) platform::ui::Device::current().setPreferredContentSizeCategory(*category);
    return category.has_value();
  }
};

class Setup : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  // Symbols are registered as soon as the application exists, before any engine is created.
  void applicationAvailable() { orvane::gui::registerSymbols(); }

  void qmlEngineAvailable(QQmlEngine* engine) {
    // The library must be built before the session starts, because the session is given the folder
    // it writes.
    const auto description = folder_.path() / "library.json";
    std::ofstream(description) << kLibrary;
    const std::string describe = description.string();
    const std::string out = (folder_.path() / "Music").string();
    const std::vector<std::string_view> arguments = {"--describe", describe, "--out", out};
    // A nonzero result ends the run at once with qFatal.
    if (orvane::tools::runMakeLibrary(arguments) != 0) qFatal("the test library was not made");
    // Real mpv, without a sound device.
    session_ = orvane::gui::InterfaceSession::start(
        {.library = folder_.path() / "Music",
         .dataDirectory = folder_.path() / "home",
         .output = std::make_shared<platform::audio::MpvAudioOutput>(
             platform::audio::MpvAudioOutput::Options{.audioDriver = "null"})});
    session_->install(*engine);
    // Both probes are members of Setup, so they stay valid for as long as the engine can reach
    // them.
    engine->rootContext()->setContextProperty(QStringLiteral("player"), &probe_);
    engine->rootContext()->setContextProperty(QStringLiteral("device"), &device_);
  }

  // Ends the session, and with it playback, when the QML test case finishes.
  void cleanupTestCase() { session_.reset(); }

 private:
  // Holds the description, the built library and the session's data directory.
  testsupport::TemporaryFolder folder_;
  std::unique_ptr<orvane::gui::InterfaceSession> session_;
  PlayerProbe probe_;
  DeviceProbe device_;
};

}  // namespace

// Names the test binary and has Setup's slots called at each stage of the Quick test run.
QUICK_TEST_MAIN_WITH_SETUP(gui_window_tests, Setup)

#include "main.moc"
