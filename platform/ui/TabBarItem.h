#pragma once

#include <cstdint>
#include <string>

namespace platform::ui {

// What a view controller shows as its tab in a tab bar: title, symbol and a tag that
// identifies the tab. Owned by its view controller. `revision()` grows by one on every
// change. Main thread only.
class TabBarItem {
 public:
  TabBarItem() = default;
  TabBarItem(std::string title, std::string symbolName, int tag)
      : title_(std::move(title)), symbol_(std::move(symbolName)), tag_(tag) {}

  // Empty shows the controller's own title.
  const std::string& title() const noexcept { return title_; }
  void setTitle(std::string title);
  // The symbol image's name ("music.note"); empty for none.
  const std::string& symbolName() const noexcept { return symbol_; }
  void setSymbolName(std::string name);
  // Shown while the tab is selected; empty uses symbolName.
  const std::string& selectedSymbolName() const noexcept { return selectedSymbol_; }
  void setSelectedSymbolName(std::string name);
  int tag() const noexcept { return tag_; }
  void setTag(int tag);
  // A short text on the tab's corner; empty for none.
  const std::string& badgeValue() const noexcept { return badge_; }
  void setBadgeValue(std::string value);

  std::uint64_t revision() const noexcept { return revision_; }

 private:
  std::string title_;
  std::string symbol_;
  std::string selectedSymbol_;
  int tag_ = 0;
  std::string badge_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui
