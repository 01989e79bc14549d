#pragma once

#include <optional>
#include <string>

#include "platform/ui/TextStyle.h"

namespace platform::ui {

// How large a symbol draws relative to the text around it.
enum class SymbolScale { Default, Small, Medium, Large };

// Stroke weight of a symbol; Unspecified follows the surrounding text.
enum class SymbolWeight {
  Unspecified,
  UltraLight,
  Thin,
  Light,
  Regular,
  Medium,
  Semibold,
  Bold,
  Heavy,
  Black,
};

// An image named by its symbol name ("play.fill", "star.slash"), with the configuration it is
// drawn in. The renderer maps names to icon glyphs; an unknown name draws a placeholder.
// A plain value: build it with designated initializers,
//   SymbolImage{.name = "e.square.fill", .weight = SymbolWeight::Medium}.
struct SymbolImage {
  std::string name;
  SymbolScale scale = SymbolScale::Default;
  SymbolWeight weight = SymbolWeight::Unspecified;
  // Sized for this text style's font; none sizes it for the text it sits in.
  std::optional<TextStyle> textStyle = std::nullopt;

  SymbolImage withScale(SymbolScale newScale) const {
    SymbolImage copy = *this;
    copy.scale = newScale;
    return copy;
  }
  SymbolImage withWeight(SymbolWeight newWeight) const {
    SymbolImage copy = *this;
    copy.weight = newWeight;
    return copy;
  }
  SymbolImage withTextStyle(std::optional<TextStyle> newTextStyle) const {
    SymbolImage copy = *this;
    copy.textStyle = newTextStyle;
    return copy;
  }

  bool operator==(const SymbolImage&) const = default;
};

}  // namespace platform::ui
