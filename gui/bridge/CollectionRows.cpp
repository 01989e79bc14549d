/*
 * Turns a collection view's placed layout into runs of rows. `make` walks the layout attributes in
 * order: it gives each supplementary view a one-row segment, and it gathers the consecutive cells
 * of one section into one segment whose kind comes from that section's layout. It then measures
 * the room after each segment up to the next one's top. Segments are appended in flow order, so
 * their firstRow values rise, and `segmentOfRow` relies on that for its binary search.
 * `rowForIndexPath` and `itemsOfRow` convert between items and rows through a segment's kind and
 * perGroup.
 */
#include "gui/bridge/CollectionRows.h"

#include <algorithm>
#include <cmath>

namespace orvane::gui {

namespace {

using platform::ui::IndexPath;
using platform::ui::LayoutAttributes;
using platform::ui::LayoutBoundarySupplementaryItem;
using platform::ui::LayoutSection;
using platform::ui::OrthogonalScrollingBehavior;

// Layout positions are sums of doubles; items of one row agree to well under a point.
bool same(double a, double b) {
  // Values less than half a point apart count as the same, so 100.2 and 100.6 match, while 100.0
  // and 100.5 do not.
  return std::abs(a - b) < 0.5;
}

// The section's own boundary items are searched before the whole layout's; when neither names
// `kind`, the offset is the zero point.
platform::graphics::Point offsetOf(const std::string& kind, const LayoutSection* section,
                                   const std::vector<LayoutBoundarySupplementaryItem>& whole) {
  if (section) {
    for (const auto& item : section->boundarySupplementaryItems)
      if (item.elementKind == kind) return item.absoluteOffset;
  }
  for (const auto& item : whole)
    if (item.elementKind == kind) return item.absoluteOffset;
  return {};
}

}  // namespace

CollectionRows CollectionRows::make(const platform::ui::CollectionView& view) {
  CollectionRows rows;
  const auto& layout = view.collectionViewLayout();
  // Without a layout, the result has no segments and a count of 0.
  if (!layout) return rows;
  const auto environment = view.layoutEnvironment();
  const std::size_t sectionCount = view.numberOfSections();
  std::vector<LayoutSection> sections;
  sections.reserve(sectionCount);
  // Sections are built for the current environment, so whether a section is a list, a grid or
  // sideways follows the current size.
  for (std::size_t s = 0; s < sectionCount; ++s)
    sections.push_back(layout->sectionAtIndex(s, environment));

  const auto geometry = view.layoutGeometry();
  const auto& placed = geometry.attributes;
  // Where each segment starts and ends in the flow, to find the room between them.
  std::vector<double> tops;
  std::vector<double> bottoms;

  std::size_t i = 0;
  // Consecutive attributes are taken as one run. A run ends at the first supplementary view or at
  // a cell of another section, so cells of a section that are split apart become separate
  // segments.
  while (i < placed.size()) {
    const LayoutAttributes& first = placed[i];
    Segment segment;
    segment.section = first.indexPath.section;
    // firstRow is the running total of rows before this segment.
    segment.firstRow = rows.rows_;
    segment.frame = first.frame;
    double top = first.frame.origin.y;
    double bottom = first.frame.origin.y + first.frame.size.height;

    if (first.category == LayoutAttributes::Category::SupplementaryView) {
      segment.kind = Kind::Supplementary;
      segment.elementKind = first.elementKind;
      segment.indexPath = first.indexPath;
      const LayoutSection* section =
          segment.section < sections.size() ? &sections[segment.section] : nullptr;
      segment.offset = offsetOf(first.elementKind, section, layout->boundarySupplementaryItems());
      // The offset moves the view, not the room it takes.
      top -= segment.offset.y;
      bottom -= segment.offset.y;
      segment.rowCount = 1;
      ++i;
    } else {
      // `at` throws std::out_of_range for a cell whose section is not below numberOfSections.
      const LayoutSection& section = sections.at(segment.section);
      std::size_t end = i;
      while (end < placed.size() && placed[end].category == LayoutAttributes::Category::Cell &&
             placed[end].indexPath.section == segment.section)
        ++end;
      segment.itemCount = end - i;
      for (std::size_t k = i; k < end; ++k)
        bottom = std::max(bottom, placed[k].frame.origin.y + placed[k].frame.size.height);
      const auto& origin = first.frame.origin;
      if (section.listConfiguration) {
        segment.kind = Kind::ListItem;
        segment.rowCount = static_cast<int>(segment.itemCount);
      } else if (section.orthogonalScrollingBehavior != OrthogonalScrollingBehavior::None) {
        segment.kind = Kind::Sideways;
        std::size_t perColumn = 1;
        // Counts the items that share the first item's x, which is one column. For x values 0, 0,
        // 0, 150, perColumn is 3 and groupStep is 150.
        while (i + perColumn < end && same(placed[i + perColumn].frame.origin.x, origin.x))
          ++perColumn;
        segment.perGroup = perColumn;
        if (perColumn > 1) segment.itemStep = placed[i + 1].frame.origin.y - origin.y;
        // With a single column, the step falls back to the first item's width.
        segment.groupStep = i + perColumn < end ? placed[i + perColumn].frame.origin.x - origin.x
                                                : first.frame.size.width;
        segment.rowCount = 1;
      } else {
        segment.kind = Kind::Grid;
        std::size_t perRow = 1;
        // For 7 items at y 0, 0, 0, 120, …, perRow is 3, groupStep is 120 and groups() gives (7 +
        // 2) / 3 = 3 rows.
        while (i + perRow < end && same(placed[i + perRow].frame.origin.y, origin.y))
          ++perRow;
        segment.perGroup = perRow;
        if (perRow > 1) segment.itemStep = placed[i + 1].frame.origin.x - origin.x;
        segment.groupStep = i + perRow < end ? placed[i + perRow].frame.origin.y - origin.y
                                             : first.frame.size.height;
        segment.rowCount = static_cast<int>(segment.groups());
      }
      i = end;
    }
    rows.rows_ += segment.rowCount;
    tops.push_back(top);
    bottoms.push_back(bottom);
    rows.segments_.push_back(std::move(segment));
  }

  for (std::size_t s = 0; s < rows.segments_.size(); ++s) {
    // The last segment measures down to the content height. A bottom of 300 and a next top of 316
    // give 16; an overlap gives 0.
    const double next = s + 1 < tops.size() ? tops[s + 1] : geometry.contentSize.height;
    rows.segments_[s].spacingAfter = std::max(0.0, next - bottoms[s]);
  }
  return rows;
}

const CollectionRows::Segment* CollectionRows::segmentOfRow(int row) const noexcept {
  // Every segment has at least one row and the first segment starts at 0, so for any row in range,
  // upper_bound returns past the first segment, and the segment before it holds the row.
  if (row < 0 || row >= rows_) return nullptr;
  const auto next =
      std::upper_bound(segments_.begin(), segments_.end(), row,
                       [](int value, const Segment& segment) { return value < segment.firstRow; });
  return &*(next - 1);
}

int CollectionRows::rowForIndexPath(IndexPath indexPath) const noexcept {
  for (const auto& segment : segments_) {
    // Only the first cell segment of the section answers, whether or not the item is in range.
    if (segment.kind == Kind::Supplementary || segment.section != indexPath.section) continue;
    if (indexPath.item >= segment.itemCount) return -1;
    switch (segment.kind) {
      case Kind::ListItem:
        return segment.firstRow + static_cast<int>(indexPath.item);
      case Kind::Grid:
        // With perGroup 3, item 7 falls in the segment's third row (firstRow + 2).
        return segment.firstRow + static_cast<int>(indexPath.item / segment.perGroup);
      default:
        return segment.firstRow;
    }
  }
  return -1;
}

CollectionRows::ItemRange CollectionRows::itemsOfRow(int row) const noexcept {
  const Segment* segment = segmentOfRow(row);
  if (!segment) return {};
  const auto offset = static_cast<std::size_t>(row - segment->firstRow);
  switch (segment->kind) {
    case Kind::ListItem:
      return {offset, 1};
    case Kind::Grid: {
      const std::size_t first = offset * segment->perGroup;
      // The last grid row may be short. With itemCount 7 and perGroup 3, row offset 2 gives items
      // 6 to 6 (a count of 1).
      return {first, std::min(segment->perGroup, segment->itemCount - first)};
    }
    case Kind::Sideways:
      return {0, segment->itemCount};
    case Kind::Supplementary:
      break;
  }
  return {};
}

bool CollectionRows::sameShape(const CollectionRows& other) const noexcept {
  // Frames, steps, offsets and spacing are not compared, so a change in only those still counts as
  // the same shape.
  if (rows_ != other.rows_ || segments_.size() != other.segments_.size()) return false;
  for (std::size_t s = 0; s < segments_.size(); ++s) {
    const auto& a = segments_[s];
    const auto& b = other.segments_[s];
    if (a.kind != b.kind || a.rowCount != b.rowCount || a.section != b.section ||
        a.perGroup != b.perGroup || a.elementKind != b.elementKind)
      return false;
  }
  return true;
}

}  // namespace orvane::gui
