#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::gui {

// One symbol name of the UI model ("play.fill") drawn as a glyph of the Material Icons font.
// `materialName` is the glyph's name in that font, kept so that a check can confirm the
// codepoint still means what it was chosen for.
struct SymbolGlyph {
  std::string_view symbol;
  std::string_view materialName;
  char32_t codepoint;
};

// The font family that holds every glyph of the table.
inline constexpr std::string_view kSymbolFontFamily = "Material Icons";

// Drawn for a name the table lacks: visible, so that a missing mapping gets noticed.
inline constexpr SymbolGlyph kPlaceholderGlyph{"", "help_outline", U'\ue8fd'};

// Every mapping, sorted by symbol name. Safe from any thread.
std::span<const SymbolGlyph> symbolGlyphs() noexcept;

// The glyph for a symbol name, or nullopt when the table has no such name.
std::optional<char32_t> glyphForSymbol(std::string_view name) noexcept;

// The glyph for a symbol name, or the placeholder glyph when the name is unknown.
char32_t glyphOrPlaceholder(std::string_view name) noexcept;

// The names the table maps, sorted.
std::vector<std::string_view> allSymbolNames();

// `codepoint` as UTF-8; an invalid codepoint (a surrogate or above U+10FFFF) gives U+FFFD.
std::string utf8(char32_t codepoint);

}  // namespace orvane::gui
