#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertAction.h"
#include "platform/ui/PopoverArrowDirection.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// An alert sits in the middle of the screen; an action sheet rises from the bottom on a
// phone and shows as a popover at its source on a pad.
enum class AlertControllerStyle { ActionSheet = 0, Alert = 1 };

// A modal question: title, message, buttons (`AlertAction`), text fields (alert style
// only) and optionally a controller of the screen's own shown between message and buttons.
// The title is the view controller's title. Present it like any controller.
//
// Tapping a button (the renderer's tapAction) ends editing in the text fields, dismisses
// the alert (animated) and, once the dismissal has finished, runs the button's handler; an
// alert that is not presented runs it at once. So a handler may present another alert.
// One tap is taken per alert: later taps, and taps while the alert is still coming on
// screen, are refused.
//
// An action sheet is presented as a popover (its source is the view controller's popover
// source); where a popover would not fit, it adapts like any popover.
//
// Change tracking: the view controller's revision() grows with the title, message, buttons,
// text fields and content controller. Main thread only.
class AlertController : public ViewController {
 public:
  using TextFieldConfiguration = std::function<void(TextField&)>;

  AlertController(std::string title, std::string message, AlertControllerStyle style);
  static std::shared_ptr<AlertController> make(std::string title, std::string message,
                                               AlertControllerStyle style) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), style);
  }

  AlertControllerStyle preferredStyle() const noexcept { return style_; }
  const std::string& message() const noexcept { return message_; }
  void setMessage(std::string message);

  // --- Buttons, in the order added
  // Refused (false, with a warning in the log) for null, for an action already in an alert,
  // and for a second cancel action.
  bool addAction(const std::shared_ptr<AlertAction>& action);
  // Makes the action, adds it and returns it (null when refused).
  std::shared_ptr<AlertAction> addAction(std::string title, AlertActionStyle style,
                                         AlertAction::Handler handler = {});
  const std::vector<std::shared_ptr<AlertAction>>& actions() const noexcept { return actions_; }
  // The first action whose title is `title`, or null.
  std::shared_ptr<AlertAction> actionTitled(const std::string& title) const;
  // The cancel-style action, or null.
  std::shared_ptr<AlertAction> cancelAction() const;
  // The emphasised button (and the one the return key chooses); null for none. Only an
  // action of this alert can be preferred; others are ignored with a warning.
  const std::shared_ptr<AlertAction>& preferredAction() const noexcept { return preferred_; }
  void setPreferredAction(const std::shared_ptr<AlertAction>& action);

  // --- Text fields (alert style only)
  // Adds a field, lets `configure` set it up (placeholder, secure entry…) and returns it;
  // refused with a warning (null) for an action sheet.
  std::shared_ptr<TextField> addTextField(const TextFieldConfiguration& configure = {});
  const std::vector<std::shared_ptr<TextField>>& textFields() const noexcept { return textFields_; }

  // --- A controller of the screen's own shown inside the alert; null for none. It becomes
  // a child of the alert.
  const std::shared_ptr<ViewController>& contentViewController() const noexcept { return content_; }
  void setContentViewController(std::shared_ptr<ViewController> controller);

  // Where an action sheet's popover arrow may point (Any by default).
  PopoverArrowDirection permittedArrowDirections() const noexcept { return arrows_; }
  void setPermittedArrowDirections(PopoverArrowDirection directions);

  // --- The renderer's calls
  // The user tapped `action`. False (nothing happens) when it is not a button of this
  // alert, is disabled, or the alert already took a tap or is still being presented.
  bool tapAction(const std::shared_ptr<AlertAction>& action);
  // The return key in a text field: taps the preferred action when there is one and it is
  // enabled; otherwise false.
  bool returnKeyPressed();
  // A tap outside an action sheet's popover: taps the cancel action, or just dismisses when
  // there is none. Alerts ignore it (false).
  bool tapOutside();

  // True once a tap was taken.
  bool hasTakenTap() const noexcept { return tapTaken_; }

 private:
  void dismissThenRun(std::shared_ptr<AlertAction> action);

  std::string message_;
  AlertControllerStyle style_;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::shared_ptr<AlertAction> preferred_;
  std::vector<std::shared_ptr<TextField>> textFields_;
  std::shared_ptr<ViewController> content_;
  PopoverArrowDirection arrows_ = PopoverArrowDirection::Any;
  bool tapTaken_ = false;
};

}  // namespace platform::ui
