/*
 * Holds the search field's state and forwards each user action, first to the weakly held delegate
 * and then to the owning controller through its back-pointer. Setters called from code only mark
 * the bar changed. The exception is setText, which also lets the controller refresh results.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/SearchController.h"

namespace platform::ui {

void SearchBar::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  markChanged();
  if (controller_) controller_->searchBarDidChange();
}

void SearchBar::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  markChanged();
}

void SearchBar::setScopeButtonTitles(std::vector<std::string> titles) {
  scopes_ = std::move(titles);
  selectedScope_ = 0;
  markChanged();
}

void SearchBar::setShowsCancelButton(bool shows) {
  showsCancel_ = shows;
  markChanged();
}

void SearchBar::beginEditing() {
  // A hidden bar cannot take focus. A second call while editing sends no second round of calls.
  if (editing_ || isHidden()) return;
  // A delegate call may drop the last reference to the bar's owner.
  auto keepAlive = weak_from_this().lock();
  editing_ = true;
  markChanged();
  if (auto delegate = delegate_.lock()) delegate->searchBarTextDidBeginEditing(*this);
  if (controller_) controller_->searchBarDidBeginEditing();
}

bool SearchBar::userDidEditText(std::string text) {
  if (!editing_) return false;
  // Same text counts as accepted but tells nobody.
  if (text_ == text) return true;
  auto keepAlive = weak_from_this().lock();
  text_ = std::move(text);
  markChanged();
  if (auto delegate = delegate_.lock()) delegate->searchBarTextDidChange(*this, text_);
  if (controller_) controller_->searchBarDidChange();
  return true;
}

bool SearchBar::userDidSelectScope(int index) {
  // With three scopes, indexes 0 to 2 are accepted and 3 or -1 is refused. Choosing the selected
  // scope again returns true silently.
  if (index < 0 || index >= static_cast<int>(scopes_.size())) return false;
  if (index == selectedScope_) return true;
  auto keepAlive = weak_from_this().lock();
  selectedScope_ = index;
  markChanged();
  if (auto delegate = delegate_.lock()) {
    delegate->searchBarSelectedScopeButtonIndexDidChange(*this, index);
  }
  if (controller_) controller_->searchBarDidChange();
  return true;
}

void SearchBar::searchButtonClicked() {
  if (auto delegate = delegate_.lock()) delegate->searchBarSearchButtonClicked(*this);
}

void SearchBar::cancelButtonClicked() {
  auto keepAlive = weak_from_this().lock();
  if (auto delegate = delegate_.lock()) delegate->searchBarCancelButtonClicked(*this);
  if (controller_) {
    controller_->searchBarDidCancel();
  } else {
    text_.clear();
    markChanged();
    endEditing();
  }
}

void SearchBar::endEditing() {
  if (!editing_) return;
  auto keepAlive = weak_from_this().lock();
  editing_ = false;
  markChanged();
  if (auto delegate = delegate_.lock()) delegate->searchBarTextDidEndEditing(*this);
}

}  // namespace platform::ui
