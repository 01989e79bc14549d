/*
 * Setters for what a screen shows in the navigation bar. Each one bumps revision_ by one when it
 * stores a new value, so a renderer that compares revision() with a value it saved knows when to
 * redraw.
 */
#include "platform/ui/NavigationItem.h"

#include <utility>

namespace platform::ui {

void NavigationItem::setTitle(std::string title) {
  // Equal values return early, so setting the current title again leaves revision() unchanged.
  if (title_ == title) return;
  title_ = std::move(title);
  ++revision_;
}

void NavigationItem::setLargeTitleDisplayMode(LargeTitleDisplayMode mode) {
  if (largeTitleMode_ == mode) return;
  largeTitleMode_ = mode;
  ++revision_;
}

void NavigationItem::setSearchController(std::shared_ptr<SearchController> controller) {
  if (search_ == controller) return;
  search_ = std::move(controller);
  ++revision_;
}

void NavigationItem::setHidesSearchBarWhenScrolling(bool hides) {
  if (hidesSearch_ == hides) return;
  hidesSearch_ = hides;
  ++revision_;
}

void NavigationItem::setBackButtonTitle(std::string title) {
  if (backTitle_ == title) return;
  backTitle_ = std::move(title);
  ++revision_;
}

// The lists are not compared, so setting the same buttons again still bumps the revision.
void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  leftItems_ = std::move(items);
  ++revision_;
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  rightItems_ = std::move(items);
  ++revision_;
}

}  // namespace platform::ui
