/*
 * Measures text height by asking the shared text measurer, at the device's preferred content size
 * category.
 */
#include "kit/library/LabelMeasurement.h"

#include "platform/ui/Device.h"
#include "platform/ui/TextMeasurer.h"

namespace hvkit {

double heightForLabelWithFont(std::string_view text, const platform::ui::Font& font,
                              double constrainedWidth) {
  // Read on every call, so a change of the user's text size shows in the next measurement.
  const auto category = platform::ui::Device::current().preferredContentSizeCategory();
  return platform::ui::TextMeasurer::shared()
      ->measure(text, font, constrainedWidth, 0, category)
      .height;
}

}  // namespace hvkit
