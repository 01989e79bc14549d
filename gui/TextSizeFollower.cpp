/*
 * Reads the desktop text size once at construction and pushes it to the current Device. It then
 * watches every application event for font and theme changes, reads the size again, and pushes it
 * only when it differs from the last reading kept in read_.
 */
#include "gui/TextSizeFollower.h"

#include <QEvent>
#include <QGuiApplication>

#include "gui/TextSize.h"
#include "platform/ui/Device.h"

namespace orvane::gui {

TextSizeFollower::TextSizeFollower() : read_(desktopContentSizeCategory()) {
  platform::ui::Device::current().setPreferredContentSizeCategory(read_);
  QGuiApplication::instance()->installEventFilter(this);
}

bool TextSizeFollower::eventFilter(QObject* watched, QEvent* event) {
  // A theme change reaches every window; the application font change reaches the application.
  const auto type = event->type();
  if (type == QEvent::ApplicationFontChange || type == QEvent::ThemeChange) {
    const auto now = desktopContentSizeCategory();
    if (now != read_) {
      read_ = now;
      platform::ui::Device::current().setPreferredContentSizeCategory(now);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvane::gui
