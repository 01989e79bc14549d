#pragma once

#include <QObject>

#include "platform/ui/TraitCollection.h"

namespace orvane::gui {

// Keeps the device's text size in step with the desktop's while the window is open. Qt tells
// of a new application font, or of a theme change that may bring one; the text size is read
// again then (ORVANE_TEXT_SIZE still wins) and given to the device only when the reading
// changed, so a theme change that keeps the font leaves whatever the device was set to.
// Main thread; Qt drops the filter when the follower is destroyed.
class TextSizeFollower final : public QObject {
 public:
  // Reads the text size now and gives it to the device.
  TextSizeFollower();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::ui::ContentSizeCategory read_;
};

}  // namespace orvane::gui
