#include "gui/bridge/PresentationModel.h"

#include "gui/bridge/AlertModel.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace orvane::gui {

namespace {

using platform::ui::ModalPresentationStyle;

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

}  // namespace

PresentationModel::PresentationModel(std::shared_ptr<platform::ui::ViewController> controller,
                                     QObject* parent)
    : QObject(parent), controller_(std::move(controller)) {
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

std::shared_ptr<platform::ui::ViewController> PresentationModel::shownScreen() const {
  if (const auto stack = std::dynamic_pointer_cast<platform::ui::NavigationController>(controller_))
    return stack->topViewController();
  return controller_;
}

bool PresentationModel::dismissGesture() {
  if (alert_) return alert_->actionSheet() ? alert_->tapOutside() : alert_->cancel();
  // The presenter's context finds its top-most sheet, which is this one while it is on top.
  const auto presenter = controller_->presentingViewController();
  return presenter && presenter->handleSheetDismissGesture();
}

bool PresentationModel::goBack() {
  const auto screen = shownScreen();
  const auto stack = screen ? screen->navigationController() : nullptr;
  return stack && stack->handleBackGesture();
}

void PresentationModel::update(const QString& title, bool canGoBack, QObject* collection) {
  if (title == title_ && canGoBack == canGoBack_ && collection == collection_) return;
  title_ = title;
  canGoBack_ = canGoBack;
  collection_ = collection;
  Q_EMIT changed();
}

void PresentationModel::sync() {
  if (alert_) alert_->sync();
  const QString style = styleName(controller_->shownPresentationStyle());
  const auto size = controller_->preferredContentSize();
  if (style == style_ && size.width == preferredWidth_ && size.height == preferredHeight_) return;
  style_ = style;
  preferredWidth_ = size.width;
  preferredHeight_ = size.height;
  Q_EMIT changed();
}

}  // namespace orvane::gui
