#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "platform/ui/ViewController.h"

namespace orvane::gui {

class AlertModel;
class ViewPlacements;

// One controller of the window's presentation chain for QML: an alert (`alert`), or a
// screen in a sheet (`style`: "pageSheet", "formSheet", "fullScreen" or "popover") showing
// the top of its navigation stack (`title`, `canGoBack`, `collection`). The bridge fills
// it in on every sync. Gestures ask the model, which decides. A popover (an action sheet
// is one where the window is wide) whose source is on screen is drawn beside it
// (`hasSource`, `sourceRect` in window coordinates, `arrowDirections`). Main thread.
class PresentationModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString kind READ kind CONSTANT)
  Q_PROPERTY(QString style READ style NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
  Q_PROPERTY(QObject* collection READ collection NOTIFY changed)
  Q_PROPERTY(QObject* alert READ alert CONSTANT)
  Q_PROPERTY(double preferredWidth READ preferredWidth NOTIFY changed)
  Q_PROPERTY(double preferredHeight READ preferredHeight NOTIFY changed)
  Q_PROPERTY(bool hasSource READ hasSource NOTIFY changed)
  Q_PROPERTY(QRectF sourceRect READ sourceRect NOTIFY changed)
  // The sides the arrow may point to, as PopoverArrowDirection's bits (up 1, down 2, left 4,
  // right 8).
  Q_PROPERTY(int arrowDirections READ arrowDirections NOTIFY changed)

 public:
  // `placements` (outliving this) tells where a popover's source is drawn; null: nowhere.
  PresentationModel(std::shared_ptr<platform::ui::ViewController> controller,
                    const ViewPlacements* placements, QObject* parent);
  ~PresentationModel() override;

  QString kind() const;
  QString style() const { return style_; }
  QString title() const { return title_; }
  bool canGoBack() const { return canGoBack_; }
  QObject* collection() const { return collection_; }
  QObject* alert() const;
  double preferredWidth() const { return preferredWidth_; }
  double preferredHeight() const { return preferredHeight_; }
  bool hasSource() const { return hasSource_; }
  QRectF sourceRect() const { return sourceRect_; }
  int arrowDirections() const { return arrowDirections_; }

  // Where a card of `width` × `height` goes beside `source` in an area of `areaWidth` ×
  // `areaHeight` (all in the area's coordinates), with the arrows this presentation allows:
  // { x, y, width, height, arrow ("up", "down", "left", "right": where it points),
  // arrowOffset (its tip, along that edge), arrowDepth }. See placePopover.
  Q_INVOKABLE QVariantMap placeBeside(const QRectF& source, double width, double height,
                                      double areaWidth, double areaHeight) const;

  const std::shared_ptr<platform::ui::ViewController>& controller() const noexcept {
    return controller_;
  }
  // The screen the sheet shows: the top of a presented stack, else the controller.
  std::shared_ptr<platform::ui::ViewController> shownScreen() const;

  // --- Gestures
  // A swipe down, Escape or a tap beside the sheet: the model dismisses it unless it
  // refuses (modal in presentation, full screen, a transition under way). Alerts: Escape
  // taps the cancel button, a tap beside an action sheet its cancel action.
  Q_INVOKABLE bool dismissGesture();
  // The back button or edge swipe inside a presented stack.
  Q_INVOKABLE bool goBack();

  // --- From the bridge
  void update(const QString& title, bool canGoBack, QObject* collection);
  void sync();

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<platform::ui::ViewController> controller_;
  AlertModel* alert_ = nullptr;
  QString style_;
  QString title_;
  bool canGoBack_ = false;
  QObject* collection_ = nullptr;
  double preferredWidth_ = 0;
  double preferredHeight_ = 0;
  const ViewPlacements* placements_;
  bool hasSource_ = false;
  QRectF sourceRect_;
  int arrowDirections_ = 0;
};

}  // namespace orvane::gui
