/*
 * Backs the More list by forwarding to the owning tab bar controller through a weak reference, so
 * the list never keeps that controller alive. Each forwarding call locks the owner first and
 * returns empty, returns false or does nothing once it is gone. Row height and separator colour
 * are kept here, and their setters mark a change without comparing old and new.
 */
#include "platform/ui/TabBarControllerMoreList.h"

#include <utility>

#include "platform/ui/TabBarController.h"

namespace platform::ui {

TabBarControllerMoreList::TabBarControllerMoreList(const std::shared_ptr<TabBarController>& owner)
    : owner_(owner) {
  setTitle("More");
}

std::vector<std::shared_ptr<ViewController>> TabBarControllerMoreList::viewControllers() const {
  auto owner = owner_.lock();
  return owner ? owner->overflowViewControllers() : std::vector<std::shared_ptr<ViewController>>{};
}

bool TabBarControllerMoreList::didSelectRowAtIndex(std::size_t row) {
  auto owner = owner_.lock();
  // The && short-circuits, so a gone owner refuses the tap without any call.
  return owner && owner->selectOverflowViewController(row);
}

void TabBarControllerMoreList::editButtonTapped() {
  if (auto owner = owner_.lock()) owner->beginCustomizingTabBar();
}

void TabBarControllerMoreList::setRowHeight(std::optional<double> height) {
  rowHeight_ = height;
  markChanged();
}

void TabBarControllerMoreList::setSeparatorColor(std::optional<graphics::Color> color) {
  separator_ = std::move(color);
  markChanged();
}

}  // namespace platform::ui
