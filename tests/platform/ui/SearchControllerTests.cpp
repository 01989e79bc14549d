/*
 * Checks how a SearchController and its SearchBar report to one object that is the results
 * updater, the controller delegate and the bar delegate at once. Listener writes each call to a
 * log, tagging controller calls with the active flag and the bar's text. Fixture drains that log
 * with take, so each expectation covers one stretch of calls. The tests follow typing, cancelling,
 * setting text and scope from code, default flags and object lifetimes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/SearchController.h"

namespace platform::ui {
namespace {

using Lines = std::vector<std::string>;

// A search screen that is updater and both delegates, logging each call with the bar's text
// and whether the controller is active ("+" active, "-" not).
class Listener : public SearchResultsUpdating,
                 public SearchControllerDelegate,
                 public SearchBarDelegate {
 public:
  Lines log;

  void updateSearchResultsForSearchController(SearchController& controller) override {
    note(controller, "update");
  }
  void willPresentSearchController(SearchController& c) override { note(c, "willPresent"); }
  void didPresentSearchController(SearchController& c) override { note(c, "didPresent"); }
  void willDismissSearchController(SearchController& c) override { note(c, "willDismiss"); }
  void didDismissSearchController(SearchController& c) override { note(c, "didDismiss"); }
  void searchBarTextDidBeginEditing(SearchBar&) override { log.push_back("beginEditing"); }
  void searchBarTextDidEndEditing(SearchBar&) override { log.push_back("endEditing"); }
  void searchBarTextDidChange(SearchBar&, const std::string& text) override {
    log.push_back("textDidChange " + text);
  }
  void searchBarSearchButtonClicked(SearchBar&) override { log.push_back("search"); }
  void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
  void searchBarSelectedScopeButtonIndexDidChange(SearchBar&, int index) override {
    log.push_back("scope " + std::to_string(index));
  }

 private:
  void note(SearchController& controller, const std::string& call) {
    // Reads the state at the moment of the call, so "willPresent -" means the delegate hears
    // before the controller turns active, and "update +" means the update comes after.
    log.push_back(call + (controller.isActive() ? " +" : " -") + controller.searchBar()->text());
  }
};

struct Fixture {
  std::shared_ptr<ViewController> results = std::make_shared<ViewController>();
  std::shared_ptr<SearchController> search = SearchController::make(results);
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();

  Fixture() {
    search->setSearchResultsUpdater(listener);
    search->setDelegate(listener);
    search->searchBar()->setDelegate(listener);
    // A placeholder is set so the test can show that cancelling clears the text but leaves the
    // placeholder.
    search->searchBar()->setPlaceholder("Search library");
  }
  Lines take() { return std::exchange(listener->log, {}); }
};

TEST(SearchController, TypingActivatesAndUpdatesAndCancelClearsAndDeactivates) {
  Fixture f;
  auto bar = f.search->searchBar();
  EXPECT_FALSE(bar->userDidEditText("x")) << "no typing without focus";

  bar->beginEditing();  // the user taps the field
  // Focusing activates the controller and triggers one update with empty text, but no text-change
  // call.
  EXPECT_EQ(f.take(), (Lines{"beginEditing", "willPresent -", "update +", "didPresent +"}));
  EXPECT_FALSE(f.search->isShowingResults()) << "nothing typed yet";

  bar->userDidEditText("b");
  bar->userDidEditText("be");
  // A repeated value reports nothing, and the search button below sends no update.
  bar->userDidEditText("be");  // unchanged
  bar->searchButtonClicked();
  EXPECT_EQ(f.take(),
            (Lines{"textDidChange b", "update +b", "textDidChange be", "update +be", "search"}));
  EXPECT_TRUE(f.search->isShowingResults());

  bar->cancelButtonClicked();
  // Cancel dismisses in this order: willDismiss while still active, then the bar loses focus, then
  // the update runs inactive with the text already cleared.
  EXPECT_EQ(f.take(), (Lines{"cancel", "willDismiss +", "endEditing", "update -", "didDismiss -"}));
  EXPECT_FALSE(f.search->isActive());
  EXPECT_FALSE(bar->isFirstResponder());
  EXPECT_EQ(bar->text(), "");
  EXPECT_EQ(bar->placeholder(), "Search library");
}

// A screen shown with a search term: the term goes into the field, then activation
// searches for it once.
TEST(SearchController, TextSetFromCodeSearchesOnlyWhileActive) {
  Fixture f;
  f.search->searchBar()->setText("beatles");
  // While the controller is inactive, setting text from code reaches neither the delegate nor the
  // updater.
  EXPECT_TRUE(f.take().empty());
  f.search->setActive(true);
  // A second activation while already active sends nothing.
  f.search->setActive(true);
  EXPECT_EQ(f.take(), (Lines{"willPresent -beatles", "update +beatles", "didPresent +beatles"}));
  f.search->searchBar()->setText("abba");
  // Text set from code while active updates the results, but sends no textDidChange and does not
  // focus the bar.
  EXPECT_EQ(f.take(), (Lines{"update +abba"}));
  EXPECT_FALSE(f.search->searchBar()->isFirstResponder());

  f.search->setActive(false);
  EXPECT_EQ(f.take(), (Lines{"willDismiss +abba", "update -abba", "didDismiss -abba"}))
      << "deactivating from code keeps the text";
}

TEST(SearchController, ScopeChangesUpdateResultsAndOutOfRangeScopesAreRefused) {
  Fixture f;
  auto bar = f.search->searchBar();
  bar->setScopeButtonTitles({"Library", "Playlists"});
  f.search->setActive(true);
  // Discards the activation calls so that only the scope calls are compared.
  f.take();
  // With two titles, only indices 0 and 1 are valid.
  EXPECT_FALSE(bar->userDidSelectScope(2));
  EXPECT_FALSE(bar->userDidSelectScope(-1));
  EXPECT_TRUE(bar->userDidSelectScope(1));
  EXPECT_EQ(bar->selectedScopeButtonIndex(), 1);
  // A scope change by the user reaches the bar delegate first, then the updater.
  EXPECT_EQ(f.take(), (Lines{"scope 1", "update +"}));
}

TEST(SearchController, FlagsHaveTheToolkitDefaultsAndNothingLeaks) {
  std::weak_ptr<Listener> weakListener;
  std::weak_ptr<SearchController> weakSearch;
  std::shared_ptr<SearchBar> bar;
  {
    Fixture f;
    EXPECT_TRUE(f.search->obscuresBackgroundDuringPresentation());
    EXPECT_TRUE(f.search->hidesNavigationBarDuringPresentation());
    f.search->setObscuresBackgroundDuringPresentation(false);
    // Forcing the results controller to show makes isShowingResults true even with no text typed.
    f.search->setShowsSearchResultsController(true);
    f.search->setActive(true);
    EXPECT_TRUE(f.search->isShowingResults());
    EXPECT_EQ(f.search->searchResultsController(), f.results);
    weakListener = f.listener;
    weakSearch = f.search;
    bar = f.search->searchBar();
  }
  EXPECT_TRUE(weakListener.expired());
  // The bar outlives the block, yet both expire, so the bar keeps neither its delegate nor its
  // controller alive.
  EXPECT_TRUE(weakSearch.expired());
  // A renderer still holding the bar of a gone controller can use it safely.
  bar->beginEditing();
  EXPECT_TRUE(bar->userDidEditText("still"));
  bar->cancelButtonClicked();
  EXPECT_EQ(bar->text(), "");

  SearchBar standalone;  // not owned by a shared pointer
  standalone.beginEditing();
  EXPECT_TRUE(standalone.userDidEditText("on the stack"));
  standalone.endEditing();
  EXPECT_FALSE(standalone.isFirstResponder());
}

}  // namespace
}  // namespace platform::ui
