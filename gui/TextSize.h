#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/TraitCollection.h"

namespace orvane::gui {

// The user's text size for a desktop general font of `points` points: 9 to 11 points (Qt's own
// fallback, then the usual desktop defaults) are Large, each point or two more a larger
// category, less a smaller one. A size that is not positive says nothing: Large.
platform::ui::ContentSizeCategory contentSizeCategoryForPointSize(double points) noexcept;

// The category named as in "extraLarge" or "accessibilityMedium" (case ignored); none for
// another name.
std::optional<platform::ui::ContentSizeCategory> contentSizeCategoryNamed(
    std::string_view name) noexcept;

// The text size the window draws at: ORVANE_TEXT_SIZE when it names a category, else the
// application's font, which is the desktop's general font as Qt's platform theme reports it
// unless Qt was given another. An unknown name is ignored with a warning. Needs the
// QGuiApplication; main thread.
platform::ui::ContentSizeCategory desktopContentSizeCategory();

}  // namespace orvane::gui
