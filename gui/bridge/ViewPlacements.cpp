#include "gui/bridge/ViewPlacements.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "platform/ui/View.h"

namespace orvane::gui {

void ViewPlacements::place(const std::shared_ptr<platform::ui::View>& view, QQuickItem* item) {
  if (!view) return;
  // Rows come and go as the lists scroll: forget gone ones now and then.
  if (entries_.size() >= 2 * prunedAt_ + 64) prune();
  if (!item) {
    entries_.erase(view.get());
    return;
  }
  entries_[view.get()] = {view, item};
}

void ViewPlacements::prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.view.expired() || !it->second.item)
      it = entries_.erase(it);
    else
      ++it;
  }
  prunedAt_ = entries_.size();
}

std::optional<QRectF> ViewPlacements::windowRect(
    const std::shared_ptr<platform::ui::View>& view,
    const std::optional<platform::graphics::Rect>& rect) const {
  const auto found = view ? entries_.find(view.get()) : entries_.end();
  if (found == entries_.end() || found->second.view.lock() != view) return std::nullopt;
  QQuickItem* item = found->second.item;
  if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
    return std::nullopt;
  QRectF local(0, 0, item->width(), item->height());
  if (rect) {
    // The model's points, stretched as the item stretches the view's bounds.
    const auto bounds = view->bounds().size;
    const double sx = bounds.width > 0 ? item->width() / bounds.width : 1.0;
    const double sy = bounds.height > 0 ? item->height() / bounds.height : 1.0;
    local = QRectF(rect->origin.x * sx, rect->origin.y * sy, rect->size.width * sx,
                   rect->size.height * sy);
  }
  const QRectF drawn = item->mapRectToScene(local);
  QRectF seen(QPointF(0, 0), QSizeF(item->window()->size()));
  for (QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
    if (above->clip()) seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
  }
  // A rect of no size (a point) is on screen when it lies in what is seen.
  if (!seen.intersects(drawn.adjusted(-0.5, -0.5, 0.5, 0.5))) return std::nullopt;
  const QRectF shown = drawn & seen;
  return shown.isEmpty() ? drawn : shown;
}

}  // namespace orvane::gui
