/*
 * Carries out the alert's setters, its list of buttons and fields, and the renderer's tap calls.
 * Each setter stores its field and calls markChanged, so the view controller's revision grows.
 * addAction links each action back to its alert through a weak pointer, and a second alert uses
 * that link to refuse it. tapAction, returnKeyPressed and tapOutside all end in dismissThenRun. It
 * sets tapTaken_ before dismissing and runs the chosen handler in the dismissal's completion.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/foundation/Log.h"

namespace platform::ui {

using foundation::Log;

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
  // The title belongs to the view controller base, so it goes through the base's setter.
  setTitle(std::move(title));
  if (style_ == AlertControllerStyle::ActionSheet) {
    // An alert keeps the base's presentation style.
    setModalPresentationStyle(ModalPresentationStyle::Popover);
  }
}

void AlertController::setMessage(std::string message) {
  message_ = std::move(message);
  markChanged();
}

bool AlertController::addAction(const std::shared_ptr<AlertAction>& action) {
  if (!action) {
    Log::warning("ui", "Alert action refused: no action");
    return false;
  }
  // A live alert_ means another alert still holds the action. Once that alert is destroyed the
  // pointer expires and the action can be added again. The find catches an action already in this
  // alert.
  if (!action->alert_.expired() || std::ranges::find(actions_, action) != actions_.end()) {
    Log::warning("ui", "Alert action \"" + action->title() + "\" refused: already in an alert");
    return false;
  }
  // This is checked before the link is set, so a refused action stays free for another alert.
  if (action->style() == AlertActionStyle::Cancel && cancelAction()) {
    Log::warning("ui", "Alert action \"" + action->title() +
                           "\" refused: the alert already has a cancel action");
    return false;
  }
  // The weak link lets the alert own its actions without the actions keeping it alive.
  action->alert_ = std::static_pointer_cast<AlertController>(shared_from_this());
  actions_.push_back(action);
  markChanged();
  return true;
}

std::shared_ptr<AlertAction> AlertController::addAction(std::string title, AlertActionStyle style,
                                                        AlertAction::Handler handler) {
  auto action = AlertAction::make(std::move(title), style, std::move(handler));
  return addAction(action) ? action : nullptr;
}

std::shared_ptr<AlertAction> AlertController::actionTitled(const std::string& title) const {
  // Titles need not be unique; the earliest added match wins.
  auto found = std::ranges::find_if(actions_, [&](const auto& a) { return a->title() == title; });
  return found == actions_.end() ? nullptr : *found;
}

std::shared_ptr<AlertAction> AlertController::cancelAction() const {
  auto found = std::ranges::find_if(
      actions_, [](const auto& a) { return a->style() == AlertActionStyle::Cancel; });
  return found == actions_.end() ? nullptr : *found;
}

void AlertController::setPreferredAction(const std::shared_ptr<AlertAction>& action) {
  // Null passes this check and clears the preferred action.
  if (action && std::ranges::find(actions_, action) == actions_.end()) {
    Log::warning("ui", "Preferred alert action ignored: \"" + action->title() +
                           "\" is not a button of this alert");
    return;
  }
  preferred_ = action;
  markChanged();
}

std::shared_ptr<TextField> AlertController::addTextField(const TextFieldConfiguration& configure) {
  if (style_ != AlertControllerStyle::Alert) {
    Log::warning("ui", "Text field refused: only alerts hold text fields, not action sheets");
    return nullptr;
  }
  auto field = std::make_shared<TextField>();
  // configure runs before the field is stored, so during the call textFields() does not yet hold
  // it.
  if (configure) configure(*field);
  textFields_.push_back(field);
  markChanged();
  return field;
}

void AlertController::setContentViewController(std::shared_ptr<ViewController> controller) {
  // Setting the same controller again returns before the removal and re-adding calls.
  if (content_ == controller) return;
  // The containment calls bracket the change: will-move comes before the removal, and did-move
  // comes after the child is added.
  if (content_) {
    content_->willMoveToParentViewController(nullptr);
    content_->removeFromParentViewController();
  }
  content_ = std::move(controller);
  if (content_) {
    addChildViewController(content_);
    content_->didMoveToParentViewController(shared_from_this());
  }
  markChanged();
}

void AlertController::setPermittedArrowDirections(PopoverArrowDirection directions) {
  arrows_ = directions;
  markChanged();
}

bool AlertController::tapAction(const std::shared_ptr<AlertAction>& action) {
  if (!action || std::ranges::find(actions_, action) == actions_.end()) return false;
  // tapTaken_ never goes back to false, so at most one tap per alert reaches dismissThenRun.
  if (!action->isEnabled() || tapTaken_ || isBeingPresented()) return false;
  dismissThenRun(action);
  return true;
}

bool AlertController::returnKeyPressed() {
  // This goes through tapAction, so a disabled preferred action or an already taken tap still
  // gives false.
  return preferred_ && tapAction(preferred_);
}

bool AlertController::tapOutside() {
  if (style_ != AlertControllerStyle::ActionSheet || tapTaken_ || isBeingPresented()) {
    return false;
  }
  // With no cancel action the completion gets null and only the dismissal happens.
  dismissThenRun(cancelAction());
  return true;
}

void AlertController::dismissThenRun(std::shared_ptr<AlertAction> action) {
  // Set before the animated dismissal starts, so taps during it are refused.
  tapTaken_ = true;
  for (const auto& field : textFields_)
    field->endEditing();
  // The completion holds the alert: the dismissal drops the presenter's reference to it,
  // and the handler may still read its text fields.
  auto self = std::static_pointer_cast<AlertController>(shared_from_this());
  dismiss(true, [self, action = std::move(action)] {
    if (!action || !action->handler_) return;
    // Copied before the call, so the handler can replace action->handler_ without destroying the
    // function that is running.
    AlertAction::Handler handler = action->handler_;
    handler(*action);
  });
}

}  // namespace platform::ui
