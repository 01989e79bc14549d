/*
 * Checks that cell and supplementary registrations turn a dequeue request into a reusable view
 * that carries the registration's identifier and has been passed through its handler. In the first
 * test, the diffable data source's cell provider picks one of two registrations on each call. The
 * flag it reads decides at dequeue time whether the same index path yields a list row or an
 * artwork cell. The second test drives a header registration directly against a collection view
 * that has no data. It also checks that a default-constructed registration reports itself empty
 * and yields null.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CellRegistration.h"
#include "platform/ui/DiffableDataSource.h"
#include "platform/ui/HeaderView.h"
#include "platform/ui/SupplementaryRegistration.h"

namespace platform::ui {
namespace {

// A cell with a view of its own, built when it wakes.
class ArtworkCell : public CollectionViewCell {
 public:
  using CollectionViewCell::CollectionViewCell;
  // The grid handler asserts that the artwork view already exists, so the view must be built and
  // added here, after the base class has woken.
  void awakeFromNib() override {
    CollectionViewCell::awakeFromNib();
    artwork = std::make_shared<View>();
    addSubview(artwork);
  }
  std::shared_ptr<View> artwork;
};

TEST(CellRegistration, DataSourcesMakeFilledCellsThroughRegistrations) {
  auto view = std::make_shared<CollectionView>();
  const CellRegistration<CollectionViewCell, int> rows(
      "Row", [](CollectionViewCell& cell, IndexPath, const int& item) {
        auto content = ListContentConfiguration::subtitleCell();
        content.text = StyledString("Song " + std::to_string(item));
        cell.setContentConfiguration(content);
        cell.setAccessories({CellAccessory::disclosureIndicator()});
      });
  const CellRegistration<ArtworkCell, int> grid(
      "GridCell", [](ArtworkCell& cell, IndexPath path, const int&) {
        ASSERT_NE(cell.artwork, nullptr);  // awoken before the handler runs
        cell.artwork->setTag(static_cast<int>(path.item));
      });
  bool asGrid = false;
  auto source = std::make_shared<DiffableDataSource<std::string, int>>(
      view,
      [&](CollectionView& v, IndexPath path,
          const int& item) -> std::shared_ptr<CollectionViewCell> {
        // The flag is read on every request, so flipping it later changes which registration
        // serves the same index path.
        if (asGrid) return grid.dequeueConfiguredReusableCell(v, path, item);
        return rows.dequeueConfiguredReusableCell(v, path, item);
      });
  view->setDataSource(source);
  DiffableDataSourceSnapshot<std::string, int> snapshot;
  snapshot.appendSections({""});
  snapshot.appendItems({7, 8});
  source->apply(snapshot, false);

  // Item 8 is the second item of the only section, at (0, 1), so the row handler formats it as
  // Song 8.
  const auto row = view->cellForItemAtIndexPath({0, 1});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->reuseIdentifier(), "Row");
  EXPECT_EQ(row->contentConfiguration()->text.plainText(), "Song 8");
  ASSERT_EQ(row->accessories().size(), 1u);
  EXPECT_EQ(row->accessories()[0].kind, CellAccessory::Kind::DisclosureIndicator);

  // The view asks the provider again for (0, 1), so the next cell comes from the grid
  // registration.
  asGrid = true;
  const auto cell = std::dynamic_pointer_cast<ArtworkCell>(view->cellForItemAtIndexPath({0, 1}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), "GridCell");
  // The grid handler tags the artwork with path.item, which is 1 here.
  EXPECT_EQ(cell->artwork->tag(), 1);
  // The grid handler never sets a content configuration, so none is expected on this cell.
  EXPECT_FALSE(cell->contentConfiguration().has_value());
}

TEST(SupplementaryRegistration, MakesAwokenHeadersOrNothingWhenEmpty) {
  auto view = std::make_shared<CollectionView>();
  std::vector<std::string> kinds;
  const SupplementaryRegistration<HeaderView> titles(
      kCollectionElementKindSectionHeader,
      [&](HeaderView& header, const std::string& kind, IndexPath path) {
        kinds.push_back(kind);
        header.setText(StyledString("Section " + std::to_string(path.section)));
        header.secondaryButton()->setHidden(true);
      });
  // The handler only reads the section number, so asking for section 2 of an empty view is enough
  // to get the text Section 2.
  const auto header = titles.dequeueConfiguredReusableSupplementary(*view, {2, 0});
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->reuseIdentifier(), kCollectionElementKindSectionHeader);
  EXPECT_EQ(header->text().plainText(), "Section 2");
  EXPECT_TRUE(header->secondaryButton()->isHidden());
  EXPECT_EQ(kinds, (std::vector<std::string>{kCollectionElementKindSectionHeader}));

  const SupplementaryRegistration<HeaderView> empty;
  EXPECT_TRUE(empty.isEmpty());
  // An empty registration is expected to hand back null rather than a header.
  EXPECT_EQ(empty.dequeueConfiguredReusableSupplementary(*view, {0, 0}), nullptr);
}

}  // namespace
}  // namespace platform::ui
