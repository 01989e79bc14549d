#pragma once

#include <string>

namespace platform::ui {

class SearchBar;

// Hears what the user does in a search bar. Each call has an empty default.
class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual void searchBarTextDidBeginEditing(SearchBar& /*bar*/) {}
  virtual void searchBarTextDidEndEditing(SearchBar& /*bar*/) {}
  virtual void searchBarTextDidChange(SearchBar& /*bar*/, const std::string& /*text*/) {}
  virtual void searchBarSearchButtonClicked(SearchBar& /*bar*/) {}
  virtual void searchBarCancelButtonClicked(SearchBar& /*bar*/) {}
  virtual void searchBarSelectedScopeButtonIndexDidChange(SearchBar& /*bar*/, int /*index*/) {}
};

}  // namespace platform::ui
