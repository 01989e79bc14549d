/*
 * Tests CollectionView together with a diffable data source and a delegate. Applying snapshots
 * produces numbered updates of kind Animated, Immediate or ReloadData. Cells and supplementary
 * views come from the providers only for positions that exist. Index titles resolve to sections
 * and trigger a scroll, and selections and context-menu requests reach the delegate only for
 * existing items. The Fixture wires one view to one indexed source and one recording delegate, and
 * its cell provider logs every item it builds, so tests can see which requests reached it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/DiffableDataSource.h"

namespace platform::ui {
namespace {

using Snapshot = DiffableDataSourceSnapshot<std::string, int>;
using Kind = CollectionViewUpdate::Kind;

// A data source with a side index of its section titles, answering a title with the first
// item of the section of that name.
class IndexedSource : public DiffableDataSource<std::string, int> {
 public:
  using DiffableDataSource::DiffableDataSource;
  std::vector<std::string> titles;

  std::vector<std::string> indexTitlesForCollectionView(CollectionView&) override { return titles; }
  // Looks the title up as a section identifier and targets that section's first item; a title with
  // no section yields no path.
  std::optional<IndexPath> indexPathForIndexTitle(CollectionView&, const std::string& title,
                                                  std::size_t) override {
    const auto section = indexForSectionIdentifier(title);
    if (!section) return std::nullopt;
    return IndexPath{*section, 0};
  }
};

struct RecordingDelegate : CollectionViewDelegate {
  std::vector<IndexPath> selected;
  std::vector<std::vector<IndexPath>> pressed;
  void collectionViewDidSelectItemAtIndexPath(IndexPath path) override { selected.push_back(path); }
  // Records the pressed paths and returns null, so no menu is offered.
  std::shared_ptr<ContextMenuConfiguration>
  collectionViewContextMenuConfigurationForItemsAtIndexPaths(const std::vector<IndexPath>& paths,
                                                             graphics::Point) override {
    pressed.push_back(paths);
    return nullptr;
  }
};

struct Fixture {
  std::shared_ptr<CollectionView> view = std::make_shared<CollectionView>();
  std::vector<int> cellsMade;
  // The provider captures this, so a Fixture must stay where it was built; a copy's provider would
  // keep logging into the original's list.
  std::shared_ptr<IndexedSource> source =
      std::make_shared<IndexedSource>(view, [this](CollectionView&, IndexPath, const int& item) {
        cellsMade.push_back(item);
        auto cell = std::make_shared<CollectionViewCell>("Row");
        auto content = ListContentConfiguration::subtitleCell();
        content.text = StyledString(std::to_string(item));
        cell->setContentConfiguration(content);
        return cell;
      });
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

  Fixture() {
    view->setDataSource(source);
    view->setDelegate(delegate);
  }
};

Snapshot letters(std::vector<std::pair<std::string, std::vector<int>>> sections) {
  Snapshot snapshot;
  for (const auto& [id, items] : sections) {
    snapshot.appendSections({id});
    snapshot.appendItems(items);
  }
  return snapshot;
}

TEST(CollectionView, ApplyHandsTheViewANumberedUpdateOfTheRightKind) {
  Fixture f;
  const auto start = f.view->lastUpdate()->number;  // setting the data source reloads
  int completions = 0;
  f.source->apply(letters({{"", {1, 2}}}), true, [&] {
    // The update is recorded before the completion runs.
    EXPECT_EQ(f.view->lastUpdate()->number, start + 1);
    ++completions;
  });
  EXPECT_EQ(f.view->lastUpdate()->kind, Kind::Animated);
  EXPECT_EQ(f.view->lastUpdate()->difference.insertedItems,
            (std::vector<IndexPath>{{0, 0}, {0, 1}}));

  // Going from 1, 2 to 2, 3 deletes item 1 at its old path (0, 0).
  f.source->apply(letters({{"", {2, 3}}}), false, [&] { ++completions; });
  EXPECT_EQ(f.view->lastUpdate()->kind, Kind::Immediate);
  EXPECT_EQ(f.view->lastUpdate()->difference.deletedItems, (std::vector<IndexPath>{{0, 0}}));

  const auto revision = f.view->revision();
  // Reload data counts as an update with an empty difference, but it still advances the view's
  // revision.
  f.source->applySnapshotUsingReloadData(letters({{"", {2, 3, 4}}}), [&] { ++completions; });
  EXPECT_EQ(f.view->lastUpdate()->kind, Kind::ReloadData);
  EXPECT_FALSE(f.view->lastUpdate()->difference.hasChanges());
  // Three applies have run since the start, so the number has advanced by three.
  EXPECT_EQ(f.view->lastUpdate()->number, start + 3);
  EXPECT_GT(f.view->revision(), revision);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(f.view->numberOfItemsInSection(0), 3u);
}

TEST(CollectionView, ReloadMarksAreReportedOnceAndNotKeptInTheShownSnapshot) {
  Fixture f;
  f.source->apply(letters({{"", {1, 2, 3}}}), false);
  auto copy = f.source->snapshot();
  // The reload mark travels on the applied copy. Item 2 is reported at (0, 1) once and then
  // dropped from the kept snapshot, so reapplying that snapshot changes nothing.
  copy.reloadItems({2});
  f.source->apply(copy, true);
  EXPECT_EQ(f.view->lastUpdate()->difference.reloadedItems, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_TRUE(f.source->snapshot().reloadedItemIdentifiers().empty());
  f.source->apply(f.source->snapshot(), true);
  EXPECT_FALSE(f.view->lastUpdate()->difference.hasChanges());
}

TEST(CollectionView, AsksTheProviderForCellsOfExistingItemsOnly) {
  Fixture f;
  f.source->apply(letters({{"A", {10, 11}}, {"B", {20}}}), false);
  EXPECT_EQ(f.view->numberOfSections(), 2u);
  EXPECT_EQ(f.view->numberOfItemsInSection(1), 1u);
  // A section past the end counts as empty rather than failing.
  EXPECT_EQ(f.view->numberOfItemsInSection(5), 0u);
  const auto cell = f.view->cellForItemAtIndexPath({1, 0});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), "Row");
  EXPECT_EQ(cell->contentConfiguration()->text.plainText(), "20");
  EXPECT_EQ(f.view->cellForItemAtIndexPath({0, 2}), nullptr);
  EXPECT_EQ(f.view->cellForItemAtIndexPath({2, 0}), nullptr);
  // Only the one valid request reached the provider; the two out-of-range paths returned null
  // without calling it.
  EXPECT_EQ(f.cellsMade, (std::vector<int>{20}));
  EXPECT_EQ(f.source->itemIdentifierForIndexPath({0, 1}), 11);
  EXPECT_EQ(f.source->indexPathForItemIdentifier(20), (IndexPath{1, 0}));
  EXPECT_EQ(f.source->sectionIdentifierForIndex(1), "B");
  EXPECT_EQ(f.source->sectionIdentifierForIndex(2), std::nullopt);
}

TEST(CollectionView, SupplementaryViewsComeFromTheProviderByKind) {
  Fixture f;
  f.source->apply(letters({{"A", {1}}}), false);
  // Until a supplementary provider is set, every kind yields null.
  EXPECT_EQ(f.view->supplementaryViewForElementKind("header", {0, 0}), nullptr);
  f.source->setSupplementaryViewProvider([](CollectionView&, const std::string& kind,
                                            IndexPath) -> std::shared_ptr<CollectionReusableView> {
    if (kind != "header") return nullptr;
    return std::make_shared<CollectionReusableView>(kind);
  });
  ASSERT_NE(f.view->supplementaryViewForElementKind("header", {0, 0}), nullptr);
  EXPECT_EQ(f.view->supplementaryViewForElementKind("footer", {0, 0}), nullptr);
  // The provider would make a header for any path, so this null shows the view checks that section
  // 1 exists first.
  EXPECT_EQ(f.view->supplementaryViewForElementKind("header", {1, 0}), nullptr);
}

TEST(CollectionView, IndexTitlesLeadToTheirSection) {
  Fixture f;
  // Pinned has no index title, so title A at index 0 leads to section 1, C to section 2, and B,
  // which has no section, to nothing.
  f.source->apply(letters({{"Pinned", {1}}, {"A", {2, 3}}, {"C", {4}}}), false);
  f.source->titles = {"A", "B", "C"};
  EXPECT_EQ(f.view->indexTitles(), f.source->titles);
  struct Case {
    const char* title;
    std::size_t index;
    std::optional<IndexPath> target;
  };
  const Case cases[] = {
      {"A", 0, IndexPath{1, 0}}, {"C", 2, IndexPath{2, 0}}, {"B", 1, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(f.view->indexPathForIndexTitle(c.title, c.index), c.target);
    const auto before = f.view->lastScrollRequest();
    f.view->selectIndexTitle(c.title, c.index);
    if (c.target) {
      ASSERT_TRUE(f.view->lastScrollRequest());
      EXPECT_EQ(f.view->lastScrollRequest()->target, c.target);
      EXPECT_FALSE(f.view->lastScrollRequest()->animated);
    } else {
      // A title without a section does not scroll.
      EXPECT_EQ(f.view->lastScrollRequest().has_value(), before.has_value());
      if (before) {
        EXPECT_EQ(f.view->lastScrollRequest()->number, before->number);
      }
    }
  }
}

TEST(CollectionView, GesturesReachTheDelegateForExistingItems) {
  Fixture f;
  f.source->apply(letters({{"", {1, 2, 3, 4, 5}}}), false);
  f.view->selectItemAtIndexPath({0, 4});
  f.view->selectItemAtIndexPath({0, 5});  // past the end: ignored
  EXPECT_EQ(f.delegate->selected, (std::vector<IndexPath>{{0, 4}}));

  EXPECT_EQ(f.view->contextMenuConfigurationForItemsAtIndexPaths({{0, 1}}, {3, 4}), nullptr);
  // Section 1 does not exist, so only the request for (0, 1) reaches the delegate.
  f.view->contextMenuConfigurationForItemsAtIndexPaths({{1, 0}}, {3, 4});
  EXPECT_EQ(f.delegate->pressed, (std::vector<std::vector<IndexPath>>{{{0, 1}}}));

  // The delegate is held weakly: once its owner lets go, taps go nowhere.
  f.delegate.reset();
  EXPECT_NO_FATAL_FAILURE(f.view->selectItemAtIndexPath({0, 0}));
}

TEST(CollectionView, RecordsScrollRequestsAndVisibleItems) {
  Fixture f;
  EXPECT_FALSE(f.view->lastScrollRequest());
  f.view->scrollToTop(true);
  ASSERT_TRUE(f.view->lastScrollRequest());
  EXPECT_EQ(f.view->lastScrollRequest()->target, std::nullopt);
  EXPECT_TRUE(f.view->lastScrollRequest()->animated);
  f.view->scrollToItemAtIndexPath({2, 3}, false);
  EXPECT_EQ(f.view->lastScrollRequest()->target, (IndexPath{2, 3}));
  // Requests are numbered from 1, so the second is 2.
  EXPECT_EQ(f.view->lastScrollRequest()->number, 2u);

  f.view->setIndexPathsForVisibleItems({{1, 0}, {0, 2}, {0, 1}, {1, 0}});
  // Visible paths come back sorted, with the duplicate (1, 0) dropped.
  EXPECT_EQ(f.view->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 1}, {0, 2}, {1, 0}}));
}

TEST(CollectionView, EnvironmentComesFromTheViewAndItsController) {
  Fixture f;
  f.view->setFrame({{0, 0}, {390, 844}});
  // These insets run top, left, bottom, right, while the directional margins below run top,
  // leading, bottom, trailing.
  f.view->setReportedSafeAreaInsets({47, 0, 34, 0});
  f.view->setDirectionalLayoutMargins({0, 16, 0, 24});
  f.view->setSystemMinimumLayoutMargins({0, 20, 0, 20});
  TraitCollection traits;
  traits.horizontalSizeClass = UserInterfaceSizeClass::Compact;
  f.view->setTraitCollection(traits);
  const auto environment = f.view->layoutEnvironment();
  EXPECT_EQ(environment.containerSize, (graphics::Size{390, 844}));
  EXPECT_EQ(environment.safeAreaInsets, (EdgeInsets{47, 0, 34, 0}));
  EXPECT_EQ(environment.layoutMargins, (DirectionalEdgeInsets{0, 16, 0, 24}));
  EXPECT_EQ(environment.systemMinimumLayoutMargins, (DirectionalEdgeInsets{0, 20, 0, 20}));
  EXPECT_EQ(environment.traits.horizontalSizeClass, UserInterfaceSizeClass::Compact);
}

TEST(CollectionView, DataSourceOutlivingItsViewOnlyKeepsTheSnapshot) {
  auto view = std::make_shared<CollectionView>();
  auto source = std::make_shared<DiffableDataSource<std::string, int>>(
      view, [](CollectionView&, IndexPath, const int&) { return nullptr; });
  view->setDataSource(source);
  view.reset();
  bool completed = false;
  // With the view released, apply still stores the snapshot and runs the completion.
  source->apply(letters({{"", {1}}}), true, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(source->snapshot().numberOfItems(), 1u);
}

}  // namespace
}  // namespace platform::ui
