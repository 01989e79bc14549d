#include "gui/bridge/ArtworkImageProvider.h"

#include <QRunnable>
#include <QThreadPool>
#include <QUrl>
#include <functional>

namespace orvane::gui {

namespace {

// Lists never draw covers larger than this many pixels a side.
constexpr int kLargestSide = 2048;

}  // namespace

// The engine owns the response and may drop it before the picture is ready, so the work
// runs in a runnable of its own that reports back through a queued signal.
class RenderTask final : public QObject, public QRunnable {
  Q_OBJECT
 public:
  explicit RenderTask(std::function<QImage()> work) : work_(std::move(work)) {}
  void run() override { Q_EMIT done(work_()); }

 Q_SIGNALS:
  void done(QImage image);

 private:
  std::function<QImage()> work_;
};

class ArtworkResponse final : public QQuickImageResponse {
 public:
  explicit ArtworkResponse(RenderTask* task) {
    connect(task, &RenderTask::done, this, &ArtworkResponse::finish, Qt::QueuedConnection);
  }

  QQuickTextureFactory* textureFactory() const override {
    return QQuickTextureFactory::textureFactoryForImage(image_);
  }

 private:
  void finish(const QImage& image) {
    image_ = image;
    Q_EMIT finished();
  }

  QImage image_;
};

QQuickImageResponse* ArtworkImageProvider::requestImageResponse(const QString& id,
                                                                const QSize& requestedSize) {
  QSize pixels =
      requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(96, 96);
  pixels = pixels.boundedTo(QSize(kLargestSide, kLargestSide));
  store_->willRender();
  auto* task = new RenderTask([store = store_, key = QUrl::fromPercentEncoding(id.toUtf8()),
                               pixels] { return store->render(key, pixels); });
  auto* response = new ArtworkResponse(task);
  QThreadPool::globalInstance()->start(task);
  return response;
}

}  // namespace orvane::gui

#include "ArtworkImageProvider.moc"
