/*
 * Computes the frame of every cell and boundary view in one pass down the page, carrying a running
 * `y`. `layout` places the whole layout's top boundary items, then for each section asks the
 * provider for its description, finds its horizontal span from the chosen insets reference, and
 * stacks top boundary items, cells in groups and bottom boundary items, adding spacing and insets
 * between them. The whole layout's bottom boundary items close the pass, and the final `y` becomes
 * the content height. The `Geometry` lookups search the flat attribute list that this pass fills.
 */
#include "platform/ui/CollectionLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::ui {
namespace {

// A horizontal strip: its left edge in container coordinates and the room it leaves.
struct Span {
  double left = 0.0;
  double width = 0.0;
};

// The horizontal room left between the reference's insets and `leading`/`trailing`.
Span spanFor(ContentInsetsReference reference, const LayoutEnvironment& environment, double leading,
             double trailing) {
  double left = 0.0;
  double right = 0.0;
  switch (reference) {
    // Automatic is measured exactly like SafeArea.
    case ContentInsetsReference::Automatic:
    case ContentInsetsReference::SafeArea:
      left = environment.safeAreaInsets.left;
      right = environment.safeAreaInsets.right;
      break;
    case ContentInsetsReference::LayoutMargins:
      left = environment.layoutMargins.leading;
      right = environment.layoutMargins.trailing;
      break;
    // With None only the caller's `leading` and `trailing` count, so the strip starts at `leading`
    // from the container's edge.
    case ContentInsetsReference::None:
      break;
  }
  // Clamped so that insets wider than the container give zero width, never a negative one.
  // Example: width 320, safe area 0/0, leading and trailing 16 gives left 16 and width 288.
  const double width = environment.containerSize.width - left - right - leading - trailing;
  return {left + leading, std::max(width, 0.0)};
}

// Lays out boundary items of one alignment from `y`, returning the room they took.
double placeBoundaryItems(const std::vector<LayoutBoundarySupplementaryItem>& items,
                          LayoutBoundarySupplementaryItem::Alignment alignment, Span span,
                          double containerHeight, double y, std::size_t section,
                          std::vector<LayoutAttributes>& out) {
  double taken = 0.0;
  for (const auto& item : items) {
    // Items of the other alignment are skipped, so the same list serves both the top pass and the
    // bottom pass.
    if (item.alignment != alignment) continue;
    const double width = item.layoutSize.width.resolved(span.width, containerHeight);
    const double height = item.layoutSize.height.resolved(span.width, containerHeight);
    // Every boundary item gets item index 0 of `section`, so a lookup by kind and path finds it;
    // the last field marks the frame as estimated when the height is.
    out.push_back(
        {LayoutAttributes::Category::SupplementaryView,
         {section, 0},
         item.elementKind,
         {{span.left + item.absoluteOffset.x, y + taken + item.absoluteOffset.y}, {width, height}},
         item.layoutSize.height.isEstimated()});
    // Items stack downward in list order; `absoluteOffset` moves the frame but does not change the
    // room taken.
    taken += height;
  }
  return taken;
}

}  // namespace

const LayoutAttributes* CollectionLayout::Geometry::item(IndexPath indexPath) const noexcept {
  // Linear search returning the first match; the pointer stays valid only while `attributes` is
  // not changed or destroyed.
  for (const auto& placed : attributes) {
    if (placed.category == LayoutAttributes::Category::Cell && placed.indexPath == indexPath) {
      return &placed;
    }
  }
  return nullptr;
}

const LayoutAttributes* CollectionLayout::Geometry::supplementary(
    const std::string& kind, IndexPath indexPath) const noexcept {
  for (const auto& placed : attributes) {
    if (placed.category == LayoutAttributes::Category::SupplementaryView &&
        placed.elementKind == kind && placed.indexPath == indexPath) {
      return &placed;
    }
  }
  return nullptr;
}

CollectionLayout::CollectionLayout(SectionProvider provider, double interSectionSpacing,
                                   std::vector<LayoutBoundarySupplementaryItem> boundaryItems)
    : provider_(std::move(provider)),
      interSectionSpacing_(interSectionSpacing),
      boundaryItems_(std::move(boundaryItems)) {}

// Every section index gets a copy of this one section, with no inter-section spacing and no
// whole-layout boundary items.
CollectionLayout::CollectionLayout(LayoutSection section)
    : provider_([section = std::move(section)](std::size_t, const LayoutEnvironment&) {
        return section;
      }) {}

std::shared_ptr<CollectionLayout> CollectionLayout::list(ListConfiguration configuration) {
  return std::make_shared<CollectionLayout>(
      [configuration = std::move(configuration)](std::size_t, const LayoutEnvironment& env) {
        return LayoutSection::list(configuration, env);
      });
}

LayoutSection CollectionLayout::sectionAtIndex(std::size_t section,
                                               const LayoutEnvironment& environment) const {
  // Without a provider each section is a default `LayoutSection`.
  return provider_ ? provider_(section, environment) : LayoutSection{};
}

CollectionLayout::Geometry CollectionLayout::layout(const std::vector<std::size_t>& itemCounts,
                                                    const LayoutEnvironment& environment) const {
  Geometry geometry;
  auto& out = geometry.attributes;
  const double containerHeight = environment.containerSize.height;
  // Whole-layout boundary items span the full container width, ignoring safe area and margins.
  const Span whole = spanFor(ContentInsetsReference::None, environment, 0.0, 0.0);
  double y = placeBoundaryItems(boundaryItems_, LayoutBoundarySupplementaryItem::Alignment::Top,
                                whole, containerHeight, 0.0, 0, out);

  for (std::size_t s = 0; s < itemCounts.size(); ++s) {
    // Spacing goes only between sections, never before the first.
    if (s > 0) y += interSectionSpacing_;
    const LayoutSection section = sectionAtIndex(s, environment);
    const Span content = spanFor(section.contentInsetsReference, environment,
                                 section.contentInsets.leading, section.contentInsets.trailing);
    const Span supplementary =
        spanFor(section.supplementaryContentInsetsReference, environment, 0.0, 0.0);

    const bool hasTopItems =
        std::any_of(section.boundarySupplementaryItems.begin(),
                    section.boundarySupplementaryItems.end(), [](const auto& item) {
                      return item.alignment == LayoutBoundarySupplementaryItem::Alignment::Top;
                    });
    // The header's top padding applies only to list sections that have at least one top boundary
    // item.
    if (section.listConfiguration && hasTopItems)
      y += section.listConfiguration->headerTopPadding.value_or(0.0);
    y += placeBoundaryItems(section.boundarySupplementaryItems,
                            LayoutBoundarySupplementaryItem::Alignment::Top, supplementary,
                            containerHeight, y, s, out);
    y += section.contentInsets.top;

    // One group's frame and its items' places inside it.
    const LayoutGroup& group = section.group;
    // The group resolves against the section's content width; its items then resolve against the
    // group's own width and height.
    const double groupWidth = group.size.width.resolved(content.width, containerHeight);
    const double groupHeight = group.size.height.resolved(content.width, containerHeight);
    double itemWidth = group.itemSize.width.resolved(groupWidth, groupHeight);
    double itemHeight = group.itemSize.height.resolved(groupWidth, groupHeight);
    const double spacing = group.interItemSpacing;
    const bool horizontal = group.axis == LayoutGroup::Axis::Horizontal;
    const double length = horizontal ? groupWidth : groupHeight;
    // A reference, so that the item-count rules below rewrite whichever of width and height runs
    // along the group's axis.
    double& itemLength = horizontal ? itemWidth : itemHeight;
    std::size_t perGroup = 1;
    // A fixed count shares the group's length among the items. Example: length 300, spacing 10,
    // count 3 gives (300 − 20) / 3 ≈ 93.3 each; a count of 0 is treated as 1.
    if (group.count) {
      perGroup = std::max<std::size_t>(*group.count, 1);
      itemLength = std::max(0.0, (length - spacing * static_cast<double>(perGroup - 1)) /
                                     static_cast<double>(perGroup));
    } else if (itemLength + spacing > 0.0) {
      perGroup = std::max<std::size_t>(
          1, static_cast<std::size_t>(std::floor((length + spacing) / (itemLength + spacing))));
    }
    const bool estimated = group.itemSize.height.isEstimated() || group.size.height.isEstimated();
    const bool sideways = section.orthogonalScrollingBehavior != OrthogonalScrollingBehavior::None;

    const std::size_t count = itemCounts[s];
    // Ceiling division: 7 items at 3 per group make 3 groups.
    const std::size_t groups = (count + perGroup - 1) / perGroup;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t g = i / perGroup;
      const double step = static_cast<double>(i % perGroup);
      double groupX = content.left;
      double groupY = y;
      // Sideways sections lay groups out in one row sharing `y`; the others stack them downward.
      if (sideways) {
        groupX += static_cast<double>(g) * (groupWidth + section.interGroupSpacing);
      } else {
        groupY += static_cast<double>(g) * (groupHeight + section.interGroupSpacing);
      }
      const double x = horizontal ? groupX + step * (itemWidth + spacing) : groupX;
      const double top = horizontal ? groupY : groupY + step * (itemHeight + spacing);
      out.push_back({LayoutAttributes::Category::Cell,
                     {s, i},
                     {},
                     {{x, top}, {itemWidth, itemHeight}},
                     estimated});
    }
    // A sideways section adds one group's height; the others add every group plus the gaps between
    // them. Example: 3 groups 44 high with spacing 8 add 148. An empty section adds nothing here.
    if (groups > 0) {
      y += sideways ? groupHeight
                    : static_cast<double>(groups) * groupHeight +
                          static_cast<double>(groups - 1) * section.interGroupSpacing;
    }
    y += section.contentInsets.bottom;
    y += placeBoundaryItems(section.boundarySupplementaryItems,
                            LayoutBoundarySupplementaryItem::Alignment::Bottom, supplementary,
                            containerHeight, y, s, out);
  }

  // The bottom whole-layout items take the last section's index, or 0 when there are no sections.
  const std::size_t last = itemCounts.empty() ? 0 : itemCounts.size() - 1;
  y += placeBoundaryItems(boundaryItems_, LayoutBoundarySupplementaryItem::Alignment::Bottom, whole,
                          containerHeight, y, last, out);
  // The content width is always the container's width, even when groups run sideways past it.
  geometry.contentSize = {environment.containerSize.width, y};
  return geometry;
}

}  // namespace platform::ui
