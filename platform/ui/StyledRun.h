#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/graphics/Color.h"
#include "platform/ui/SymbolImage.h"
#include "platform/ui/TextStyle.h"

namespace platform::ui {

// How a run is drawn; an absent attribute takes the default of the view showing it.
struct TextAttributes {
  std::optional<graphics::Color> color = std::nullopt;
  std::optional<TextStyle> textStyle = std::nullopt;

  bool operator==(const TextAttributes&) const = default;
};

// One piece of a StyledString: UTF-8 text, or a symbol image drawn inline like a character.
struct StyledRun {
  std::variant<std::string, SymbolImage> content;
  TextAttributes attributes;

  bool isSymbol() const noexcept { return std::holds_alternative<SymbolImage>(content); }
  // The text, or nullptr for a symbol run.
  const std::string* text() const noexcept { return std::get_if<std::string>(&content); }
  // The symbol, or nullptr for a text run.
  const SymbolImage* symbol() const noexcept { return std::get_if<SymbolImage>(&content); }

  bool operator==(const StyledRun&) const = default;
};

}  // namespace platform::ui
