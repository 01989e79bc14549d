#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class TabBarController;

// The list at the root of a tab bar's More navigation controller: one row per tab that
// does not fit in the bar, in tab order, each showing the tab's item. Main thread only.
class TabBarControllerMoreList : public ViewController {
 public:
  explicit TabBarControllerMoreList(const std::shared_ptr<TabBarController>& owner);

  // The rows: the tabs beyond the bar, in order. Empty when the owner is gone.
  std::vector<std::shared_ptr<ViewController>> viewControllers() const;
  // The user tapped a row: selects that tab (asking the delegate). False when refused or
  // out of range.
  bool didSelectRowAtIndex(std::size_t row);
  // The list's Edit button: starts rearranging the tabs.
  void editButtonTapped();

  // Row height in points; none lets the renderer choose.
  std::optional<double> rowHeight() const noexcept { return rowHeight_; }
  void setRowHeight(std::optional<double> height);
  // Colour of the lines between rows; none draws the system separator.
  const std::optional<graphics::Color>& separatorColor() const noexcept { return separator_; }
  void setSeparatorColor(std::optional<graphics::Color> color);

 private:
  std::weak_ptr<TabBarController> owner_;
  std::optional<double> rowHeight_;
  std::optional<graphics::Color> separator_;
};

}  // namespace platform::ui
