#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/HVCollectionViewController.h"
#include "platform/ui/DiffableDataSource.h"

namespace collectiontests {

// A screen built for the renderer's tests, on HVKit's layout pieces.
//
// Mixed: "Songs", a list of 40 rows with swipe actions (leading "Pin"; trailing "Delete",
// destructive, and "Flag" in orange) under a section header; "Albums", a grid of 7 items
// (the first with a red picture) under a one-button header ("Shuffle All", raised by 8 points);
// "Picks", 5 items in sideways columns of 2 under a section header. Side index "S", "A", "P". Long:
// one list section of 100,000 rows, no headers. Sparse: a screen header ("Display" and "Options"
// buttons, raised by 8 points) above an empty "Songs" list that keeps its section header, and a
// grid of 3 "Albums"; with `indexed`, under a side index "S", "A".
//
// What the user did reaches `events` as text ("select Albums/3", "swipe Delete Songs/1",
// "menu Play Next Songs/2", "preview Songs/2", "header Shuffle All", "header Options").
class TestScreen : public hvkit::HVCollectionViewController {
 public:
  enum class Content { Mixed, Long, Sparse };

  explicit TestScreen(Content content, bool indexed = false);
  // `indexed` gives sparse content a side index (mixed content always has one).
  static std::shared_ptr<TestScreen> make(Content content, bool indexed = false);

  void viewDidLoad() override;
  void collectionViewDidSelectItemAtIndexPath(platform::ui::IndexPath indexPath) override;
  std::shared_ptr<platform::ui::ContextMenuConfiguration>
  collectionViewContextMenuConfigurationForItemsAtIndexPaths(
      const std::vector<platform::ui::IndexPath>& indexPaths,
      platform::graphics::Point point) override;

  std::vector<std::string> events;
  // Cells the data source was asked for.
  std::uint64_t cellsMade = 0;
  // What swipe actions answer their completion with.
  bool swipeAnswer = true;

 private:
  class DataSource;
  std::string nameOf(platform::ui::IndexPath indexPath) const;
  std::shared_ptr<platform::ui::CollectionLayout> makeLayout();

  Content content_;
  bool indexed_;
  std::shared_ptr<DataSource> dataSource_;
};

}  // namespace collectiontests
