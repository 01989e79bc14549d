#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/View.h"

namespace platform::ui {

class SearchController;

// The search field of a search controller, with its optional scope buttons and cancel
// button. The renderer reports what the user does with the calls below; the bar tells its
// delegate and its search controller (which owns it):
//   beginEditing()          focus arrives (a tap, or becomeFirstResponder from code);
//                           activates the search controller
//   userDidEditText(t)      the text is now t (refused unless editing)
//   userDidSelectScope(i)   scope button i chosen (refused when out of range)
//   searchButtonClicked()   the keyboard's search key
//   cancelButtonClicked()   clears the text, ends editing, deactivates the controller
//   endEditing()            focus leaves
// setText() from code tells no delegate; while the controller is active it still updates
// the results. The delegate is held weakly. Main thread only.
class SearchBar : public View {
 public:
  SearchBar() = default;

  const std::string& text() const noexcept { return text_; }
  void setText(std::string text);
  const std::string& placeholder() const noexcept { return placeholder_; }
  void setPlaceholder(std::string placeholder);

  const std::vector<std::string>& scopeButtonTitles() const noexcept { return scopes_; }
  // Resets the selected scope to 0.
  void setScopeButtonTitles(std::vector<std::string> titles);
  int selectedScopeButtonIndex() const noexcept { return selectedScope_; }
  bool showsCancelButton() const noexcept { return showsCancel_; }
  void setShowsCancelButton(bool shows);

  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

  // True while the field has keyboard focus.
  bool isFirstResponder() const noexcept { return editing_; }
  // Gives the field focus, as a tap would.
  void becomeFirstResponder() { beginEditing(); }
  void resignFirstResponder() { endEditing(); }

  // --- The renderer's calls
  void beginEditing();
  bool userDidEditText(std::string text);
  bool userDidSelectScope(int index);
  void searchButtonClicked();
  void cancelButtonClicked();
  void endEditing();

 private:
  friend class SearchController;

  std::string text_;
  std::string placeholder_;
  std::vector<std::string> scopes_;
  int selectedScope_ = 0;
  bool showsCancel_ = false;
  bool editing_ = false;
  std::weak_ptr<SearchBarDelegate> delegate_;
  // The owning controller; it clears this when it goes, so the pointer never dangles.
  SearchController* controller_ = nullptr;
};

}  // namespace platform::ui
