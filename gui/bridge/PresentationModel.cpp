/*
 * Adapts one presented view controller into properties QML can bind to. The constructor checks
 * once whether the controller is an alert and, if so, wraps it in an AlertModel. sync copies the
 * presentation style, preferred size, popover source rect and permitted arrows into cached fields,
 * and update does the same for the title, back state and collection the bridge pushes. Both emit
 * the shared changed signal only when a cached value differs. Gestures from QML go back to the
 * controller side, and placeBeside turns the cached arrow bits into a popover frame.
 */
#include "gui/bridge/PresentationModel.h"

#include "gui/bridge/AlertModel.h"
#include "gui/bridge/PopoverPlacement.h"
#include "gui/bridge/ViewPlacements.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace orvane::gui {

namespace {

using platform::ui::ModalPresentationStyle;

// Maps the shown style to the name QML switches on. Page sheet, automatic and none all fall
// through to "pageSheet", so QML only ever sees four names.
QString styleName(ModalPresentationStyle style) {
  switch (style) {
    case ModalPresentationStyle::FullScreen:
      return QStringLiteral("fullScreen");
    case ModalPresentationStyle::FormSheet:
      return QStringLiteral("formSheet");
    case ModalPresentationStyle::Popover:
      return QStringLiteral("popover");
    case ModalPresentationStyle::PageSheet:
    case ModalPresentationStyle::Automatic:
    case ModalPresentationStyle::None:
      break;
  }
  return QStringLiteral("pageSheet");
}

// Up, and every value other than Down, Left and Right, reaches the default and reads as "up".
QString directionName(platform::ui::PopoverArrowDirection direction) {
  switch (direction) {
    case platform::ui::PopoverArrowDirection::Down:
      return QStringLiteral("down");
    case platform::ui::PopoverArrowDirection::Left:
      return QStringLiteral("left");
    case platform::ui::PopoverArrowDirection::Right:
      return QStringLiteral("right");
    default:
      break;
  }
  return QStringLiteral("up");
}

}  // namespace

// The alert check runs only here, so kind and alert never change for the model's life. The closing
// sync fills style, size and source before QML first reads them.
PresentationModel::PresentationModel(std::shared_ptr<platform::ui::ViewController> controller,
                                     const ViewPlacements* placements, QObject* parent)
    : QObject(parent), controller_(std::move(controller)), placements_(placements) {
  if (const auto alert = std::dynamic_pointer_cast<platform::ui::AlertController>(controller_))
    alert_ = new AlertModel(alert, this);
  sync();
}

PresentationModel::~PresentationModel() = default;

QString PresentationModel::kind() const {
  return alert_ ? QStringLiteral("alert") : QStringLiteral("sheet");
}

QObject* PresentationModel::alert() const {
  return alert_;
}

// goBack treats a null result from here as having no stack.
std::shared_ptr<platform::ui::ViewController> PresentationModel::shownScreen() const {
  if (const auto stack = std::dynamic_pointer_cast<platform::ui::NavigationController>(controller_))
    return stack->topViewController();
  return controller_;
}

// Alerts never reach the presenter: an action sheet answers a tap outside, and any other alert
// answers with its cancel. For a sheet, false means nothing was dismissed, which is also the
// answer when there is no presenter.
bool PresentationModel::dismissGesture() {
  if (alert_) return alert_->actionSheet() ? alert_->tapOutside() : alert_->cancel();
  // The presenter's context finds its top-most sheet, which is this one while it is on top.
  const auto presenter = controller_->presentingViewController();
  return presenter && presenter->handleSheetDismissGesture();
}

// Returns false when there is no shown screen or it has no navigation controller. Otherwise the
// stack decides whether it can go back.
bool PresentationModel::goBack() {
  const auto screen = shownScreen();
  const auto stack = screen ? screen->navigationController() : nullptr;
  return stack && stack->handleBackGesture();
}

// Every property shares the one changed signal, so an unchanged triple returns early rather than
// making QML re-read everything.
void PresentationModel::update(const QString& title, bool canGoBack, QObject* collection) {
  if (title == title_ && canGoBack == canGoBack_ && collection == collection_) return;
  title_ = title;
  canGoBack_ = canGoBack;
  collection_ = collection;
  Q_EMIT changed();
}

// The alert model is synced first, on every call, even when nothing cached here turns out to
// change.
void PresentationModel::sync() {
  if (alert_) alert_->sync();
  const auto shownStyle = controller_->shownPresentationStyle();
  const QString style = styleName(shownStyle);
  const auto size = controller_->preferredContentSize();
  // The source is looked up only for a popover that has placements. Otherwise it stays empty and
  // hasSource becomes false.
  std::optional<QRectF> source;
  if (shownStyle == ModalPresentationStyle::Popover && placements_)
    source =
        placements_->windowRect(controller_->popoverSourceView(), controller_->popoverSourceRect());
  // Sheets allow every arrow, while an alert uses its own permitted directions. Either way the
  // value is stored as the enum's integer bits.
  const auto arrows = static_cast<int>(alert_ ? alert_->alert()->permittedArrowDirections()
                                              : platform::ui::PopoverArrowDirection::Any);
  // An absent source is stored as a null rect, so the comparison is between plain values.
  // hasSource keeps it distinct from a real rect at the origin.
  const QRectF sourceRect = source.value_or(QRectF());
  if (style == style_ && size.width == preferredWidth_ && size.height == preferredHeight_ &&
      source.has_value() == hasSource_ && sourceRect == sourceRect_ && arrows == arrowDirections_)
    return;
  style_ = style;
  preferredWidth_ = size.width;
  preferredHeight_ = size.height;
  hasSource_ = source.has_value();
  sourceRect_ = sourceRect;
  arrowDirections_ = arrows;
  Q_EMIT changed();
}

// Casts the stored bits back to the enum for placePopover, then flattens the frame, arrow name and
// offsets into a map that QML reads by key.
QVariantMap PresentationModel::placeBeside(const QRectF& source, double width, double height,
                                           double areaWidth, double areaHeight) const {
  const auto placed =
      placePopover(source, QSizeF(width, height), QSizeF(areaWidth, areaHeight),
                   static_cast<platform::ui::PopoverArrowDirection>(arrowDirections_));
  return {{QStringLiteral("x"), placed.frame.x()},
          {QStringLiteral("y"), placed.frame.y()},
          {QStringLiteral("width"), placed.frame.width()},
          {QStringLiteral("height"), placed.frame.height()},
          {QStringLiteral("arrow"), directionName(placed.arrow)},
          {QStringLiteral("arrowOffset"), placed.arrowOffset},
          {QStringLiteral("arrowDepth"), kPopoverArrowDepth}};
}

}  // namespace orvane::gui
