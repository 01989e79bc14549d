#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Action.h"
#include "platform/ui/MenuElement.h"

namespace platform::ui {

// How a menu shows its children.
struct MenuOptions {
  // The children appear in the parent menu as a group between separators instead of behind a
  // submenu entry; an inline group's title, when not empty, heads the group.
  bool displayInline = false;
  // Choosing one child action turns it on and its sibling actions off.
  bool singleSelection = false;
  // The submenu entry is drawn in the destructive colour.
  bool destructive = false;

  bool operator==(const MenuOptions&) const noexcept = default;
};

// A menu, submenu or inline group: a titled, ordered list of actions and menus. Immutable
// once made (like the toolkit's menus); a screen that wants other entries builds a new menu
// and sets it again, so the renderer redraws when the menu object changes. The actions
// inside may change on their own (see `Action::revision`). Main thread only.
class Menu : public MenuElement, public std::enable_shared_from_this<Menu> {
 public:
  using Children = std::vector<std::shared_ptr<MenuElement>>;

  struct Contents {
    std::string title;
    std::string subtitle;
    std::optional<SymbolImage> image;
    std::string identifier;
    MenuOptions options;
  };

  // Null children are dropped, so a screen can leave optional entries out with a null.
  static std::shared_ptr<Menu> make(Contents contents, Children children);
  // An untitled menu (the root of a context menu, for instance).
  static std::shared_ptr<Menu> make(Children children);
  // An untitled inline group.
  static std::shared_ptr<Menu> inlineGroup(Children children);

  Kind kind() const noexcept override { return Kind::Menu; }

  const std::string& identifier() const noexcept { return identifier_; }
  const MenuOptions& options() const noexcept { return options_; }
  const Children& children() const noexcept { return children_; }

  // A menu like this one with other children.
  std::shared_ptr<Menu> byReplacingChildren(Children children) const;

  // The direct children that are actions, in order.
  std::vector<std::shared_ptr<Action>> childActions() const;
  // The direct child actions whose state is On.
  std::vector<std::shared_ptr<Action>> selectedActions() const;

  // Every action of this menu, its inline groups and submenus, depth first in display order.
  std::vector<std::shared_ptr<Action>> allActions() const;
  // The first action of allActions() with this title, or null.
  std::shared_ptr<Action> findAction(const std::string& title) const;
  // The first submenu or group (this menu excluded), depth first, with this title, or null.
  std::shared_ptr<Menu> findMenu(const std::string& title) const;

 protected:
  Menu(Contents contents, Children children);

 private:
  void collectActions(std::vector<std::shared_ptr<Action>>& into) const;

  std::string identifier_;
  MenuOptions options_;
  Children children_;
};

// The renderer's and tests' view of an element as an action or a menu; null for the other.
std::shared_ptr<Action> asAction(const std::shared_ptr<MenuElement>& element);
std::shared_ptr<Menu> asMenu(const std::shared_ptr<MenuElement>& element);

}  // namespace platform::ui
