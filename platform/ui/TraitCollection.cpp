#include "platform/ui/TraitCollection.h"

#include <array>
#include <cstddef>

namespace platform::ui {

bool isAccessibilityCategory(ContentSizeCategory category) noexcept {
  return category >= ContentSizeCategory::AccessibilityMedium;
}

double contentSizeScale(ContentSizeCategory category) noexcept {
  // Body text sizes of each category over the default 17 points.
  static constexpr std::array<double, 12> kBodySize = {14, 15, 16, 17, 19, 21,
                                                       23, 28, 33, 40, 47, 53};
  return kBodySize[static_cast<std::size_t>(category)] / 17.0;
}

}  // namespace platform::ui
