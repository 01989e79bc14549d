/*
 * Builds menus out of Action and Menu elements and checks tree queries and single-selection state
 * changes. It also checks copying a menu with new children and releasing a whole tree. sortAction
 * makes actions whose handlers append their titles to a caller's vector, so tests see which
 * handler ran. Inline groups and titled submenus nest, and allActions and the find functions look
 * through every level.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Action.h"
#include "platform/ui/Menu.h"

namespace platform::ui {
namespace {

std::vector<std::string> titlesOf(const std::vector<std::shared_ptr<Action>>& actions) {
  std::vector<std::string> titles;
  for (const auto& action : actions)
    titles.push_back(action->title());
  return titles;
}

std::shared_ptr<Action> sortAction(const std::string& title, MenuElementState state,
                                   std::vector<std::string>& chosen) {
  // The handler holds `chosen` by reference, so that vector must outlive the action.
  return Action::make({.title = title, .state = state},
                      [&chosen](Action& self) { chosen.push_back(self.title()); });
}

// A view-options menu: a filter group, a titled sort group and a random submenu.
TEST(Menu, InlineGroupsAndSubmenusKeepTheirOrderAndOptions) {
  std::vector<std::string> chosen;
  auto favorites = Action::make({.title = "Favorites",
                                 .image = SymbolImage{.name = "star.fill"},
                                 .attributes = {.disabled = true}});
  auto filters = Menu::inlineGroup({favorites, Action::make("Recently Added", std::nullopt)});
  auto random = Menu::make({.title = "Random", .image = SymbolImage{.name = "shuffle"}},
                           {sortAction("Songs", MenuElementState::On, chosen),
                            sortAction("Groupings", MenuElementState::Off, chosen)});
  auto sorts = Menu::make({.title = "Sort", .options = {.displayInline = true}},
                          {sortAction("Default", MenuElementState::Off, chosen), random});
  // The null entry is dropped, leaving the filter group and the sort menu.
  auto root = Menu::make({filters, nullptr, sorts});

  ASSERT_EQ(root->children().size(), 2u) << "a null entry is left out";
  EXPECT_TRUE(root->title().empty());
  EXPECT_FALSE(root->options().displayInline);
  auto firstGroup = asMenu(root->children()[0]);
  ASSERT_NE(firstGroup, nullptr);
  EXPECT_TRUE(firstGroup->options().displayInline);
  EXPECT_TRUE(firstGroup->title().empty());
  EXPECT_EQ(asAction(root->children()[0]), nullptr);

  // Actions come back depth-first in declared order, through inline groups and submenus alike.
  EXPECT_EQ(
      titlesOf(root->allActions()),
      (std::vector<std::string>{"Favorites", "Recently Added", "Default", "Songs", "Groupings"}));
  ASSERT_EQ(root->findMenu("Random"), random);
  EXPECT_FALSE(random->options().displayInline);
  EXPECT_EQ(random->image()->name, "shuffle");
  EXPECT_EQ(root->findMenu("Sort"), sorts);
  EXPECT_EQ(root->findMenu("Missing"), nullptr);
  EXPECT_EQ(titlesOf(random->selectedActions()), std::vector<std::string>{"Songs"});

  // perform returns false for the disabled action. It returns true for an enabled one, and only
  // that one's title reaches `chosen`.
  EXPECT_FALSE(root->findAction("Favorites")->perform());
  EXPECT_TRUE(root->findAction("Groupings")->perform());
  EXPECT_EQ(chosen, std::vector<std::string>{"Groupings"});
  EXPECT_EQ(root->findAction("Nothing"), nullptr);
}

TEST(Menu, SingleSelectionMovesTheCheckMarkBeforeTheHandlerRuns) {
  struct Case {
    const char* name;
    bool singleSelection;
    std::vector<MenuElementState> after;
  };
  // With single selection, every sibling drops to Off and the performed action turns On before its
  // handler runs, so the handler sees On. In a plain menu, no state changes, including the
  // performed one's Off.
  const Case cases[] = {
      {"single selection",
       true,
       {MenuElementState::Off, MenuElementState::Off, MenuElementState::On}},
      {"plain menu", false, {MenuElementState::On, MenuElementState::Mixed, MenuElementState::Off}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuElementState seenInHandler = MenuElementState::Mixed;
    auto grid = Action::make({.title = "Grid", .state = MenuElementState::On});
    auto list = Action::make({.title = "List", .state = MenuElementState::Mixed});
    auto compressed = Action::make("Compressed", std::nullopt, [&seenInHandler](Action& self) {
      seenInHandler = self.state();
    });
    auto nested = Action::make({.title = "Nested", .state = MenuElementState::On});
    auto menu = Menu::make({.options = {.singleSelection = c.singleSelection}},
                           {grid, list, compressed, Menu::inlineGroup({nested})});

    compressed->perform();
    EXPECT_EQ(grid->state(), c.after[0]);
    EXPECT_EQ(list->state(), c.after[1]);
    EXPECT_EQ(compressed->state(), c.after[2]);
    EXPECT_EQ(seenInHandler, c.after[2]);
    // The action inside the inline group is a grandchild, so single selection leaves it alone.
    EXPECT_EQ(nested->state(), MenuElementState::On) << "only direct children take part";
  }
}

TEST(Menu, ReplacingChildrenKeepsTheMenuAndLeavesTheOriginal) {
  auto play = Action::make("Play", SymbolImage{.name = "play.fill"});
  auto original = Menu::make({.title = "Album",
                              .subtitle = "Artist",
                              .identifier = "header",
                              .options = {.destructive = true}},
                             {play});
  // The copy shares `play` with the original but gets its own child list, title, subtitle,
  // identifier and options.
  auto replaced = original->byReplacingChildren({Action::make("Shuffle", std::nullopt), play});

  EXPECT_EQ(titlesOf(original->allActions()), std::vector<std::string>{"Play"});
  EXPECT_EQ(titlesOf(replaced->allActions()), (std::vector<std::string>{"Shuffle", "Play"}));
  EXPECT_EQ(replaced->title(), "Album");
  EXPECT_EQ(replaced->subtitle(), "Artist");
  EXPECT_EQ(replaced->identifier(), "header");
  EXPECT_EQ(replaced->options(), original->options());
}

TEST(Menu, ReleasingTheMenuReleasesItsActions) {
  std::weak_ptr<Action> weakAction;
  std::weak_ptr<Menu> weakMenu;
  {
    auto action = Action::make("A", std::nullopt);
    weakAction = action;
    auto menu = Menu::make({.options = {.singleSelection = true}}, {action});
    weakMenu = menu;
  }
  // Both expire once the scope ends, even with single selection set, so neither keeps the other
  // alive.
  EXPECT_TRUE(weakAction.expired());
  EXPECT_TRUE(weakMenu.expired());
}

}  // namespace
}  // namespace platform::ui
