#pragma once

#include <QQmlEngine>

namespace orvane::gui {

// Measures the interface files the layouts size themselves by ("SectionHeader",
// "EntityHeaderView", …) with the window's fonts, and reports their fitted heights to the
// model (platform::ui::LayoutFittedHeights). A file that cannot be made keeps its estimate,
// with a log line. Main thread.
void reportFittedHeights(QQmlEngine& engine);

}  // namespace orvane::gui
