#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/DeferredImage.h"

namespace orvane::gui {

// The pictures of deferred images: the list models remember each key's render as they hand
// rows out, and QML asks for "image://artwork/<key>" at the size it draws. Results are kept
// by key and size, so scrolling back costs nothing. A key never remembered answers an empty
// image (QML draws the placeholder). Any thread.
class ArtworkStore final {
 public:
  static constexpr const char* kProviderName = "artwork";

  ArtworkStore();

  // The source string for QML; empty for an image without a key or render.
  static QString sourceFor(const platform::ui::DeferredImage& image);

  void remember(const platform::ui::DeferredImage& image);
  // Counts a render asked for; `render` counts it done.
  void willRender();
  // The picture of `key` at `pixels`; empty when unknown or when it cannot be made.
  QImage render(const QString& key, QSize pixels);
  // Renders asked for, and done, since the start; the screenshot waits for those of its rows.
  int asked() const;
  int done() const;

 private:
  QImage renderUncounted(const QString& key, QSize pixels);

  mutable QMutex mutex_;
  std::unordered_map<std::string, platform::ui::DeferredImage::Render> renders_;  // by mutex_
  QCache<QString, QImage> images_;                                                // by mutex_
  int asked_ = 0;                                                                 // by mutex_
  int done_ = 0;                                                                  // by mutex_
};

}  // namespace orvane::gui
