#include "gui/InterfaceSession.h"

#include <QQmlContext>
#include <cstdio>

#include "app/shell/HVTabBarController.h"
#include "gui/FittedHeights.h"
#include "gui/QtTextMeasurer.h"
#include "gui/bridge/ArtworkImageProvider.h"
#include "gui/bridge/CollectionModel.h"
#include "platform/audio/MpvAudioOutput.h"
#include "platform/foundation/Log.h"
#include "platform/media/MediaLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"

namespace orvane::gui {

namespace {

// A scan that ends sooner than this shows no progress at all.
constexpr double kProgressDelay = 0.5;
// The longest the library scan waits for the first rows to be shown.
constexpr double kScanDelay = 2.0;
// How long after the first rows are there the scan begins: time for QML to draw them and
// fetch their covers.
constexpr double kScanAfterFirstRows = 0.3;
// How often QML is told what the model changed.
constexpr int kFrameMilliseconds = 16;

}  // namespace

std::unique_ptr<InterfaceSession> InterfaceSession::start(Options options,
                                                          LibraryOpening* opening) {
  std::optional<LibraryOpening> ownOpening;
  if (!opening) {
    ownOpening.emplace(LibraryOpening::Options{
        .library = options.library, .dataDirectory = options.dataDirectory, .demo = options.demo});
    opening = &*ownOpening;
  }
  std::unique_ptr<InterfaceSession> session(new InterfaceSession);
  session->loop_ = std::make_shared<QtRunLoop>();
  platform::foundation::RunLoop::setMain(session->loop_);

  auto output = options.output;
  if (!output) {
    // Made once the first rows are shown, or sooner if something plays: making mpv's output
    // would take the time the first rows need.
    session->deferredOutput_ = std::make_shared<platform::audio::DeferredAudioOutput>(
        [] { return std::make_shared<platform::audio::MpvAudioOutput>(); },
        /*supportsNegativeRate=*/false);
    output = session->deferredOutput_;
  }
  session->services_ = AppServices::start({.musicFolder = opening->musicFolder(),
                                           .directories = opening->directories(),
                                           .output = std::move(output),
                                           .indexFolder = opening->indexFolder(),
                                           .library = opening->library()});
  for (const auto& problem : session->services_->library()->problems())
    platform::foundation::Log::warning("library", problem);

  // Layouts measure text with the window's own fonts.
  platform::ui::TextMeasurer::setShared(std::make_shared<QtTextMeasurer>());
  // The window's traits carry the text size to the layouts, and QML scales its text by it.
  session->textSize_ = std::make_unique<TextSizeFollower>();

  const platform::graphics::Rect bounds{{}, {options.width, options.height}};
  auto& application = platform::ui::Application::shared();
  session->scene_ = std::make_shared<platform::ui::Scene>(bounds);
  session->window_ = std::make_shared<platform::ui::Window>(bounds);
  session->scene_->addWindow(session->window_);
  application.connectScene(session->scene_);
  if (options.dark)
    session->window_->setOverrideUserInterfaceStyle(platform::ui::UserInterfaceStyle::Dark);
  session->window_->setRootViewController(HVTabBarController::make());
  session->window_->makeKeyAndVisible();
  application.launch();
  application.becomeActive();

  session->artwork_ = std::make_shared<ArtworkStore>();
  session->bridge_ = std::make_unique<InterfaceBridge>(session->window_, *session->artwork_);
  session->frames_.setInterval(kFrameMilliseconds);
  InterfaceSession* raw = session.get();
  const double started = session->loop_->now();
  connect(&session->frames_, &QTimer::timeout, raw, [raw, started] {
    raw->bridge_->sync();
    if (raw->scanStarted_) return;
    // The scan waits for the first rows to be drawn, which it would slow down, or a moment
    // at most.
    const double now = raw->loop_->now();
    if (!raw->firstRowsAt_ && raw->shownScreenLoaded()) raw->firstRowsAt_ = now;
    if ((raw->firstRowsAt_ && now - *raw->firstRowsAt_ > kScanAfterFirstRows) ||
        now - started > kScanDelay)
      raw->beginScan();
  });
  session->frames_.start();
  return session;
}

InterfaceSession::~InterfaceSession() {
  frames_.stop();
  if (services_) {
    // The scan's handlers point at this session: it must be over before anything goes.
    services_->library()->cancelScan();
    services_->library()->waitForScans();
  }
  bridge_.reset();
  if (window_) window_->setHidden(true);
  if (scene_) platform::ui::Application::shared().disconnectScene(scene_);
  window_.reset();
  scene_.reset();
  services_.reset();
  platform::ui::TextMeasurer::setShared(nullptr);
  platform::foundation::RunLoop::setMain(nullptr);
}

void InterfaceSession::install(QQmlEngine& engine) {
  engine.rootContext()->setContextProperty(QStringLiteral("ui"), bridge_.get());
  engine.addImageProvider(QLatin1String(ArtworkStore::kProviderName),
                          new ArtworkImageProvider(artwork_));
  reportFittedHeights(engine, window_->traitCollection().preferredContentSizeCategory);
}

bool InterfaceSession::shownScreenLoaded() const {
  const auto* collection = qobject_cast<CollectionModel*>(bridge_->collection());
  return collection && collection->loaded();
}

void InterfaceSession::beginScan() {
  scanStarted_ = true;
  // The rows are shown: time to make the output, rather than at the first song played.
  if (deferredOutput_) deferredOutput_->prepare();
  const double started = loop_->now();
  QtRunLoop* loop = loop_.get();
  InterfaceBridge* bridge = bridge_.get();
  services_->library()->beginScan(
      {.progress =
           [loop, bridge, started](const platform::media::ScanProgress& progress) {
             if (loop->now() - started < kProgressDelay) return;
             if (progress.walking) {
               bridge->setScanProgress(
                   true, QStringLiteral("Looking for music: %1 files").arg(progress.filesSeen),
                   -1.0);
             } else {
               const double fraction = progress.total > 0
                                           ? static_cast<double>(progress.filesRead) /
                                                 static_cast<double>(progress.total)
                                           : -1.0;
               bridge->setScanProgress(true,
                                       QStringLiteral("Reading songs: %1 of %2")
                                           .arg(progress.filesRead)
                                           .arg(progress.total),
                                       fraction);
             }
           },
       .completion =
           [this, bridge](const platform::media::ScanReport& report) {
             if (!report.error.empty())
               platform::foundation::Log::error("library", "The scan failed: " + report.error);
             bridge->setScanProgress(false, {}, -1.0);
             scanFinished_ = true;
           }});
}

}  // namespace orvane::gui
