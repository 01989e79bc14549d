/*
 * Carries out the button's tap, menu and configuration flow. Most setters call markChanged.
 * setConfiguration skips equal values, and setConfigurationUpdateHandler runs the handler instead.
 * Control reports enabled, selected and highlighted changes through stateDidChange, which reruns
 * the handler. updating_ guards that rerun against reentry.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

Button::Button(ButtonConfiguration configuration, std::shared_ptr<Action> primaryAction)
    : configuration_(std::move(configuration)), primaryAction_(std::move(primaryAction)) {}

void Button::setConfiguration(ButtonConfiguration configuration) {
  // Equal values return early, so a handler that sets the same configuration on every run marks no
  // change.
  if (configuration_ == configuration) return;
  configuration_ = std::move(configuration);
  markChanged();
}

void Button::setConfigurationUpdateHandler(ConfigurationUpdateHandler handler) {
  updateHandler_ = std::move(handler);
  setNeedsUpdateConfiguration();
}

void Button::setNeedsUpdateConfiguration() {
  // A handler that changes the state would otherwise call itself without end.
  if (!updateHandler_ || updating_) return;
  updating_ = true;
  // Copied so the handler can replace itself while running. The replacement's own
  // setNeedsUpdateConfiguration returns early because updating_ is set, so the new handler first
  // runs on the next state change.
  ConfigurationUpdateHandler handler = updateHandler_;
  handler(*this);
  updating_ = false;
}

void Button::setPrimaryAction(std::shared_ptr<Action> action) {
  primaryAction_ = std::move(action);
  markChanged();
}

void Button::setMenu(std::shared_ptr<Menu> menu) {
  menu_ = std::move(menu);
  markChanged();
}

void Button::setShowsMenuAsPrimaryAction(bool shows) {
  showsMenuAsPrimaryAction_ = shows;
  markChanged();
}

void Button::setChangesSelectionAsPrimaryAction(bool changes) {
  changesSelection_ = changes;
  markChanged();
}

void Button::setSymbolAnimationEnabled(bool enabled) {
  symbolAnimation_ = enabled;
  markChanged();
}

void Button::showMenu() {
  // The open menu is checked, not the new one, so a second showMenu sends no second
  // MenuActionTriggered.
  if (!menu_ || !isEnabled() || presentedMenu_) return;
  presentedMenu_ = menu_;
  markChanged();
  sendActions(ControlEvent::MenuActionTriggered);
}

void Button::dismissMenu() {
  if (!presentedMenu_) return;
  presentedMenu_.reset();
  markChanged();
}

bool Button::chooseMenuAction(const std::shared_ptr<Action>& action) {
  if (!action) return false;
  // Closed first, so an action that opens the menu again is not blocked by the old presentedMenu_.
  dismissMenu();
  return action->perform();
}

void Button::stateDidChange() {
  setNeedsUpdateConfiguration();
}

void Button::didTouchUpInside() {
  if (menu_ && showsMenuAsPrimaryAction_) {
    showMenu();
    return;
  }
  // The flip comes before the events, so targets read the new selected state.
  if (changesSelection_) setSelected(!isSelected());
  sendActions(ControlEvent::TouchUpInside);
  sendActions(ControlEvent::PrimaryActionTriggered);
  // Copied: the handler may replace the primary action.
  if (auto action = primaryAction_) action->perform();
}

}  // namespace platform::ui
