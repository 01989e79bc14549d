#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/shell/AppServices.h"
#include "app/shell/CommandLine.h"
#include "app/shell/TerminalPlayback.h"
#include "gui/InterfaceSession.h"
#include "gui/LibraryOpening.h"
#include "gui/Screenshot.h"
#include "gui/symbols/QmlSymbols.h"
#include "platform/audio/MpvAudioOutput.h"
#include "platform/foundation/BlockingRunLoop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StandardDirectories.h"

namespace {

using platform::foundation::StandardDirectories;

// The window, on the user's music or the demo library.
int runWindow(const orvane::CommandLine& options, int argc, char** argv) {
  if (options.screenshot) {
    // A screenshot needs no screen; a real one is used only when asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  }
  // Qt sets the locale from the environment too; the library's title order reads it on the
  // thread that opens the library, which starts first.
  std::setlocale(LC_ALL, "");
  orvane::gui::LibraryOpening opening(
      {.library = options.library, .dataDirectory = options.dataDirectory, .demo = options.demo});

  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Orvane"));
  QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  orvane::gui::registerSymbols();

  const double width = options.size ? options.size->width : 390;
  const double height = options.size ? options.size->height : 844;
  std::unique_ptr<orvane::gui::InterfaceSession> session;
  // The engine goes before the session: QML reads the session's bridge to the end.
  QQmlApplicationEngine engine;
  // Compiled while the library is still opening; loading it below reuses the compilation.
  const QUrl main(QStringLiteral("qrc:/qml/Main.qml"));
  const QQmlComponent compiled(&engine, main);
  session = orvane::gui::InterfaceSession::start(
      {.dark = options.dark, .width = width, .height = height}, &opening);
  session->install(engine);
  engine.load(main);
  auto* window = engine.rootObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) {
    std::fprintf(stderr, "orvane: the window could not be made\n");
    return 1;
  }
  window->resize(static_cast<int>(width), static_cast<int>(height));
  std::unique_ptr<orvane::gui::Screenshot> screenshot;
  if (options.screenshot)
    screenshot = std::make_unique<orvane::gui::Screenshot>(*window, *session, *options.screenshot);
  return QGuiApplication::exec();
}

// A file or stream given on the command line plays in the terminal until it ends.
int playLocation(const orvane::CommandLine& options) {
  const std::string& location = *options.url;
  if (location.starts_with("orvane:")) {
    std::fprintf(stderr, "orvane: %s links are not handled yet\n", location.c_str());
    return 2;
  }
  const StandardDirectories directories = StandardDirectories::resolve(options.dataDirectory);
  auto loop = std::make_shared<platform::foundation::BlockingRunLoop>();
  platform::foundation::RunLoop::setMain(loop);
  int status = 1;
  {
    auto services =
        orvane::AppServices::start({.musicFolder = options.library.value_or(directories.music),
                                    .directories = directories,
                                    .output = std::make_shared<platform::audio::MpvAudioOutput>()});
    status = orvane::TerminalPlayback::play(*services, *loop, location);
  }
  platform::foundation::RunLoop::setMain(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto parsed = orvane::CommandLine::parse(arguments);
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "orvane: %s\n", message->c_str());
    return 2;
  }
  const auto& options = std::get<orvane::CommandLine>(parsed);
  if (options.help) {
    std::fputs(orvane::CommandLine::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(orvane::CommandLine::versionText().c_str(), stdout);
    return 0;
  }
  try {
    return options.url ? playLocation(options) : runWindow(options, argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "orvane: %s\n", failure.what());
    return 1;
  }
}
