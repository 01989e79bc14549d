/*
 * Runs a Qt Quick test suite against TestScreen. Setup installs the Qt run loop and text measurer
 * once the application exists; once the QML engine exists, it reports fitted heights, registers
 * the artwork image provider and exposes a Probe to QML as `probe`. Probe builds a scene, a window
 * and a TestScreen on each call to show, wraps the screen's collection view in a CollectionModel,
 * and syncs that model every 16 ms. It also passes the screen's events, counters and grid figures
 * back to QML. Probe calls do nothing, or return empty or zero values, until show has run.
 */
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTimer>
#include <QtQuickTest>
#include <memory>

#include "gui/FittedHeights.h"
#include "gui/QtRunLoop.h"
#include "gui/QtTextMeasurer.h"
#include "gui/bridge/ArtworkImageProvider.h"
#include "gui/bridge/ArtworkStore.h"
#include "gui/bridge/CollectionModel.h"
#include "gui/symbols/QmlSymbols.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Scene.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"
#include "tests/gui/collections/TestScreen.h"

namespace {

using collectiontests::TestScreen;

// The model side of the tests, as `probe`: shows a TestScreen in a window of the model,
// hands its collection view to QML as a CollectionModel, and reports what the screen heard.
class Probe : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* collection READ collection NOTIFY collectionChanged)

 public:
  // The artwork store is shared with the image provider that Setup registers, so the models and
  // QML use the same store.
  explicit Probe(std::shared_ptr<orvane::gui::ArtworkStore> artwork)
      : artwork_(std::move(artwork)) {
    // 16 ms gives about sixty syncs a second; each timeout calls sync.
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, &Probe::sync);
  }
  ~Probe() override { close(); }

  // Null until show has run; collectionChanged tells QML when it changes.
  QObject* collection() const { return model_.get(); }

  // "mixed", "long", "sparse" or "sparse indexed", in a window of the size given.
  Q_INVOKABLE void show(const QString& content, double width, double height) {
    // Tears down any earlier screen first, so calling show again replaces the screen instead of
    // stacking a second one.
    close();
    const platform::graphics::Rect bounds{{}, {width, height}};
    scene_ = std::make_shared<platform::ui::Scene>(bounds);
    window_ = std::make_shared<platform::ui::Window>(bounds);
    scene_->addWindow(window_);
    platform::ui::Application::shared().connectScene(scene_);
    auto kind = TestScreen::Content::Mixed;
    if (content == QStringLiteral("long")) kind = TestScreen::Content::Long;
    // "sparse" or "sparse indexed" gives sparse content; any other string except "long" gives
    // mixed. The " indexed" suffix is read for any content, but only sparse content uses it.
    if (content.startsWith(QStringLiteral("sparse"))) kind = TestScreen::Content::Sparse;
    screen_ = TestScreen::make(kind, content.endsWith(QStringLiteral(" indexed")));
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
    // The model is built only after the window has the screen and is shown, then collectionChanged
    // lets QML bind to the new object before frames start.
    model_ = std::make_unique<orvane::gui::CollectionModel>(screen_->collectionView(), *artwork_);
    Q_EMIT collectionChanged();
    frames_.start();
  }

  // The window (and its screen) took a new size.
  Q_INVOKABLE void resizeWindow(double width, double height) {
    if (!window_) return;
    // Scene bounds and window frame both change, and the model syncs at once instead of waiting
    // for the next timer tick.
    scene_->setScreenBounds({{}, {width, height}});
    window_->setFrame({{}, {width, height}});
    sync();
  }

  Q_INVOKABLE void sync() {
    if (model_) model_->sync();
  }

  Q_INVOKABLE QStringList events() const {
    QStringList out;
    if (screen_)
      for (const auto& event : screen_->events)
        out << QString::fromStdString(event);
    return out;
  }
  Q_INVOKABLE void clearEvents() {
    if (screen_) screen_->events.clear();
  }
  // The 64-bit counter is narrowed to int for QML.
  Q_INVOKABLE int cellsMade() const { return screen_ ? static_cast<int>(screen_->cellsMade) : 0; }
  Q_INVOKABLE void setSwipeAnswer(bool answer) {
    if (screen_) screen_->swipeAnswer = answer;
  }
  // What the screen computes for its grid.
  Q_INVOKABLE int columnCount() const {
    return screen_ ? static_cast<int>(screen_->columnCount()) : 0;
  }
  Q_INVOKABLE double gridItemWidth() const {
    // The item width the screen computes for its current column count.
    return screen_ ? screen_->gridDimensionForColumnCount(screen_->columnCount()) : 0.0;
  }
  // The first visible item the model was told of, as "section/item"; empty for none.
  Q_INVOKABLE QString firstVisible() const {
    if (!screen_) return {};
    // Takes the front of the collection view's visible list; "firstVisible" means whatever comes
    // first in that list.
    const auto& visible = screen_->collectionView()->indexPathsForVisibleItems();
    if (visible.empty()) return {};
    return QStringLiteral("%1/%2").arg(visible.front().section).arg(visible.front().item);
  }

 Q_SIGNALS:
  void collectionChanged();

 private:
  // The timer stops first so that no sync runs on a model being torn down. The model goes before
  // the screen whose collection view it wraps, and the scene is disconnected before the pointers
  // are dropped.
  void close() {
    frames_.stop();
    model_.reset();
    if (window_) window_->setHidden(true);
    if (scene_) platform::ui::Application::shared().disconnectScene(scene_);
    screen_.reset();
    window_.reset();
    scene_.reset();
  }

  QTimer frames_;
  std::shared_ptr<orvane::gui::ArtworkStore> artwork_;
  std::shared_ptr<platform::ui::Scene> scene_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<TestScreen> screen_;
  std::unique_ptr<orvane::gui::CollectionModel> model_;
};

class Setup : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  // Runs before any QML engine exists: the run loop and text measurer are process-wide and must be
  // in place before screens lay out.
  void applicationAvailable() {
    orvane::gui::registerSymbols();
    loop_ = std::make_shared<orvane::gui::QtRunLoop>();
    platform::foundation::RunLoop::setMain(loop_);
    platform::ui::TextMeasurer::setShared(std::make_shared<orvane::gui::QtTextMeasurer>());
  }

  void qmlEngineAvailable(QQmlEngine* engine) {
    // The heights are measured at the Large text size before any screen is shown.
    orvane::gui::reportFittedHeights(*engine, platform::ui::ContentSizeCategory::Large);
    auto artwork = std::make_shared<orvane::gui::ArtworkStore>();
    // The engine takes ownership of the provider; the store it serves is also handed to the Probe
    // below.
    engine->addImageProvider(QLatin1String(orvane::gui::ArtworkStore::kProviderName),
                             new orvane::gui::ArtworkImageProvider(artwork));
    probe_ = std::make_unique<Probe>(std::move(artwork));
    engine->rootContext()->setContextProperty(QStringLiteral("probe"), probe_.get());
  }

  // The probe, and with it its screen, is released before the shared measurer and run loop are
  // unset.
  void cleanupTestCase() {
    probe_.reset();
    platform::ui::TextMeasurer::setShared(nullptr);
    platform::foundation::RunLoop::setMain(nullptr);
  }

 private:
  std::shared_ptr<orvane::gui::QtRunLoop> loop_;
  std::unique_ptr<Probe> probe_;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(gui_collections_tests, Setup)

#include "main.moc"
