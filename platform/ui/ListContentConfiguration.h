#pragma once

#include <optional>
#include <variant>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/ui/DeferredImage.h"
#include "platform/ui/Font.h"
#include "platform/ui/StyledString.h"
#include "platform/ui/SymbolImage.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

// How a label of a list row draws its text.
struct ListTextProperties {
  Font font = Font::preferredFont(TextStyle::Body);
  graphics::Color color = graphics::Color::label();
  // 0: as many lines as the text needs.
  int numberOfLines = 0;
};

// How a list row draws its image.
struct ListImageProperties {
  // Room kept for the image even when it is smaller or absent; zero keeps none.
  graphics::Size reservedLayoutSize;
  // The image is scaled down to fit; zero does not limit it.
  graphics::Size maximumSize;
  double cornerRadius = 0.0;
  // Colours a symbol image; none uses the tint colour.
  std::optional<graphics::Color> tintColor;
};

// The content of a list row or a plain header: an image, a text and a secondary text with
// their properties, margins and spacing. A plain value; a cell shows a copy.
struct ListContentConfiguration {
  using ImageContent = std::variant<std::monostate, SymbolImage, graphics::Image, DeferredImage>;

  ImageContent image;
  StyledString text;
  StyledString secondaryText;
  ListTextProperties textProperties;
  ListTextProperties secondaryTextProperties{Font::preferredFont(TextStyle::Subheadline),
                                             graphics::Color::secondaryLabel(), 0};
  ListImageProperties imageProperties;
  DirectionalEdgeInsets directionalLayoutMargins{11.0, 16.0, 11.0, 16.0};
  double textToSecondaryTextVerticalPadding = 0.0;
  double imageToTextPadding = 16.0;

  // A row with one text.
  static ListContentConfiguration cell();
  // A row with a text and, under it, a smaller secondary text.
  static ListContentConfiguration subtitleCell();
  // A plain section header: a bold headline text.
  static ListContentConfiguration plainHeader();

  bool hasImage() const noexcept { return !std::holds_alternative<std::monostate>(image); }

  // The height the row's content takes at `width` (margins included): the taller of the
  // image (its reserved height, else its maximum height) and the two texts with their
  // padding, measured by `measurer` within the width the image leaves.
  double fittedHeight(double width, const TextMeasurer& measurer,
                      ContentSizeCategory category = ContentSizeCategory::Large) const;
};

}  // namespace platform::ui
