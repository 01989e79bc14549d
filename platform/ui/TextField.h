#pragma once

#include <functional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/TextStyle.h"

namespace platform::ui {

// When the clear button shows in a text field.
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
// What the keyboard capitalises by itself.
enum class TextAutocapitalization { None, Words, Sentences, AllCharacters };

// A one-line text entry. The renderer reports what the user does with the calls below; the
// field sends the editing events:
//   beginEditing()        focus arrives: EditingDidBegin (ignored when disabled or editing)
//   userDidEditText(t)    the text is now t: EditingChanged (nothing when unchanged)
//   clearButtonTapped()   the text is emptied: EditingChanged
//   returnKeyPressed()    EditingDidEndOnExit, then editing ends as below
//   endEditing()          focus leaves: EditingDidEnd
// The user's edits are refused while not editing. setText() from code sends nothing. Main
// thread only.
class TextField : public Control {
 public:
  // Asked before a user edit is applied; false keeps the old text. Receives the proposed
  // text.
  using ShouldChangeText = std::function<bool(TextField&, const std::string& proposed)>;

  TextField() = default;

  const std::string& text() const noexcept { return text_; }
  void setText(std::string text);
  const std::string& placeholder() const noexcept { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  bool isSecureTextEntry() const noexcept { return secure_; }
  void setSecureTextEntry(bool secure);
  TextFieldViewMode clearButtonMode() const noexcept { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  TextBorderStyle borderStyle() const noexcept { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  TextAutocapitalization autocapitalizationType() const noexcept { return autocapitalization_; }
  void setAutocapitalizationType(TextAutocapitalization type);
  TextStyle textStyle() const noexcept { return textStyle_; }
  void setTextStyle(TextStyle style);
  // Whether the clear button shows now, from the mode, the text and the editing state.
  bool isClearButtonVisible() const noexcept;

  void setShouldChangeText(ShouldChangeText filter) { shouldChange_ = std::move(filter); }

  bool isEditing() const noexcept { return editing_; }

  // --- The renderer's calls
  void beginEditing();
  // False when the edit was refused (not editing, or the filter said no).
  bool userDidEditText(std::string text);
  void clearButtonTapped();
  void returnKeyPressed();
  void endEditing();

 private:
  std::string text_;
  std::string placeholder_;
  bool secure_ = false;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  TextAutocapitalization autocapitalization_ = TextAutocapitalization::Sentences;
  TextStyle textStyle_ = TextStyle::Body;
  ShouldChangeText shouldChange_;
  bool editing_ = false;
};

}  // namespace platform::ui
