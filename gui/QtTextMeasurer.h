#pragma once

#include <QFont>

#include "platform/ui/TextMeasurer.h"

namespace orvane::gui {

// Text measurement with the fonts the window draws in: the system's sans-serif face at the
// model's sizes (one point is one device-independent pixel). Installed as the model's
// measurer at start, so that row and header heights follow the real text. Main thread.
class QtTextMeasurer final : public platform::ui::TextMeasurer {
 public:
  double lineHeight(const platform::ui::Font& font,
                    platform::ui::ContentSizeCategory category) const override;
  platform::ui::TextMeasurement measure(std::string_view text, const platform::ui::Font& font,
                                        double constrainedWidth, int maximumLines,
                                        platform::ui::ContentSizeCategory category) const override;

  // The face the window uses for `font` at `category`.
  static QFont qfont(const platform::ui::Font& font, platform::ui::ContentSizeCategory category);
};

}  // namespace orvane::gui
