/*
 * Builds immutable menus and searches their trees. Every menu is made through make, which reaches
 * the protected constructor via a local subclass; the constructor drops null children, and make
 * then points each direct child action of a single-selection menu back at the menu as its
 * selection group. The lookups read only children_ and sort entries with asAction and asMenu,
 * which check kind() before a static cast.
 */
#include "platform/ui/Menu.h"

#include <algorithm>

namespace platform::ui {

namespace {
struct ConstructibleMenu : Menu {
  ConstructibleMenu(Menu::Contents contents, Menu::Children children)
      : Menu(std::move(contents), std::move(children)) {}
};
}  // namespace

Menu::Menu(Contents contents, Children children)
    : MenuElement(std::move(contents.title), std::move(contents.subtitle),
                  std::move(contents.image)),
      identifier_(std::move(contents.identifier)),
      options_(contents.options),
      children_(std::move(children)) {
  // Later walks dereference every child without a null check, so this removal must stay.
  std::erase(children_, nullptr);
}

std::shared_ptr<Menu> Menu::make(Contents contents, Children children) {
  auto menu = std::make_shared<ConstructibleMenu>(std::move(contents), std::move(children));
  // Done after make_shared returns, because the menu's shared_ptr does not exist inside the
  // constructor. Only direct child actions join the group; actions in nested groups do not.
  if (menu->options_.singleSelection) {
    for (const auto& action : menu->childActions())
      action->selectionGroup_ = menu;
  }
  return menu;
}

std::shared_ptr<Menu> Menu::make(Children children) {
  return make(Contents{}, std::move(children));
}

std::shared_ptr<Menu> Menu::inlineGroup(Children children) {
  return make(Contents{.options = {.displayInline = true}}, std::move(children));
}

// Goes through make, so a single-selection copy binds the new child actions to the new menu.
std::shared_ptr<Menu> Menu::byReplacingChildren(Children children) const {
  return make(Contents{.title = title_,
                       .subtitle = subtitle_,
                       .image = image_,
                       .identifier = identifier_,
                       .options = options_},
              std::move(children));
}

std::vector<std::shared_ptr<Action>> Menu::childActions() const {
  std::vector<std::shared_ptr<Action>> actions;
  for (const auto& child : children_) {
    if (auto action = asAction(child)) actions.push_back(std::move(action));
  }
  return actions;
}

std::vector<std::shared_ptr<Action>> Menu::selectedActions() const {
  std::vector<std::shared_ptr<Action>> selected = childActions();
  std::erase_if(selected,
                [](const auto& action) { return action->state() != MenuElementState::On; });
  return selected;
}

// A submenu's actions take its place in order, e.g. children [A, M[B, C], D] give A, B, C, D.
void Menu::collectActions(std::vector<std::shared_ptr<Action>>& into) const {
  for (const auto& child : children_) {
    if (auto action = asAction(child)) {
      into.push_back(std::move(action));
    } else if (auto menu = asMenu(child)) {
      menu->collectActions(into);
    }
  }
}

std::vector<std::shared_ptr<Action>> Menu::allActions() const {
  std::vector<std::shared_ptr<Action>> actions;
  collectActions(actions);
  return actions;
}

std::shared_ptr<Action> Menu::findAction(const std::string& title) const {
  // Each call builds the whole list first; with repeated titles the first in display order wins.
  for (auto& action : allActions()) {
    if (action->title() == title) return action;
  }
  return nullptr;
}

std::shared_ptr<Menu> Menu::findMenu(const std::string& title) const {
  for (const auto& child : children_) {
    auto menu = asMenu(child);
    if (!menu) continue;
    if (menu->title() == title) return menu;
    // A submenu's own title is checked before its descendants, and later siblings only if nothing
    // below matched.
    if (auto found = menu->findMenu(title)) return found;
  }
  return nullptr;
}

std::shared_ptr<Action> asAction(const std::shared_ptr<MenuElement>& element) {
  if (!element || element->kind() != MenuElement::Kind::Action) return nullptr;
  return std::static_pointer_cast<Action>(element);
}

std::shared_ptr<Menu> asMenu(const std::shared_ptr<MenuElement>& element) {
  if (!element || element->kind() != MenuElement::Kind::Menu) return nullptr;
  return std::static_pointer_cast<Menu>(element);
}

}  // namespace platform::ui
