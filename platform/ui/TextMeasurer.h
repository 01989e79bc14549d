#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TraitCollection.h"

namespace platform::ui {

// Measures text for layout. The model uses `shared()`: a TextMeasureEstimator until the
// renderer installs one with its real font metrics. Implementations are deterministic.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  // The height of one line of `font` at the user's text size `category`.
  virtual double lineHeight(const Font& font,
                            ContentSizeCategory category = ContentSizeCategory::Large) const = 0;

  // `text` (UTF-8; "\n" starts a new line) wrapped at word boundaries into lines no wider
  // than `constrainedWidth`, a word longer than a line broken between characters. A width
  // that is not positive or not finite does not wrap. At most `maximumLines` lines are
  // counted (0: no limit). An empty text takes no lines and no room.
  virtual TextMeasurement measure(
      std::string_view text, const Font& font, double constrainedWidth, int maximumLines = 0,
      ContentSizeCategory category = ContentSizeCategory::Large) const = 0;

  // The measurer in use; never null. Main thread only.
  static std::shared_ptr<const TextMeasurer> shared();
  // Installs `measurer`; null goes back to the estimate.
  static void setShared(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace platform::ui
