#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"

namespace orvane::gui {

// How a collection view is drawn as one vertical list of rows, from the model's layout:
// a header (any boundary supplementary item) is a row, each item of a list section is a
// row, each group of a grid section is a row, and a section that scrolls sideways is one
// row. Rows come in runs (segments) of one kind, so a list section of any length is one
// segment and nothing is made per item. Geometry is the model's: item frames, spacing,
// header offsets.
class CollectionRows {
 public:
  enum class Kind { Supplementary, ListItem, Grid, Sideways };

  struct Segment {
    Kind kind = Kind::ListItem;
    std::size_t section = 0;
    int firstRow = 0;
    int rowCount = 0;
    // Items of the section (cells only).
    std::size_t itemCount = 0;
    // Grid: items in a row. Sideways: items in a column.
    std::size_t perGroup = 1;
    // Supplementary only.
    std::string elementKind;
    platform::ui::IndexPath indexPath;
    platform::graphics::Point offset;
    // Supplementary: its frame. Cells: the first item's frame.
    platform::graphics::Rect frame;
    // Grid: from one item to the next in a row; sideways: from one item to the next in a
    // column.
    double itemStep = 0.0;
    // Grid: from one row to the next; sideways: from one column to the next.
    double groupStep = 0.0;
    // Room under the segment's last row before the next segment (or the end).
    double spacingAfter = 0.0;

    // Sideways: the number of columns.
    std::size_t groups() const noexcept {
      return perGroup == 0 ? 0 : (itemCount + perGroup - 1) / perGroup;
    }
  };

  CollectionRows() = default;
  // Reads the view's layout for its current content and environment.
  static CollectionRows make(const platform::ui::CollectionView& view);

  int count() const noexcept { return rows_; }
  const std::vector<Segment>& segments() const noexcept { return segments_; }
  // Null outside 0..count()-1.
  const Segment* segmentOfRow(int row) const noexcept;
  // The row showing an item (for grids, the row of its group; sideways, the section's row);
  // -1 when no row shows it.
  int rowForIndexPath(platform::ui::IndexPath indexPath) const noexcept;
  // The items a row shows: [first, first + count) of its section (none for headers).
  struct ItemRange {
    std::size_t first = 0;
    std::size_t count = 0;
  };
  ItemRange itemsOfRow(int row) const noexcept;

  // Same rows of the same kinds (sizes may differ).
  bool sameShape(const CollectionRows& other) const noexcept;

 private:
  std::vector<Segment> segments_;
  int rows_ = 0;
};

}  // namespace orvane::gui
