/*
 * Builds a list-layout CollectionView fed by a diffable data source. It checks per-row separators,
 * swipe-action providers, and that a SwipeAction reports its handler's answer only once.
 * ListFixture applies one snapshot in which each section id is followed by its items. The cases
 * therefore index into sections A, B and C holding 3, 2 and 1 rows.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DiffableDataSource.h"
#include "platform/ui/ListConfiguration.h"

namespace platform::ui {
namespace {

using Visibility = ListSeparatorConfiguration::Visibility;
using Separators = ListConfiguration::Separators;

// No line above the first row of a section, one above every other row, none below.
ListSeparatorConfiguration firstRowWithoutTopLine(IndexPath path, ListSeparatorConfiguration c) {
  // Path {0,0} gets a hidden top line and {0,2} a visible one. The bottom line is hidden for every
  // row.
  c.topSeparatorVisibility = path.item == 0 ? Visibility::Hidden : Visibility::Visible;
  c.bottomSeparatorVisibility = Visibility::Hidden;
  return c;
}

struct ListFixture {
  std::shared_ptr<CollectionView> view;
  std::shared_ptr<DiffableDataSource<std::string, int>> source;

  explicit ListFixture(ListConfiguration configuration,
                       std::vector<std::pair<std::string, std::vector<int>>> sections) {
    view = std::make_shared<CollectionView>(CollectionLayout::list(std::move(configuration)));
    source = std::make_shared<DiffableDataSource<std::string, int>>(
        view, [](CollectionView&, IndexPath, const int&) {
          // Every row gets a plain cell; the tests look only at layout answers, not cell content.
          return std::make_shared<CollectionViewCell>("Row");
        });
    view->setDataSource(source);
    DiffableDataSourceSnapshot<std::string, int> snapshot;
    for (const auto& [id, items] : sections) {
      snapshot.appendSections({id});
      snapshot.appendItems(items);
    }
    source->apply(snapshot, false);
  }
};

TEST(ListConfiguration, SeparatorRulesPerRow) {
  ListConfiguration ruled;
  ruled.itemSeparatorHandler = firstRowWithoutTopLine;
  ListConfiguration plain;
  ListConfiguration off;
  off.showsSeparators = false;
  off.itemSeparatorHandler = firstRowWithoutTopLine;

  struct Case {
    const char* name;
    const ListConfiguration* configuration;
    IndexPath path;
    Separators expected;
  };
  // With no handler, a row shows only a bottom line, and only when another row follows in its
  // section. A handler replaces that rule. showsSeparators false hides every line even with a
  // handler. A path past the last section gets no lines.
  const Case cases[] = {
      {"rule: first row of the first section", &ruled, {0, 0}, {false, false}},
      {"rule: first row of a later section", &ruled, {2, 0}, {false, false}},
      {"rule: later row", &ruled, {0, 2}, {true, false}},
      {"rule: last row", &ruled, {1, 1}, {true, false}},
      {"default: a row above another", &plain, {0, 0}, {false, true}},
      {"default: the last row of a section", &plain, {0, 2}, {false, false}},
      {"default: a single row", &plain, {2, 0}, {false, false}},
      {"separators off", &off, {0, 1}, {false, false}},
      {"outside the list", &ruled, {3, 0}, {false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListFixture f(*c.configuration, {{"A", {1, 2, 3}}, {"B", {4, 5}}, {"C", {6}}});
    EXPECT_EQ(f.view->separatorsForItemAtIndexPath(c.path), c.expected);
  }
}

TEST(ListConfiguration, SwipeProvidersAnswerForRowsOfListSections) {
  ListConfiguration configuration;
  std::vector<IndexPath> asked;
  // The provider is called only when a trailing configuration is asked for. The `asked` vector
  // records which paths actually reached it.
  configuration.trailingSwipeActionsConfigurationProvider = [&](IndexPath path) {
    asked.push_back(path);
    auto queue = std::make_shared<SwipeAction>(
        SwipeAction::Style::Normal, "Queue",
        [](SwipeAction&, SwipeAction::Completion done) { done(true); });
    queue->setImage(SymbolImage{.name = "text.insert"});
    return std::make_shared<SwipeActionsConfiguration>(
        std::vector<std::shared_ptr<SwipeAction>>{queue});
  };
  ListFixture f(configuration, {{"", {1, 2}}});

  const auto trailing = f.view->trailingSwipeActionsConfigurationForItemAtIndexPath({0, 1});
  ASSERT_NE(trailing, nullptr);
  ASSERT_EQ(trailing->actions.size(), 1u);
  EXPECT_EQ(trailing->actions[0]->title(), "Queue");
  EXPECT_EQ(trailing->actions[0]->image()->name, "text.insert");
  // Full-swipe performing is on although the provider never set it.
  EXPECT_TRUE(trailing->performsFirstActionWithFullSwipe);
  EXPECT_EQ(f.view->leadingSwipeActionsConfigurationForItemAtIndexPath({0, 1}), nullptr);
  EXPECT_EQ(f.view->trailingSwipeActionsConfigurationForItemAtIndexPath({0, 2}), nullptr);
  // Section 0 has rows 0 and 1 only, so {0,2} and the leading query never reach this provider.
  EXPECT_EQ(asked, (std::vector<IndexPath>{{0, 1}}));

  // A grid section has no swipe actions even when the screen's list would.
  auto grid = std::make_shared<CollectionLayout>(LayoutSection::withGroup(LayoutGroup{}));
  // Under a grid layout the same row answers nullptr, because the list configuration no longer
  // applies.
  f.view->setCollectionViewLayout(grid);
  EXPECT_EQ(f.view->trailingSwipeActionsConfigurationForItemAtIndexPath({0, 1}), nullptr);
}

TEST(ListConfiguration, SwipeActionsReportTheirHandlersAnswerOnce) {
  struct Case {
    const char* name;
    SwipeAction::Handler handler;
    std::vector<bool> heard;
  };
  // The outer completion hears exactly one answer. A second call is ignored, and a missing handler
  // counts as a refusal.
  const Case cases[] = {
      {"done", [](SwipeAction&, SwipeAction::Completion done) { done(true); }, {true}},
      {"refused", [](SwipeAction&, SwipeAction::Completion done) { done(false); }, {false}},
      {"answered twice",
       [](SwipeAction&, SwipeAction::Completion done) {
         done(true);
         done(false);
       },
       {true}},
      {"no handler", nullptr, {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SwipeAction action(SwipeAction::Style::Destructive, std::nullopt, c.handler);
    std::vector<bool> heard;
    action.perform([&](bool done) { heard.push_back(done); });
    EXPECT_EQ(heard, c.heard);
  }

  // A handler may answer after perform has returned, for example after an alert.
  SwipeAction::Completion later;
  // The handler keeps the completion for later. Nothing is heard until it is called, and only the
  // first of its two calls gets through.
  SwipeAction action(SwipeAction::Style::Normal, "Info",
                     [&](SwipeAction&, SwipeAction::Completion done) { later = done; });
  std::vector<bool> heard;
  action.perform([&](bool done) { heard.push_back(done); });
  EXPECT_TRUE(heard.empty());
  ASSERT_TRUE(later);
  later(true);
  later(true);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace platform::ui
