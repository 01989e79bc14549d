#pragma once

#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/StyledString.h"
#include "platform/ui/SymbolImage.h"
#include "platform/ui/TextStyle.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

// Where a button's image sits relative to its title.
enum class ButtonImagePlacement { Leading, Trailing, Top, Bottom };

// How round the corners of a button's background are. Capsule rounds the short sides fully.
enum class ButtonCornerStyle { Dynamic, Fixed, Small, Medium, Large, Capsule };

// The look a background style starts from; the renderer picks the system colours for it.
enum class ButtonBackgroundStyle { Plain, Gray, Tinted, Filled };

// How a button looks: a plain value that a button holds and that its update handler
// rewrites when the button's state changes. Build it from one of the styles and set fields
// with designated member access:
//   auto configuration = ButtonConfiguration::tinted();
//   configuration.title = "List";
//   configuration.image = SymbolImage{.name = "list.bullet"};
struct ButtonConfiguration {
  ButtonBackgroundStyle backgroundStyle = ButtonBackgroundStyle::Plain;

  std::string title;
  // When set, drawn instead of `title`.
  std::optional<StyledString> attributedTitle;
  std::string subtitle;
  std::optional<SymbolImage> image;
  ButtonImagePlacement imagePlacement = ButtonImagePlacement::Leading;
  // Points between the image and the title.
  double imagePadding = 0.0;
  // Points between the title and the subtitle.
  double titlePadding = 0.0;
  // Points from the button's edges to its content.
  DirectionalEdgeInsets contentInsets = DirectionalEdgeInsets::all(8.0);
  std::optional<TextStyle> titleTextStyle;

  // Colour of the title, subtitle and image; none follows the style and the tint colour.
  std::optional<graphics::Color> baseForegroundColor;
  // Colour of the background; none follows the style and the tint colour.
  std::optional<graphics::Color> baseBackgroundColor;
  ButtonCornerStyle cornerStyle = ButtonCornerStyle::Dynamic;
  // Used with ButtonCornerStyle::Fixed; points.
  double cornerRadius = 0.0;

  // A spinner replaces the image while true.
  bool showsActivityIndicator = false;

  static ButtonConfiguration plain() { return {}; }
  static ButtonConfiguration gray() { return {.backgroundStyle = ButtonBackgroundStyle::Gray}; }
  static ButtonConfiguration tinted() { return {.backgroundStyle = ButtonBackgroundStyle::Tinted}; }
  static ButtonConfiguration filled() { return {.backgroundStyle = ButtonBackgroundStyle::Filled}; }

  bool operator==(const ButtonConfiguration&) const = default;
};

}  // namespace platform::ui
