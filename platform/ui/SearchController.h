#pragma once

#include <memory>

#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchControllerDelegate.h"
#include "platform/ui/SearchResultsUpdating.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// A search field with the results it shows: a screen puts one into its navigation item;
// while active (the user is searching), the results controller covers the screen once
// there is text to search for.
//
// Activation (setActive, or focus arriving in the bar):
//   willPresent (delegate), active, updater, didPresent (delegate).
// Deactivation (setActive(false), or the bar's cancel button, which first clears the text):
//   willDismiss, editing ends, inactive, updater, didDismiss.
// While active every text or scope change of the bar calls the updater. Updater and
// delegate are held weakly, so a screen (or the controller itself) can be both without a
// cycle. Change tracking: revision() grows with the active state and the flags. Main
// thread only.
class SearchController : public ViewController {
 public:
  // `resultsController` may be null: the screen then shows results itself.
  explicit SearchController(std::shared_ptr<ViewController> resultsController = {});
  ~SearchController() override;
  static std::shared_ptr<SearchController> make(
      std::shared_ptr<ViewController> resultsController = {});

  const std::shared_ptr<SearchBar>& searchBar() const noexcept { return searchBar_; }
  const std::shared_ptr<ViewController>& searchResultsController() const noexcept {
    return results_;
  }

  bool isActive() const noexcept { return active_; }
  void setActive(bool active);
  // Whether the results controller covers the screen now: while active, once the bar holds
  // text (or always, when showsSearchResultsController is set).
  bool isShowingResults() const noexcept;
  bool showsSearchResultsController() const noexcept { return showsResultsAlways_; }
  void setShowsSearchResultsController(bool shows);

  // A dimming layer over the screen while active (default true).
  bool obscuresBackgroundDuringPresentation() const noexcept { return obscures_; }
  void setObscuresBackgroundDuringPresentation(bool obscures);
  // The navigation bar slides away while active (default true).
  bool hidesNavigationBarDuringPresentation() const noexcept { return hidesNavigationBar_; }
  void setHidesNavigationBarDuringPresentation(bool hides);

  void setSearchResultsUpdater(std::weak_ptr<SearchResultsUpdating> updater) {
    updater_ = std::move(updater);
  }
  void setDelegate(std::weak_ptr<SearchControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

 private:
  friend class SearchBar;

  void updateResults();
  // Called by the bar.
  void searchBarDidBeginEditing();
  void searchBarDidChange();
  void searchBarDidCancel();

  std::shared_ptr<SearchBar> searchBar_;
  std::shared_ptr<ViewController> results_;
  bool active_ = false;
  bool changingActive_ = false;
  bool showsResultsAlways_ = false;
  bool obscures_ = true;
  bool hidesNavigationBar_ = true;
  std::weak_ptr<SearchResultsUpdating> updater_;
  std::weak_ptr<SearchControllerDelegate> delegate_;
};

}  // namespace platform::ui
