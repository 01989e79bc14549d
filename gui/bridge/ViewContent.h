#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/graphics/Image.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"

namespace orvane::gui {

class ArtworkStore;

// What QML draws of the model's views, as plain values. Pictures become
// "image://artwork/…" sources the store can render.

// A cell: title, subtitle, accessory (trailing text), imageSource, symbol (placeholder or
// symbol image), disclosure. Reads a list content configuration or a grid cell's labels.
QVariantMap cellContent(const platform::ui::CollectionViewCell& cell, ArtworkStore& artwork);

// A header: component (the interface file drawing it), text, secondaryText, artworkSource,
// and for each button (primary…, secondary…) Title, Symbol, Enabled, Visible.
QVariantMap headerContent(const platform::ui::CollectionReusableView& view,
                          const std::string& elementKind, ArtworkStore& artwork);

// The interface file that draws a supplementary element of `kind`.
QString componentForElementKind(const std::string& kind);

// A source for a picture the model already holds; empty for an empty image. Main thread.
QString sourceForImage(const platform::graphics::Image& image, ArtworkStore& artwork);

}  // namespace orvane::gui
