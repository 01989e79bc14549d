/*
 * Keeps, behind one mutex, the render functions of deferred images by key and the images they
 * produce by key and pixel size, so any thread may use it. remember fills the render table as rows
 * are handed out. render, called on a worker, looks in the image cache first, otherwise copies the
 * kept render, runs it outside the lock, and caches a non-null result. willRender and render keep
 * the counts of renders asked for and finished.
 */
#include "gui/bridge/ArtworkStore.h"

#include <QUrl>
#include <cstring>

namespace orvane::gui {

namespace {

// BGRA bytes in memory are Qt's ARGB32 on little-endian machines.
QImage toQImage(const platform::graphics::Image& image) {
  // An empty image becomes a null QImage, which renderUncounted then does not cache.
  if (image.isEmpty()) return {};
  QImage result(image.pixelWidth(), image.pixelHeight(), QImage::Format_ARGB32);
  const auto bytes = image.bytes();
  // Source rows are read at their own stride, bytesPerRow apart, and each is copied into its own
  // scan line.
  const std::size_t row = image.bytesPerRow();
  for (int y = 0; y < image.pixelHeight(); ++y)
    std::memcpy(result.scanLine(y), bytes.data() + static_cast<std::size_t>(y) * row, row);
  return result;
}

}  // namespace

ArtworkStore::ArtworkStore() {
  // About 40 MB: a few thousand list-sized covers.
  images_.setMaxCost(40 * 1024 * 1024);
}

QString ArtworkStore::sourceFor(const platform::ui::DeferredImage& image) {
  // The key is percent-encoded so that any characters it holds stay one path segment of the image
  // URL; the provider decodes it again.
  if (image.key.empty() || !image.render) return {};
  return QStringLiteral("image://%1/%2")
      .arg(QLatin1String(kProviderName),
           QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(image.key))));
}

void ArtworkStore::remember(const platform::ui::DeferredImage& image) {
  if (image.key.empty() || !image.render) return;
  QMutexLocker lock(&mutex_);
  // try_emplace keeps the first render seen for a key; later ones with the same key are ignored.
  renders_.try_emplace(image.key, image.render);
}

void ArtworkStore::willRender() {
  QMutexLocker lock(&mutex_);
  ++asked_;
}

int ArtworkStore::asked() const {
  QMutexLocker lock(&mutex_);
  return asked_;
}

int ArtworkStore::done() const {
  QMutexLocker lock(&mutex_);
  return done_;
}

QImage ArtworkStore::render(const QString& key, QSize pixels) {
  // done_ is counted after the work, whether it came from the cache or not, so asked minus done is
  // the number of renders still running.
  QImage image = renderUncounted(key, pixels);
  QMutexLocker lock(&mutex_);
  ++done_;
  return image;
}

QImage ArtworkStore::renderUncounted(const QString& key, QSize pixels) {
  // The cache key joins the key and size, for example "cover@96x96", so each drawn size is kept
  // apart.
  const QString cacheKey =
      QStringLiteral("%1@%2x%3").arg(key).arg(pixels.width()).arg(pixels.height());
  platform::ui::DeferredImage::Render render;
  {
    QMutexLocker lock(&mutex_);
    // The image is copied out while the lock is held, because QCache may evict the object once the
    // lock is released.
    if (const QImage* kept = images_.object(cacheKey)) return *kept;
    const auto found = renders_.find(key.toStdString());
    if (found == renders_.end()) return {};
    // The render is copied so it can run without holding the lock.
    render = found->second;
  }
  // QML sizes are pixels already: render at scale 1.
  const auto picture = render(platform::graphics::Size{static_cast<double>(pixels.width()),
                                                       static_cast<double>(pixels.height())},
                              1.0);
  QImage image = picture ? toQImage(*picture) : QImage();
  if (!image.isNull()) {
    QMutexLocker lock(&mutex_);
    // The cost is the image's byte size, so the cache's 40 MB ceiling bounds pixel memory; QCache
    // takes ownership of the new copy.
    images_.insert(cacheKey, new QImage(image), static_cast<int>(image.sizeInBytes()));
  }
  return image;
}

}  // namespace orvane::gui
