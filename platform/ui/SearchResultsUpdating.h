#pragma once

namespace platform::ui {

class SearchController;

// Told whenever what a search controller searches for may have changed: on activation, on
// every text or scope change while active, and on deactivation.
class SearchResultsUpdating {
 public:
  virtual ~SearchResultsUpdating() = default;
  virtual void updateSearchResultsForSearchController(SearchController& controller) = 0;
};

}  // namespace platform::ui
