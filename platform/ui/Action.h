#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/MenuElement.h"

namespace platform::ui {

class Menu;

// A menu entry that runs a handler when chosen. Screens build actions and hand them to menus,
// buttons and context menus; the renderer shows them and calls perform() when the user
// chooses one. Main thread only.
//
// Unlike a `Menu`, an action can change after it is built (a toggled check mark, a new
// title); every change raises revision(), which the renderer compares to know when to redraw.
class Action : public MenuElement, public std::enable_shared_from_this<Action> {
 public:
  // Receives the action itself, so a handler need not capture it (which would be a cycle).
  using Handler = std::function<void(Action&)>;

  struct Contents {
    std::string title;
    std::string subtitle;
    std::optional<SymbolImage> image;
    std::string identifier;
    MenuElementAttributes attributes;
    MenuElementState state = MenuElementState::Off;
  };

  static std::shared_ptr<Action> make(Contents contents, Handler handler = {});
  static std::shared_ptr<Action> make(std::string title, std::optional<SymbolImage> image,
                                      Handler handler = {});

  Kind kind() const noexcept override { return Kind::Action; }

  // An identifier chosen by the screen, empty when none; the renderer does not show it.
  const std::string& identifier() const noexcept { return identifier_; }
  const MenuElementAttributes& attributes() const noexcept { return attributes_; }
  MenuElementState state() const noexcept { return state_; }

  void setTitle(std::string title);
  void setSubtitle(std::string subtitle);
  void setImage(std::optional<SymbolImage> image);
  void setAttributes(MenuElementAttributes attributes);
  void setState(MenuElementState state);
  void setHandler(Handler handler) { handler_ = std::move(handler); }

  // Starts at 0 and grows by one with every change of what the action shows.
  std::uint64_t revision() const noexcept { return revision_; }

  // The renderer's call when the user chooses the action. A disabled or hidden action cannot
  // be chosen: nothing runs and the answer is false. In a single-selection menu the chosen
  // action is turned on and its siblings off before the handler runs. The action stays
  // alive until its handler returns, even if the handler drops the menu that held it.
  bool perform();

 protected:
  Action(Contents contents, Handler handler);

 private:
  friend class Menu;

  std::string identifier_;
  MenuElementAttributes attributes_;
  MenuElementState state_;
  Handler handler_;
  std::uint64_t revision_ = 0;
  // Set by a single-selection menu that lists this action; the menu owns its children, so
  // the link back is weak.
  std::weak_ptr<Menu> selectionGroup_;
};

}  // namespace platform::ui
