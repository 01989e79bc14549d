/*
 * Tests Button. A tap inside the frame sends TouchUpInside and PrimaryActionTriggered, then runs
 * the primary action. When a menu is set and shown as the primary action, the tap only opens the
 * menu and sends MenuActionTriggered. The selection can toggle before the events fire, and an open
 * menu closes before the chosen action runs. The configuration update handler reruns on every
 * state change but never from inside itself. The revision rises only for configurations that
 * differ.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"

namespace platform::ui {
namespace {

using graphics::Rect;

// The 80 by 44 frame puts the tap point (5, 5) inside. Each event logs its name plus " selected"
// when the button is selected at that moment.
std::shared_ptr<Button> makeButton(std::vector<std::string>& log) {
  auto button = Button::make(
      ButtonConfiguration::tinted(),
      Action::make("Play", std::nullopt, [&log](Action&) { log.push_back("action"); }));
  button->setFrame(Rect{{}, {80, 44}});
  const std::pair<ControlEvent, const char*> events[] = {
      {ControlEvent::TouchUpInside, "upInside"},
      {ControlEvent::PrimaryActionTriggered, "primary"},
      {ControlEvent::MenuActionTriggered, "menu"},
  };
  for (const auto& [event, name] : events) {
    button->addAction(event, [&log, name = std::string(name)](Control& sender) {
      log.push_back(name + (sender.isSelected() ? " selected" : ""));
    });
  }
  return button;
}

void tap(Control& control) {
  control.beginTracking({5, 5});
  control.endTracking({5, 5});
}

TEST(Button, ATapRunsItsEventsThenItsPrimaryActionOrOpensItsMenu) {
  struct Case {
    const char* name;
    bool withMenu;
    bool menuIsPrimary;
    bool changesSelection;
    std::vector<std::string> events;
    bool menuOpen;
  };
  // "menu as primary action" logs plain "menu", so the selection did not toggle before that event.
  // The last case shows that menu-as-primary without a menu falls back to the plain tap.
  const Case cases[] = {
      {"plain", false, false, false, {"upInside", "primary", "action"}, false},
      {"selection toggles first",
       false,
       false,
       true,
       {"upInside selected", "primary selected", "action"},
       false},
      {"menu that is not primary", true, false, false, {"upInside", "primary", "action"}, false},
      {"menu as primary action", true, true, true, {"menu"}, true},
      {"menu as primary without a menu",
       false,
       true,
       false,
       {"upInside", "primary", "action"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    auto button = makeButton(log);
    auto menu = Menu::make({Action::make("Grid", std::nullopt)});
    if (c.withMenu) button->setMenu(menu);
    button->setShowsMenuAsPrimaryAction(c.menuIsPrimary);
    button->setChangesSelectionAsPrimaryAction(c.changesSelection);
    tap(*button);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(button->presentedMenu() != nullptr, c.menuOpen);
  }
}

TEST(Button, AnOpenMenuClosesBeforeTheChosenActionRuns) {
  std::vector<std::string> log;
  auto button = makeButton(log);
  bool menuOpenInHandler = true;
  auto list = Action::make("List", std::nullopt, [&](Action&) {
    menuOpenInHandler = button->presentedMenu() != nullptr;
  });
  auto disabled = Action::make({.title = "Favorites", .attributes = {.disabled = true}});
  button->setMenu(Menu::make({list, disabled}));

  // Opening logs "menu" once; the second call, with the menu already open, adds nothing.
  button->showMenu();  // a long press
  button->showMenu();  // already open
  EXPECT_EQ(log, std::vector<std::string>{"menu"});
  ASSERT_EQ(button->presentedMenu(), button->menu());
  EXPECT_TRUE(button->chooseMenuAction(list));
  EXPECT_FALSE(menuOpenInHandler);
  EXPECT_EQ(button->presentedMenu(), nullptr);

  button->showMenu();
  // The disabled item is refused, but the menu still closes.
  EXPECT_FALSE(button->chooseMenuAction(disabled));
  EXPECT_EQ(button->presentedMenu(), nullptr) << "the menu closes whatever was chosen";

  button->setEnabled(false);
  // A disabled button does not open its menu.
  button->showMenu();
  EXPECT_EQ(button->presentedMenu(), nullptr);
}

TEST(Button, TheUpdateHandlerRewritesTheConfigurationOnEveryStateChange) {
  auto button = std::make_shared<Button>();
  button->setFrame(Rect{{}, {80, 44}});
  int calls = 0;
  button->setConfigurationUpdateHandler([&calls](Button& self) {
    ++calls;
    auto configuration = ButtonConfiguration::plain();
    configuration.title = self.isSelected() ? "Selected" : "Normal";
    if (self.isHighlighted()) configuration.title += " pressed";
    if (!self.isEnabled()) configuration.title += " disabled";
    self.setConfiguration(configuration);
  });
  EXPECT_EQ(calls, 1) << "installing the handler runs it";
  ASSERT_TRUE(button->configuration().has_value());
  EXPECT_EQ(button->configuration()->title, "Normal");

  struct Step {
    const char* name;
    std::function<void()> change;
    std::string title;
  };
  const Step steps[] = {
      {"finger down",
       [&] {
         button->beginTracking({5, 5});
       },
       "Normal pressed"},
      {"finger dragged off",
       [&] {
         // The drag reaches x = 200, past the 80-wide frame, so the highlight clears until the
         // finger comes back.
         button->continueTracking({200, 5});
       },
       "Normal"},
      {"finger back",
       [&] {
         button->continueTracking({5, 5});
       },
       "Normal pressed"},
      {"lifted",
       [&] {
         button->endTracking({5, 5});
       },
       "Normal"},
      {"selected", [&] { button->setSelected(true); }, "Selected"},
      {"disabled", [&] { button->setEnabled(false); }, "Selected disabled"},
      {"enabled", [&] { button->setEnabled(true); }, "Selected"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(button->configuration()->title, step.title);
  }
  // One call at install plus one for each of the seven steps: 1 + 7 = 8.
  EXPECT_EQ(calls, 8);
}

TEST(Button, AHandlerThatChangesTheStateIsNotCalledAgainFromInside) {
  auto button = std::make_shared<Button>();
  int calls = 0;
  button->setConfigurationUpdateHandler([&calls](Button& self) {
    ++calls;
    // The handler's own setSelected flips the selection once without rerunning the handler, so
    // calls stays 1 and the button ends selected.
    self.setSelected(!self.isSelected());
  });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(button->isSelected());
}

TEST(Button, ConfigurationChangesRaiseTheRevisionOnlyWhenTheyDiffer) {
  auto configuration = ButtonConfiguration::filled();
  configuration.title = "Shuffle";
  configuration.image = SymbolImage{.name = "shuffle"};
  configuration.imagePlacement = ButtonImagePlacement::Trailing;
  configuration.cornerStyle = ButtonCornerStyle::Capsule;
  auto button = Button::make(configuration);
  const auto revision = button->revision();
  // An identical configuration leaves the revision alone; the differing foreground color then
  // raises it.
  button->setConfiguration(configuration);
  EXPECT_EQ(button->revision(), revision);
  configuration.baseForegroundColor = graphics::Color::white();
  button->setConfiguration(configuration);
  EXPECT_GT(button->revision(), revision);
  // The Filled background style from filled() survives the later configuration changes.
  EXPECT_EQ(button->configuration()->backgroundStyle, ButtonBackgroundStyle::Filled);
}

}  // namespace
}  // namespace platform::ui
