#pragma once

#include <string>
#include <utility>

#include "platform/graphics/Geometry.h"
#include "platform/ui/LayoutDimension.h"

namespace platform::ui {

// The element kind of a section's title header.
inline constexpr const char* kCollectionElementKindSectionHeader =
    "CollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter =
    "CollectionElementKindSectionFooter";

// A header or footer of a section (or of the whole layout), placed by its alignment and then
// moved by its absolute offset. The room it takes in the flow is its height; the offset
// moves only the view (a header offset by (0, −8) overlaps the 8 points above it).
struct LayoutBoundarySupplementaryItem {
  enum class Alignment { Top, Bottom };

  LayoutSize layoutSize{LayoutDimension::fractionalWidth(1.0), LayoutDimension::estimated(44.0)};
  std::string elementKind;
  Alignment alignment = Alignment::Top;
  graphics::Point absoluteOffset;
  // Stays at the top of the visible area while its section scrolls under it.
  bool pinToVisibleBounds = false;

  static LayoutBoundarySupplementaryItem make(LayoutSize size, std::string kind,
                                              Alignment alignment = Alignment::Top,
                                              graphics::Point offset = {}) {
    return {size, std::move(kind), alignment, offset, false};
  }

  bool operator==(const LayoutBoundarySupplementaryItem&) const = default;
};

}  // namespace platform::ui
