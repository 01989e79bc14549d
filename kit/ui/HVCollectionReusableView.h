#pragma once

#include <memory>
#include <string>

#include "platform/ui/HeaderView.h"
#include "platform/ui/ViewController.h"

namespace hvkit {

// The base of HVKit's header views: a text label (the header's text and font), a primary and
// a secondary button.
//
// - Margins: once placed under a screen (`didMoveToViewController`) its directional layout
//   margins are that screen's system minimum layout margins, so its content lines up with
//   the grid and list rows below it.
// - Dimming: while its tint adjustment mode is Dimmed (a popover covers the screen) both
//   buttons are disabled; in any other mode they are enabled.
// Make it with `make` or a supplementary registration. Main thread only.
class HVCollectionReusableView : public platform::ui::HeaderView {
 public:
  explicit HVCollectionReusableView(std::string reuseIdentifier = {})
      : HeaderView(std::move(reuseIdentifier)) {}
  static std::shared_ptr<HVCollectionReusableView> make(std::string reuseIdentifier = {});

  // Called by the screen that shows the view (HVCollectionViewController does so when it
  // hands the view out) with itself, the nearest controller above the view. Null changes
  // nothing.
  virtual void didMoveToViewController(const std::shared_ptr<platform::ui::ViewController>& owner);

 protected:
  void tintColorDidChange() override;
};

}  // namespace hvkit
