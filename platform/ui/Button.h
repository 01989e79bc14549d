#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Action.h"
#include "platform/ui/ButtonConfiguration.h"
#include "platform/ui/Control.h"
#include "platform/ui/Menu.h"

namespace platform::ui {

// A control that shows a configuration (title, image, colours) and reacts to a tap.
//
// A completed tap (touch up inside), in this order:
// - with a menu and showsMenuAsPrimaryAction: the menu opens (presentedMenu()) and
//   MenuActionTriggered is sent; nothing else;
// - otherwise: with changesSelectionAsPrimaryAction the selected state flips; then
//   TouchUpInside, then PrimaryActionTriggered, then the primary action is performed.
// A button with a menu that is not its primary action opens it on a long press (the
// renderer calls showMenu()).
//
// The configuration update handler runs whenever enabled, selected or highlighted changes,
// when it is installed, and on setNeedsUpdateConfiguration(); it usually sets a new
// configuration from the button's state. Main thread only.
class Button : public Control {
 public:
  using ConfigurationUpdateHandler = std::function<void(Button&)>;

  Button() = default;
  explicit Button(ButtonConfiguration configuration, std::shared_ptr<Action> primaryAction = {});

  static std::shared_ptr<Button> make(ButtonConfiguration configuration,
                                      std::shared_ptr<Action> primaryAction = {}) {
    return std::make_shared<Button>(std::move(configuration), std::move(primaryAction));
  }

  // None until one is set (a button made without a configuration draws nothing).
  const std::optional<ButtonConfiguration>& configuration() const noexcept {
    return configuration_;
  }
  void setConfiguration(ButtonConfiguration configuration);
  // Installs the handler and runs it once at once; none removes it.
  void setConfigurationUpdateHandler(ConfigurationUpdateHandler handler);
  void setNeedsUpdateConfiguration();

  const std::shared_ptr<Action>& primaryAction() const noexcept { return primaryAction_; }
  void setPrimaryAction(std::shared_ptr<Action> action);

  const std::shared_ptr<Menu>& menu() const noexcept { return menu_; }
  // Setting a new menu while the old one is open keeps the open one until it closes.
  void setMenu(std::shared_ptr<Menu> menu);
  bool showsMenuAsPrimaryAction() const noexcept { return showsMenuAsPrimaryAction_; }
  void setShowsMenuAsPrimaryAction(bool shows);
  bool changesSelectionAsPrimaryAction() const noexcept { return changesSelection_; }
  void setChangesSelectionAsPrimaryAction(bool changes);
  // Symbol images animate when they change (the renderer may ignore it).
  bool isSymbolAnimationEnabled() const noexcept { return symbolAnimation_; }
  void setSymbolAnimationEnabled(bool enabled);

  // The menu on screen, or null.
  const std::shared_ptr<Menu>& presentedMenu() const noexcept { return presentedMenu_; }
  // The renderer's calls: open the menu (ignored without a menu, when disabled or already
  // open), and close it. MenuActionTriggered is sent when it opens.
  void showMenu();
  void dismissMenu();
  // The renderer's call when the user picks `action` in the open menu: the menu closes,
  // then the action is performed. False when the action cannot be chosen.
  bool chooseMenuAction(const std::shared_ptr<Action>& action);

 protected:
  void stateDidChange() override;
  void didTouchUpInside() override;

 private:
  std::optional<ButtonConfiguration> configuration_;
  ConfigurationUpdateHandler updateHandler_;
  bool updating_ = false;
  std::shared_ptr<Action> primaryAction_;
  std::shared_ptr<Menu> menu_;
  std::shared_ptr<Menu> presentedMenu_;
  bool showsMenuAsPrimaryAction_ = false;
  bool changesSelection_ = false;
  bool symbolAnimation_ = false;
};

}  // namespace platform::ui
