/*
 * Links a search controller to the bar it creates. The constructor gives the bar a raw
 * back-pointer, which the destructor clears, and the bar calls back through it on focus, edits and
 * cancel. setActive runs the present or dismiss sequence with changingActive_ set, so nested
 * activation requests and bar edits made during it are ignored.
 */
#include "platform/ui/SearchController.h"

namespace platform::ui {

SearchController::SearchController(std::shared_ptr<ViewController> resultsController)
    : searchBar_(std::make_shared<SearchBar>()), results_(std::move(resultsController)) {
  searchBar_->controller_ = this;
}

SearchController::~SearchController() {
  searchBar_->controller_ = nullptr;
}

std::shared_ptr<SearchController> SearchController::make(
    std::shared_ptr<ViewController> resultsController) {
  return std::make_shared<SearchController>(std::move(resultsController));
}

bool SearchController::isShowingResults() const noexcept {
  // Active with text "ab" shows results. Active with empty text shows them only when
  // showsResultsAlways_ is set. Inactive never shows them.
  return active_ && (showsResultsAlways_ || !searchBar_->text().empty());
}

void SearchController::setShowsSearchResultsController(bool shows) {
  showsResultsAlways_ = shows;
  markChanged();
}

void SearchController::setObscuresBackgroundDuringPresentation(bool obscures) {
  obscures_ = obscures;
  markChanged();
}

void SearchController::setHidesNavigationBarDuringPresentation(bool hides) {
  hidesNavigationBar_ = hides;
  markChanged();
}

void SearchController::setActive(bool active) {
  // A delegate that activates or deactivates from inside its call is ignored.
  if (active_ == active || changingActive_) return;
  std::shared_ptr<ViewController> keepAlive = weak_from_this().lock();
  changingActive_ = true;
  auto delegate = delegate_.lock();
  if (active) {
    if (delegate) delegate->willPresentSearchController(*this);
    active_ = true;
    markChanged();
    updateResults();
    if (delegate) delegate->didPresentSearchController(*this);
  } else {
    if (delegate) delegate->willDismissSearchController(*this);
    // Editing ends before active_ turns false, so the bar's end-editing delegate call still sees
    // an active controller.
    searchBar_->endEditing();
    active_ = false;
    markChanged();
    updateResults();
    if (delegate) delegate->didDismissSearchController(*this);
  }
  changingActive_ = false;
}

void SearchController::updateResults() {
  if (auto updater = updater_.lock()) updater->updateSearchResultsForSearchController(*this);
}

void SearchController::searchBarDidBeginEditing() {
  setActive(true);
}

void SearchController::searchBarDidChange() {
  if (active_ && !changingActive_) updateResults();
}

void SearchController::searchBarDidCancel() {
  // Clears the text directly, not through setText, so no extra updater call happens.
  // setActive(false) then updates once with the empty text.
  searchBar_->text_.clear();
  searchBar_->markChanged();
  if (active_) {
    setActive(false);
  } else {
    searchBar_->endEditing();
  }
}

}  // namespace platform::ui
