#pragma once

#include <QQmlEngine>

#include "platform/ui/TraitCollection.h"

namespace orvane::gui {

// Measures the interface files the layouts size themselves by ("SectionHeader",
// "EntityHeaderView", …) with the window's fonts at the user's text size, and reports their
// fitted heights to the model (platform::ui::LayoutFittedHeights). A file that cannot be made
// keeps its estimate, with a log line. Main thread.
void reportFittedHeights(QQmlEngine& engine, platform::ui::ContentSizeCategory category);

}  // namespace orvane::gui
