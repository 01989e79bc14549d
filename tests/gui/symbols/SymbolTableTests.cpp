/*
 * Checks the symbol table with GoogleTest against the icon font and the program's sources: each
 * glyph's name and codepoint must agree with the font's SCSS list and be mapped in its TTF,
 * lookups must be exact, codepoints must encode as UTF-8, and every symbol name the screens or
 * sources use must have a glyph. The font paths and source root come from the MATERIAL_ICONS_SCSS,
 * MATERIAL_ICONS_TTF and ORVANE_SOURCE_DIR macros.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "gui/symbols/SymbolTable.h"
#include "tests/gui/symbols/MaterialIconsFont.h"
#include "tests/gui/symbols/SymbolUsageScanner.h"

namespace {

using orvane::gui::glyphForSymbol;
using orvane::gui::glyphOrPlaceholder;
using orvane::gui::kPlaceholderGlyph;
using orvane::gui::symbolGlyphs;

TEST(SymbolTable, EveryGlyphIsTheNamedGlyphOfTheInstalledFont) {
  const auto names = symbolscan::readGlyphNames(MATERIAL_ICONS_SCSS);
  const auto mapped = symbolscan::readMappedCodepoints(MATERIAL_ICONS_TTF);
  // Empty results mean a file was not found or not understood; asserting here keeps the test from
  // passing with nothing checked.
  ASSERT_FALSE(names.empty()) << "cannot read glyph names from " << MATERIAL_ICONS_SCSS;
  ASSERT_FALSE(mapped.empty()) << "cannot read the character map of " << MATERIAL_ICONS_TTF;

  auto glyphs = std::vector(symbolGlyphs().begin(), symbolGlyphs().end());
  // The placeholder glyph is checked as well, so an unknown symbol still draws a glyph the font
  // really has.
  glyphs.push_back(kPlaceholderGlyph);
  for (const auto& glyph : glyphs) {
    const auto named = names.find(std::string(glyph.materialName));
    ASSERT_NE(named, names.end()) << glyph.symbol << ": the font has no glyph named "
                                  << glyph.materialName;
    // Three checks per glyph: the SCSS has its name, gives the same codepoint, and the TTF maps
    // that codepoint; a wrong name stops the test, the other two only record a failure.
    EXPECT_TRUE(named->second == glyph.codepoint)
        << glyph.symbol << " (" << glyph.materialName << ")";
    EXPECT_TRUE(mapped.contains(glyph.codepoint))
        << glyph.symbol << ": codepoint " << std::hex << static_cast<unsigned>(glyph.codepoint)
        << " is not in the font file";
  }
}

TEST(SymbolTable, LooksUpEveryNameAndNothingElse) {
  for (const auto& glyph : symbolGlyphs()) {
    EXPECT_TRUE(glyphForSymbol(glyph.symbol) == glyph.codepoint) << glyph.symbol;
    // A symbol on the placeholder's codepoint could not be told apart from an unknown name.
    EXPECT_TRUE(glyph.codepoint != kPlaceholderGlyph.codepoint)
        << glyph.symbol << " would look like a missing symbol";
  }
  // allSymbolNames must have as many names as the table has glyphs, and be in sorted order.
  EXPECT_EQ(orvane::gui::allSymbolNames().size(), symbolGlyphs().size());
  EXPECT_TRUE(std::ranges::is_sorted(orvane::gui::allSymbolNames()));

  // Near misses of real names must not match: lookups are exact and case-sensitive.
  for (const std::string_view unknown :
       {"no.such.symbol", "", "PLAY.FILL", "play.fill ", "play", "play.fill.fill", "a", "zzz"}) {
    // Each near miss has no glyph, and glyphOrPlaceholder falls back to the placeholder for it.
    EXPECT_FALSE(glyphForSymbol(unknown).has_value()) << '"' << unknown << '"';
    EXPECT_TRUE(glyphOrPlaceholder(unknown) == kPlaceholderGlyph.codepoint)
        << '"' << unknown << '"';
  }
}

TEST(SymbolTable, CoversTheNamesTheScreensAreDesignedWith) {
  const char* const names[] = {"airplay.audio",
                               "airplayaudio",
                               "app.fill",
                               "apple.logo",
                               "arrow.clockwise",
                               "arrow.down.and.line.horizontal.and.arrow.up",
                               "arrow.down.circle.fill",
                               "arrow.up.arrow.down",
                               "calendar",
                               "calendar.badge.plus",
                               "chevron.down",
                               "chevron.up",
                               "circle.righthalf.filled",
                               "dock.arrow.up.rectangle",
                               "e.square.fill",
                               "ellipsis",
                               "hand.draw.fill",
                               "icloud.slash",
                               "info.circle",
                               "list.bullet",
                               "lock.slash.fill",
                               "minus.circle",
                               "music.mic",
                               "music.note",
                               "music.note.list",
                               "paintbrush.fill",
                               "pause.fill",
                               "pin.fill",
                               "pin.slash",
                               "pin.slash.fill",
                               "play.fill",
                               "plus",
                               "quote.bubble",
                               "rectangle.stack",
                               "rectangle.stack.person.crop",
                               "repeat",
                               "repeat.1",
                               "shuffle",
                               "sparkles",
                               "speaker.1",
                               "speaker.2",
                               "speaker.3",
                               "speaker.slash",
                               "square.grid.2x2",
                               "star",
                               "star.fill",
                               "star.slash",
                               "stopwatch",
                               "text.append",
                               "text.badge.plus",
                               "text.insert",
                               "trash"};
  // Only presence is checked here; which codepoint each name gets is covered by the font test
  // above.
  for (const char* name : names)
    EXPECT_TRUE(glyphForSymbol(name).has_value()) << name;
}

TEST(SymbolTable, EncodesCodepointsAsUtf8) {
  // One case for each UTF-8 length, one to four bytes, then a surrogate and a value above the
  // Unicode range, which must both give the same three-byte replacement sequence.
  const std::map<char32_t, std::string> cases{
      {U'A', "A"},
      {U'\u00e9', "\xc3\xa9"},
      {U'\ue037', "\xee\x80\xb7"},
      {U'\U0001F3B5', "\xf0\x9f\x8e\xb5"},
      {char32_t{0xD800}, "\xef\xbf\xbd"},
      {char32_t{0x110000}, "\xef\xbf\xbd"},
  };
  for (const auto& [codepoint, expected] : cases) {
    EXPECT_EQ(orvane::gui::utf8(codepoint), expected)
        << std::hex << static_cast<std::uint32_t>(codepoint);
  }
}

// Every symbol name the program hands to the renderer has a glyph: the failure lists each
// missing name with where it is used.
TEST(SymbolTable, MapsEverySymbolTheSourcesUse) {
  const auto uses =
      symbolscan::scanSourceTree(ORVANE_SOURCE_DIR, {"kit", "app", "platform", "gui"});
  // No uses at all means the root or the directories are wrong, which would otherwise let the test
  // pass with nothing checked.
  ASSERT_FALSE(uses.empty()) << "found no symbol names below " << ORVANE_SOURCE_DIR;

  // Keyed by name so the report lists each missing name once, in sorted order, followed by every
  // file:line using it, e.g. `"foo" used at gui/A.cpp:12 app/B.cpp:40`.
  std::map<std::string, std::vector<std::string>> missing;
  for (const auto& use : uses) {
    if (!glyphForSymbol(use.name)) {
      missing[use.name].push_back(use.file + ":" + std::to_string(use.line));
    }
  }
  std::ostringstream report;
  for (const auto& [name, places] : missing) {
    report << "\n  \"" << name << "\" used at";
    for (const auto& place : places)
      report << ' ' << place;
  }
  EXPECT_TRUE(missing.empty()) << "symbol names without a glyph:" << report.str();
}

}  // namespace
