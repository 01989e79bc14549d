/*
 * Tests Action. perform runs the handler only when the action is neither disabled nor hidden, and
 * returns whether it ran. The handler receives the action itself and may retitle it or replace the
 * handler. Revision counts only real changes. An action must survive its menu being released from
 * inside its own handler.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Action.h"
#include "platform/ui/Menu.h"

namespace platform::ui {
namespace {

TEST(Action, PerformRunsTheHandlerOnlyWhenTheActionCanBeChosen) {
  struct Case {
    const char* name;
    MenuElementAttributes attributes;
    bool runs;
  };
  // Destructive still runs; only disabled and hidden stop the handler.
  const Case cases[] = {
      {"plain", {}, true},
      {"destructive", {.destructive = true}, true},
      {"disabled", {.disabled = true}, false},
      {"hidden", {.hidden = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int runs = 0;
    auto action =
        Action::make({.title = "Play", .attributes = c.attributes}, [&runs](Action&) { ++runs; });
    EXPECT_EQ(action->perform(), c.runs);
    EXPECT_EQ(runs, c.runs ? 1 : 0);
  }
}

TEST(Action, HandlerReceivesTheActionAndMayChangeIt) {
  auto action =
      Action::make({.title = "Pin", .image = SymbolImage{.name = "pin.fill"}}, [](Action& self) {
        self.setTitle("Undo Pin");
        self.setImage(SymbolImage{.name = "pin.slash"});
      });
  ASSERT_TRUE(action->perform());
  EXPECT_EQ(action->title(), "Undo Pin");
  EXPECT_EQ(action->image()->name, "pin.slash");
}

TEST(Action, RevisionGrowsWithEveryVisibleChangeOnly) {
  auto action = Action::make("Favorite", SymbolImage{.name = "star"});
  EXPECT_EQ(action->revision(), 0u);
  // Off is the starting state, so setting it again leaves the revision at 0.
  action->setState(MenuElementState::Off);  // unchanged
  EXPECT_EQ(action->revision(), 0u);
  action->setState(MenuElementState::On);
  action->setSubtitle("Song");
  action->setAttributes({.disabled = true});
  // State, subtitle and attributes each differ from before, one increment apiece: 0 + 3 = 3.
  EXPECT_EQ(action->revision(), 3u);
  action->perform();  // disabled: no change
  EXPECT_EQ(action->revision(), 3u);
}

TEST(Action, StaysAliveWhileItsHandlerReleasesTheMenuHoldingIt) {
  std::shared_ptr<Menu> menu;
  std::string seenTitle;
  menu = Menu::make({Action::make("Reload", std::nullopt, [&](Action& self) {
    // This drops the only outside owner of the menu while the handler is still running, and the
    // handler then reads its own title.
    menu.reset();  // the screen rebuilds its menu from inside the handler
    seenTitle = self.title();
  })});
  std::weak_ptr<Action> weak = menu->childActions().front();
  // The shared_ptr returned by lock() lives until this statement ends, so the test expects the
  // action to expire only afterwards.
  weak.lock()->perform();
  EXPECT_EQ(seenTitle, "Reload");
  EXPECT_TRUE(weak.expired());
}

TEST(Action, HandlerReplacingItselfFinishesTheRunningCall) {
  std::vector<int> calls;
  auto action = Action::make("Step", std::nullopt);
  action->setHandler([&calls](Action& self) {
    self.setHandler([&calls](Action&) { calls.push_back(2); });
    calls.push_back(1);
  });
  action->perform();
  action->perform();
  // The replacement installed during the first call does not run in that call; it runs on the
  // second perform, giving 1 then 2.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace platform::ui
