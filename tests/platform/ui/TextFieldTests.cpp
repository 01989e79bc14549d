/*
 * Tests the text field's editing events, its edit filter and its clear-button visibility. A helper
 * attaches one action per editing event that logs the event name together with the field's text at
 * that moment, so each test can compare a single ordered log. The tests drive the field by calling
 * the user-input entry points directly, such as the user-edit call, the clear button and the
 * return key.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/TextField.h"

namespace platform::ui {
namespace {

// Adds one action for each of four editing events. Each action appends a line such as
// "changed:Road", holding the text as it was when the event fired. The log is captured by
// reference, so it must stay alive for as long as these actions can fire.
void recordEditing(TextField& field, std::vector<std::string>& log) {
  const std::pair<ControlEvent, const char*> events[] = {
      {ControlEvent::EditingDidBegin, "begin"},
      {ControlEvent::EditingChanged, "changed"},
      {ControlEvent::EditingDidEndOnExit, "return"},
      {ControlEvent::EditingDidEnd, "end"},
  };
  for (const auto& [event, name] : events) {
    // The name is copied into a std::string so that the lambda owns its label rather than pointing
    // into the local array.
    field.addAction(event, [&log, name = std::string(name)](Control& sender) {
      log.push_back(name + ":" + static_cast<TextField&>(sender).text());
    });
  }
}

TEST(TextField, UserEditsSendEditingEventsOnlyWhileEditing) {
  auto field = std::make_shared<TextField>();
  std::vector<std::string> log;
  recordEditing(*field, log);

  // Before editing begins, a user edit is refused and no event is sent.
  EXPECT_FALSE(field->userDidEditText("ignored"));
  field->setText("Mix");  // from code: no event
  field->beginEditing();
  // The second begin adds no "begin" line, so repeated begins send the event only once.
  field->beginEditing();
  EXPECT_TRUE(field->userDidEditText("Mix 2"));
  EXPECT_TRUE(field->userDidEditText("Mix 2"));  // unchanged: no event
  // Clearing sends a change carrying the empty text, which gives the "changed:" entry in the log.
  field->clearButtonTapped();
  EXPECT_TRUE(field->userDidEditText("Road"));
  field->returnKeyPressed();
  field->endEditing();
  EXPECT_EQ(log, (std::vector<std::string>{"begin:Mix", "changed:Mix 2", "changed:", "changed:Road",
                                           "return:Road", "end:Road"}));
  EXPECT_FALSE(field->isEditing());
}

TEST(TextField, AFilterCanRefuseAnEditAndADisabledFieldCannotBeEdited) {
  auto field = std::make_shared<TextField>();
  field->setShouldChangeText(
      [](TextField&, const std::string& proposed) { return proposed.size() <= 4; });
  field->beginEditing();
  EXPECT_TRUE(field->userDidEditText("Jazz"));
  // The filter rejects 5 characters, so the refused edit returns false and the text keeps its
  // previous value.
  EXPECT_FALSE(field->userDidEditText("Jazzy"));
  EXPECT_EQ(field->text(), "Jazz");
  field->endEditing();

  field->setEnabled(false);
  // On a disabled field, beginEditing has no effect.
  field->beginEditing();
  EXPECT_FALSE(field->isEditing());
}

TEST(TextField, ClearButtonShowsByModeTextAndEditing) {
  struct Case {
    TextFieldViewMode mode;
    const char* text;
    bool editing;
    bool visible;
  };
  // With WhileEditing, the button needs both a non-empty text and an editing session. The third
  // row shows that an empty text hides it even while editing.
  const Case cases[] = {
      {TextFieldViewMode::WhileEditing, "a", true, true},
      {TextFieldViewMode::WhileEditing, "a", false, false},
      {TextFieldViewMode::WhileEditing, "", true, false},
      {TextFieldViewMode::UnlessEditing, "a", false, true},
      {TextFieldViewMode::UnlessEditing, "a", true, false},
      {TextFieldViewMode::Always, "a", false, true},
      {TextFieldViewMode::Never, "a", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.editing ? " editing" : ""));
    TextField field;
    field.setClearButtonMode(c.mode);
    field.setText(c.text);
    if (c.editing) field.beginEditing();
    EXPECT_EQ(field.isClearButtonVisible(), c.visible);
  }
}

}  // namespace
}  // namespace platform::ui
