/*
 * Setters for the tab item's fields. Each returns early when the new value equals the stored one,
 * so revision counts only real changes: setting the title to its current value leaves revision
 * where it was.
 */
#include "platform/ui/TabBarItem.h"

#include <utility>

namespace platform::ui {

void TabBarItem::setTitle(std::string title) {
  if (title_ == title) return;
  title_ = std::move(title);
  ++revision_;
}

void TabBarItem::setSymbolName(std::string name) {
  if (symbol_ == name) return;
  symbol_ = std::move(name);
  ++revision_;
}

void TabBarItem::setSelectedSymbolName(std::string name) {
  if (selectedSymbol_ == name) return;
  selectedSymbol_ = std::move(name);
  ++revision_;
}

void TabBarItem::setTag(int tag) {
  if (tag_ == tag) return;
  tag_ = tag;
  ++revision_;
}

void TabBarItem::setBadgeValue(std::string value) {
  if (badge_ == value) return;
  badge_ = std::move(value);
  ++revision_;
}

}  // namespace platform::ui
