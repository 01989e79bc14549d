#pragma once

#include <optional>
#include <vector>

#include "platform/ui/LayoutBoundarySupplementaryItem.h"
#include "platform/ui/LayoutEnvironment.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ListConfiguration.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

// What the section's insets are measured from.
enum class ContentInsetsReference {
  // As SafeArea.
  Automatic,
  // The collection view's edges.
  None,
  // The safe area.
  SafeArea,
  // The collection view's layout margins, measured from its edges.
  LayoutMargins,
};

// How a section scrolls across the main direction, for rows that scroll sideways.
enum class OrthogonalScrollingBehavior {
  None,
  Continuous,
  ContinuousGroupLeadingBoundary,
  Paging,
  GroupPaging,
  GroupPagingCentered,
};

// One section of a CollectionLayout: groups of items, spacing, insets and boundary headers,
// or a list (rows of the full width with a ListConfiguration). A plain value.
struct LayoutSection {
  LayoutGroup group;
  // Set for list sections.
  std::optional<ListConfiguration> listConfiguration;
  double interGroupSpacing = 0.0;
  DirectionalEdgeInsets contentInsets;
  ContentInsetsReference contentInsetsReference = ContentInsetsReference::Automatic;
  ContentInsetsReference supplementaryContentInsetsReference = ContentInsetsReference::Automatic;
  OrthogonalScrollingBehavior orthogonalScrollingBehavior = OrthogonalScrollingBehavior::None;
  std::vector<LayoutBoundarySupplementaryItem> boundarySupplementaryItems;

  // A section of one repeated group.
  static LayoutSection withGroup(LayoutGroup group) {
    LayoutSection section;
    section.group = group;
    return section;
  }

  // A list: full-width rows of the configuration's estimated height, insets measured from
  // the edges; a Supplementary header mode adds a section header of estimated height.
  static LayoutSection list(const ListConfiguration& configuration,
                            const LayoutEnvironment& /*environment*/) {
    const LayoutSize row{LayoutDimension::fractionalWidth(1.0),
                         LayoutDimension::estimated(configuration.estimatedRowHeight)};
    LayoutSection section = withGroup(LayoutGroup::vertical(row, row, 1));
    section.listConfiguration = configuration;
    section.contentInsetsReference = ContentInsetsReference::None;
    section.supplementaryContentInsetsReference = ContentInsetsReference::None;
    if (configuration.headerMode == ListConfiguration::HeaderMode::Supplementary) {
      section.boundarySupplementaryItems.push_back(LayoutBoundarySupplementaryItem::make(
          {LayoutDimension::fractionalWidth(1.0), LayoutDimension::estimated(44.0)},
          kCollectionElementKindSectionHeader));
    }
    return section;
  }
};

}  // namespace platform::ui
