#pragma once

#include <QPointer>
#include <QRectF>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/graphics/Geometry.h"

class QQuickItem;

namespace platform::ui {
class View;
}

namespace orvane::gui {

// Which Qt Quick item draws which of the model's views, as QML tells it, so that what the
// model anchors to a view (a popover's source) can be found on screen. Entries hold neither
// the view nor the item; a gone one reads as not drawn. Main thread.
class ViewPlacements {
 public:
  // `item` draws `view` from now on (null: nothing does).
  void place(const std::shared_ptr<platform::ui::View>& view, QQuickItem* item);

  // Where `rect` of `view` (in the view's coordinates; its bounds when absent) is drawn, in
  // window coordinates, cut to what the item's clipping ancestors show; empty when no
  // visible item draws the view or none of it is on screen.
  std::optional<QRectF> windowRect(const std::shared_ptr<platform::ui::View>& view,
                                   const std::optional<platform::graphics::Rect>& rect) const;

 private:
  struct Entry {
    std::weak_ptr<platform::ui::View> view;
    QPointer<QQuickItem> item;
  };
  void prune();

  std::unordered_map<const platform::ui::View*, Entry> entries_;
  std::size_t prunedAt_ = 0;
};

}  // namespace orvane::gui
