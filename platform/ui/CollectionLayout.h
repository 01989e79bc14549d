#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/LayoutAttributes.h"
#include "platform/ui/LayoutBoundarySupplementaryItem.h"
#include "platform/ui/LayoutEnvironment.h"
#include "platform/ui/LayoutSection.h"

namespace platform::ui {

// The description of a collection view's layout: a provider that makes each section's
// description for the current environment, plus headers of the whole layout. `layout`
// computes the frames, so the renderer draws what the model decided:
//
// - Sections follow one another down the page, `interSectionSpacing` apart. Inside a
//   section: its top boundary items, its top content inset, its groups, its bottom content
//   inset, its bottom boundary items.
// - Insets and boundary items are measured from the edges, the safe area or the layout
//   margins, as the section's references say; fractional widths are fractions of what is
//   left (for items: of their group).
// - Groups of a section that scrolls sideways sit in one row, `interGroupSpacing` apart;
//   otherwise one under another.
// - Whole-layout boundary items come above the first section and below the last.
//
// Immutable once made; shared by the screen and its collection view.
class CollectionLayout {
 public:
  using SectionProvider =
      std::function<LayoutSection(std::size_t section, const LayoutEnvironment& environment)>;

  struct Geometry {
    std::vector<LayoutAttributes> attributes;
    graphics::Size contentSize;

    // Null when the layout placed nothing there.
    const LayoutAttributes* item(IndexPath indexPath) const noexcept;
    const LayoutAttributes* supplementary(const std::string& kind,
                                          IndexPath indexPath) const noexcept;
  };

  explicit CollectionLayout(SectionProvider provider, double interSectionSpacing = 0.0,
                            std::vector<LayoutBoundarySupplementaryItem> boundaryItems = {});
  // Every section the same.
  explicit CollectionLayout(LayoutSection section);
  // Every section a list of `configuration`.
  static std::shared_ptr<CollectionLayout> list(ListConfiguration configuration);

  LayoutSection sectionAtIndex(std::size_t section, const LayoutEnvironment& environment) const;
  double interSectionSpacing() const noexcept { return interSectionSpacing_; }
  const std::vector<LayoutBoundarySupplementaryItem>& boundarySupplementaryItems() const noexcept {
    return boundaryItems_;
  }

  // The frames for sections holding `itemCounts` items, in `environment`.
  Geometry layout(const std::vector<std::size_t>& itemCounts,
                  const LayoutEnvironment& environment) const;

 private:
  SectionProvider provider_;
  double interSectionSpacing_ = 0.0;
  std::vector<LayoutBoundarySupplementaryItem> boundaryItems_;
};

}  // namespace platform::ui
