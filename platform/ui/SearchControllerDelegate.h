#pragma once

namespace platform::ui {

class SearchController;

// Hears a search controller becoming active (present) and inactive (dismiss). Each call
// has an empty default.
class SearchControllerDelegate {
 public:
  virtual ~SearchControllerDelegate() = default;
  virtual void willPresentSearchController(SearchController& /*controller*/) {}
  virtual void didPresentSearchController(SearchController& /*controller*/) {}
  virtual void willDismissSearchController(SearchController& /*controller*/) {}
  virtual void didDismissSearchController(SearchController& /*controller*/) {}
};

}  // namespace platform::ui
