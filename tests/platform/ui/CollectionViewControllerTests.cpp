/*
 * Tests the collection view controller through a small list screen that builds its diffable data
 * source when its view loads and records the item behind each selected path. The tests check that
 * the controller's view is its collection view and that both share one layout. They also check
 * that selections from the view and direct calls both reach the screen, and that inherited traits
 * and reported minimum margins feed the view's layout environment. Finally, they check that
 * controller and view release each other when the owner lets go.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/DiffableDataSource.h"

namespace platform::ui {
namespace {

// A screen listing numbers that remembers what was tapped.
class NumbersScreen : public CollectionViewController {
 public:
  NumbersScreen() : CollectionViewController(CollectionLayout::list(ListConfiguration{})) {}

  // The test reads five items right after asking for collectionView(), so this must have run by
  // the time that call returns.
  void viewDidLoad() override {
    dataSource = std::make_shared<DiffableDataSource<std::string, int>>(
        collectionView(), [](CollectionView&, IndexPath, const int&) {
          return std::make_shared<CollectionViewCell>("Row");
        });
    collectionView()->setDataSource(dataSource);
    DiffableDataSourceSnapshot<std::string, int> snapshot;
    snapshot.appendSections({""});
    snapshot.appendItems({10, 20, 30, 40, 50});
    dataSource->apply(snapshot, false);
  }
  void collectionViewDidSelectItemAtIndexPath(IndexPath indexPath) override {
    // Maps the selected path back to its item through the data source, so selecting (0, 4) records
    // 50.
    tapped.push_back(*dataSource->itemIdentifierForIndexPath(indexPath));
  }

  std::shared_ptr<DiffableDataSource<std::string, int>> dataSource;
  std::vector<int> tapped;
};

TEST(CollectionViewController, TapsOnItsViewReachTheScreen) {
  const auto screen = std::make_shared<NumbersScreen>();
  const auto view = screen->collectionView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view, screen->view());
  EXPECT_EQ(view->collectionViewLayout(), screen->collectionViewLayout());
  // Five items fill the single section that viewDidLoad applied.
  EXPECT_EQ(view->numberOfItemsInSection(0), 5u);

  view->selectItemAtIndexPath({0, 4});                     // as the renderer does on a click
  screen->collectionViewDidSelectItemAtIndexPath({0, 1});  // as a test does
  EXPECT_EQ(screen->tapped, (std::vector<int>{50, 20}));
}

TEST(CollectionViewController, TheLayoutSeesTheControllersTraitsAndMargins) {
  const auto screen = std::make_shared<NumbersScreen>();
  TraitCollection regular;
  regular.userInterfaceIdiom = UserInterfaceIdiom::Pad;
  regular.horizontalSizeClass = UserInterfaceSizeClass::Regular;
  screen->setInheritedTraitCollection(regular);
  auto environment = screen->collectionView()->layoutEnvironment();
  EXPECT_EQ(environment.traits.horizontalSizeClass, UserInterfaceSizeClass::Regular);
  // Without a reported override, the environment takes the controller's own minimum margins.
  EXPECT_EQ(environment.systemMinimumLayoutMargins, screen->systemMinimumLayoutMargins());

  screen->setReportedSystemMinimumLayoutMargins(DirectionalEdgeInsets{0, 12, 0, 12});
  environment = screen->collectionView()->layoutEnvironment();
  EXPECT_EQ(environment.systemMinimumLayoutMargins, (DirectionalEdgeInsets{0, 12, 0, 12}));
}

TEST(CollectionViewController, ControllerAndViewDoNotKeepEachOtherAlive) {
  std::weak_ptr<CollectionViewController> weakScreen;
  std::weak_ptr<CollectionView> weakView;
  {
    const auto screen = std::make_shared<NumbersScreen>();
    weakScreen = screen;
    weakView = screen->collectionView();
  }
  // Both expire once the only strong owner goes, so neither holds the other strongly.
  EXPECT_TRUE(weakScreen.expired());
  EXPECT_TRUE(weakView.expired());
}

}  // namespace
}  // namespace platform::ui
