#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class SearchController;
class BarButtonItem;

// How a screen's title shows in the navigation bar when the bar prefers large titles.
// Automatic follows the screen below it in the stack (the first screen: large).
enum class LargeTitleDisplayMode { Automatic = 0, Always = 1, Never = 2 };

// What a view controller shows in the navigation bar while it is on top of a stack: title,
// large-title mode, search field and bar buttons. Owned by its view controller.
// `revision()` grows by one on every change. Main thread only.
class NavigationItem {
 public:
  // The title shown in the bar; empty shows the controller's own title.
  const std::string& title() const noexcept { return title_; }
  void setTitle(std::string title);

  LargeTitleDisplayMode largeTitleDisplayMode() const noexcept { return largeTitleMode_; }
  void setLargeTitleDisplayMode(LargeTitleDisplayMode mode);

  // The search field shown under the title; null for none.
  const std::shared_ptr<SearchController>& searchController() const noexcept { return search_; }
  void setSearchController(std::shared_ptr<SearchController> controller);
  // True (the default): scrolling the list up hides the search field until scrolled back.
  bool hidesSearchBarWhenScrolling() const noexcept { return hidesSearch_; }
  void setHidesSearchBarWhenScrolling(bool hides);

  // The back button's title on the screen pushed above this one; empty uses the title.
  const std::string& backButtonTitle() const noexcept { return backTitle_; }
  void setBackButtonTitle(std::string title);

  // Buttons at the leading and trailing end of the bar, in order from the edge.
  const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const noexcept {
    return leftItems_;
  }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const noexcept {
    return rightItems_;
  }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);

  std::uint64_t revision() const noexcept { return revision_; }

 private:
  std::string title_;
  LargeTitleDisplayMode largeTitleMode_ = LargeTitleDisplayMode::Automatic;
  std::shared_ptr<SearchController> search_;
  bool hidesSearch_ = true;
  std::string backTitle_;
  std::vector<std::shared_ptr<BarButtonItem>> leftItems_;
  std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui
