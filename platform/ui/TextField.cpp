/*
 * Implements the text field's setters and its editing state machine. Only setText compares with
 * the stored value before marking a change; the other setters always bump the revision. editing_
 * opens in beginEditing and closes in endEditing. userDidEditText applies an edit only while
 * editing_ is true and the filter agrees. Each step updates state and marks the change before
 * sending its event.
 */
#include "platform/ui/TextField.h"

namespace platform::ui {

void TextField::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  markChanged();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  markChanged();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  markChanged();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  markChanged();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  markChanged();
}

void TextField::setAutocapitalizationType(TextAutocapitalization type) {
  autocapitalization_ = type;
  markChanged();
}

void TextField::setTextStyle(TextStyle style) {
  textStyle_ = style;
  markChanged();
}

bool TextField::isClearButtonVisible() const noexcept {
  if (text_.empty()) return false;
  switch (clearButtonMode_) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::WhileEditing:
      return editing_;
    case TextFieldViewMode::UnlessEditing:
      return !editing_;
    case TextFieldViewMode::Always:
      return true;
  }
  // Reached only when clearButtonMode_ holds a value that is none of the four enumerators.
  return false;
}

void TextField::beginEditing() {
  if (editing_ || !isEnabled()) return;
  editing_ = true;
  markChanged();
  sendActions(ControlEvent::EditingDidBegin);
}

bool TextField::userDidEditText(std::string text) {
  if (!editing_) return false;
  // An unchanged text counts as accepted, but it skips the filter and sends no event.
  if (text == text_) return true;
  if (shouldChange_ && !shouldChange_(*this, text)) return false;
  text_ = std::move(text);
  markChanged();
  sendActions(ControlEvent::EditingChanged);
  return true;
}

void TextField::clearButtonTapped() {
  // Editing is opened first so the emptying edit is not refused; on a disabled field beginEditing
  // does nothing, and userDidEditText then returns false.
  if (!editing_) beginEditing();
  userDidEditText({});
}

void TextField::returnKeyPressed() {
  if (!editing_) return;
  // Sent before endEditing, so its listeners still see isEditing() as true.
  sendActions(ControlEvent::EditingDidEndOnExit);
  endEditing();
}

void TextField::endEditing() {
  if (!editing_) return;
  editing_ = false;
  markChanged();
  sendActions(ControlEvent::EditingDidEnd);
}

}  // namespace platform::ui
