#pragma once

#include <QQuickAsyncImageProvider>
#include <memory>

#include "gui/bridge/ArtworkStore.h"

namespace orvane::gui {

// The engine's side of the artwork: it owns this provider, which runs the store's renders on
// Qt's thread pool, so the store may outlive or predecease any engine.
class ArtworkImageProvider final : public QQuickAsyncImageProvider {
 public:
  explicit ArtworkImageProvider(std::shared_ptr<ArtworkStore> store) : store_(std::move(store)) {}

  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

 private:
  std::shared_ptr<ArtworkStore> store_;
};

}  // namespace orvane::gui
