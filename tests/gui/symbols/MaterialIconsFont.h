#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace symbolscan {

// Glyph names and codepoints from the font's SCSS list ("play_arrow": e037); empty when the
// file cannot be read.
std::map<std::string, char32_t> readGlyphNames(const std::filesystem::path& scss);

// The codepoints that a TrueType font maps to glyphs (its cmap, formats 4 and 12); empty
// when the file cannot be read or has no such table.
std::set<char32_t> readMappedCodepoints(const std::filesystem::path& ttf);

}  // namespace symbolscan
