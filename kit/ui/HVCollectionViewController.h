#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/media/MediaTypes.h"
#include "platform/ui/CollectionLayout.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/Window.h"

namespace hvkit {

// The base of every list and grid screen: a collection view, the screen state its
// subclasses read and write, and the layout pieces they build their sections from.
//
// - The view is the collection view of platform::ui::CollectionViewController, made with
//   the layout given at construction (null until a subclass sets one).
// - viewDidLoad registers HVKit's interface files: the six header files for their element
//   kinds (the kind is the reuse identifier) and "GridCell" as the grid cell.
// - Device and orientation come from the window that shows this screen (the key window
//   when the screen is in none): a narrow window behaves as a phone, a wide one as a pad.
// Main thread only.
class HVCollectionViewController : public platform::ui::CollectionViewController {
 public:
  static constexpr const char* kGridCellReuseIdentifier = "GridCell";

  explicit HVCollectionViewController(
      std::shared_ptr<platform::ui::CollectionLayout> layout = nullptr)
      : CollectionViewController(std::move(layout)) {}

  // Registers the interface files; subclasses that override it call it first.
  void viewDidLoad() override;

  // --- Screen state (meanings as the browse screens define them)
  std::int64_t displayType() const noexcept { return displayType_; }
  void setDisplayType(std::int64_t displayType) noexcept { displayType_ = displayType; }
  platform::media::Grouping groupingType() const noexcept { return groupingType_; }
  void setGroupingType(platform::media::Grouping groupingType) noexcept {
    groupingType_ = groupingType;
  }
  std::uint64_t sortType() const noexcept { return sortType_; }
  void setSortType(std::uint64_t sortType) noexcept { sortType_ = sortType; }
  bool reverse() const noexcept { return reverse_; }
  void setReverse(bool reverse) noexcept { reverse_ = reverse; }

  // --- Grids
  // Columns of a grid: a phone shows 2 in portrait and 4 in landscape; a pad window that
  // fills the screen 4 in portrait and 6 in landscape; a pad window beside another app
  // (split view) 3 when horizontally compact, else 4.
  std::size_t columnCount() const;
  // The width of one of `columns` items: the safe-area width less the minimum margins and
  // 8 points between neighbours, shared equally. Never negative; 0 columns count as 1.
  double gridDimensionForColumnCount(std::size_t columns);
  // An item that wide, and as high (estimated) again plus room for two lines of
  // subheadline text, 8 points above them and 4 below.
  platform::ui::LayoutSize gridSizeForColumnCount(std::size_t columns);
  // The size of a grid item (a group repeats one item size; see LayoutGroup).
  platform::ui::LayoutSize gridItemForColumnCount(std::size_t columns);
  // A grid of `columnCount()` columns: full-width rows 8 points between items, 16 between
  // rows, inset by the minimum margins from the safe area, headers placed in the safe area.
  platform::ui::LayoutSection gridSection();

  // A sideways-scrolling section of columns of `count` rows `rowHeight` points high: one
  // column per screen width when horizontally compact in portrait, else two; columns stop at
  // their leading edges, and are spaced by the view's trailing layout margin less 8 (never
  // below 0). A count of 0 counts as 1.
  platform::ui::LayoutSection orthogonalRowSectionWithCount(std::size_t count, double rowHeight);

  // --- Headers, at the top of their section, sized by their interface files (screens that
  // place them elsewhere override them)
  virtual platform::ui::LayoutBoundarySupplementaryItem actionSupplementaryItem() const;
  // Raised by 8 points (offset (0, −8)).
  virtual platform::ui::LayoutBoundarySupplementaryItem actionHeaderItem() const;
  // Raised by 8 points (offset (0, −8)).
  virtual platform::ui::LayoutBoundarySupplementaryItem secondaryActionHeaderItem() const;
  virtual platform::ui::LayoutBoundarySupplementaryItem sectionHeaderItem() const;
  virtual platform::ui::LayoutBoundarySupplementaryItem entityHeaderItem() const;

  // The size of a header drawn by the interface file `nibName` of `bundle`: the full width,
  // and its fitted height (platform::ui::LayoutFittedHeights) as an estimate, at least 1.
  // A file with no known height is logged and estimated at 44 points.
  platform::ui::LayoutSize sizeForSupplementaryViewWithNibNamed(
      std::string_view nibName, const platform::foundation::Bundle& bundle) const;

  // The first key window of the first connected scene; when none is key, its first window;
  // null without a scene or window.
  static std::shared_ptr<platform::ui::Window> keyWindow();

  // --- Registration of interface files
  // Element kind (or cell reuse identifier) → interface file name.
  const std::map<std::string, std::string>& registeredSupplementaryNibs() const noexcept {
    return supplementaryNibs_;
  }
  const std::map<std::string, std::string>& registeredCellNibs() const noexcept {
    return cellNibs_;
  }
  void registerNibForSupplementaryViewOfKind(std::string nibName, std::string kind);
  void registerNibForCellWithReuseIdentifier(std::string nibName, std::string reuseIdentifier);
  // A view for a registered kind, its class chosen by its interface file ("EntityHeaderView":
  // HVCollectionMediaEntityHeader; "SectionHeader": HVCollectionProminentTitleReusableView;
  // others: HVCollectionReusableView), placed under this screen. Null, after a log line, for
  // a kind never registered.
  std::shared_ptr<platform::ui::CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
      const std::string& kind, platform::ui::IndexPath indexPath);
  // A cell for a registered reuse identifier ("GridCell": HVCollectionViewGridCell; others:
  // a plain list cell). Null, after a log line, for one never registered.
  std::shared_ptr<platform::ui::CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
      const std::string& reuseIdentifier, platform::ui::IndexPath indexPath);

 private:
  // The window showing this screen, else the key window; may be null.
  std::shared_ptr<platform::ui::Window> window() const;
  platform::ui::TraitCollection windowTraits() const;
  bool isWindowLandscape() const;

  std::int64_t displayType_ = 0;
  platform::media::Grouping groupingType_ = platform::media::Grouping::Title;
  std::uint64_t sortType_ = 0;
  bool reverse_ = false;
  std::map<std::string, std::string> supplementaryNibs_;
  std::map<std::string, std::string> cellNibs_;
};

}  // namespace hvkit
