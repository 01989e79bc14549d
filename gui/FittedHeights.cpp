#include "gui/FittedHeights.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <array>
#include <memory>

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutFittedHeights.h"

namespace orvane::gui {

namespace {

// Header files are measured whole; a grid cell by the text under its square artwork.
constexpr std::array kHeaderFiles = {
    "SectionHeader",          "EntityHeaderView",      "ActionSupplementaryView",
    "SingleActionHeaderView", "SplitActionHeaderView", "SecondaryActionSupplementaryView",
    "NowPlayingBarView",
};
constexpr const char* kGridCell = "GridCell";
// A width at which one line of sample text fits.
constexpr double kMeasuringWidth = 390;

// The file made at `textScale` with one line of sample text in each of its texts.
std::unique_ptr<QQuickItem> make(QQmlEngine& engine, const char* name, double textScale) {
  QQmlComponent component(&engine,
                          QUrl(QStringLiteral("qrc:/qml/%1.qml").arg(QLatin1String(name))));
  // From the start: outside a window a column is placed once, when it is made.
  std::unique_ptr<QObject> made(
      component.createWithInitialProperties({{QStringLiteral("textScale"), textScale}}));
  auto* item = qobject_cast<QQuickItem*>(made.get());
  if (!item) {
    platform::foundation::Log::warning(
        "ui", std::string("cannot measure ") + name + ": " + component.errorString().toStdString());
    return nullptr;
  }
  made.release();
  for (const char* property : {"title", "subtitle", "text", "secondaryText"})
    if (item->property(property).metaType().id() == QMetaType::QString)
      item->setProperty(property, QStringLiteral("Ag"));
  item->setWidth(kMeasuringWidth);
  return std::unique_ptr<QQuickItem>(item);
}

}  // namespace

void reportFittedHeights(QQmlEngine& engine, platform::ui::ContentSizeCategory category) {
  const double scale = platform::ui::contentSizeScale(category);
  auto& heights = platform::ui::LayoutFittedHeights::shared();
  for (const char* name : kHeaderFiles)
    if (const auto item = make(engine, name, scale))
      heights.setFittedHeight(name, item->implicitHeight());
  if (const auto cell = make(engine, kGridCell, scale))
    heights.setFittedHeight(kGridCell, cell->implicitHeight() - cell->width());
}

}  // namespace orvane::gui
