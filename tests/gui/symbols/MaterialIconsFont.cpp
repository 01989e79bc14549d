/*
 * Reads two things from the icon font's files for the symbol tests: the name-to-codepoint list in
 * its SCSS file, by matching each line, and the set of codepoints its TrueType cmap maps, by
 * walking the table directory to each format 4 or 12 subtable. Bytes reads big-endian values and
 * gives 0 past the end, so a short or missing file yields empty results instead of an out-of-range
 * read.
 */
#include "tests/gui/symbols/MaterialIconsFont.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

namespace symbolscan {

std::map<std::string, char32_t> readGlyphNames(const std::filesystem::path& scss) {
  std::map<std::string, char32_t> names;
  std::ifstream in(scss);
  // Matches a whole line such as `"play_arrow": e037,`: a name of lowercase letters, digits and
  // underscores, then lowercase hex; every other line, uppercase hex included, is skipped.
  const std::regex entry(R"re(^\s*"([a-z0-9_]+)":\s*([0-9a-f]+),?\s*$)re");
  std::string line;
  std::smatch match;
  // A missing file fails the first getline and gives an empty map; a name listed twice keeps its
  // last codepoint.
  while (std::getline(in, line)) {
    if (std::regex_match(line, match, entry)) {
      names[match[1].str()] = static_cast<char32_t>(std::stoul(match[2].str(), nullptr, 16));
    }
  }
  return names;
}

namespace {

class Bytes {
 public:
  explicit Bytes(std::vector<unsigned char> data) : data_(std::move(data)) {}
  // Compares the length with what remains after the offset, so a large offset cannot overflow
  // offset plus length.
  bool has(std::size_t offset, std::size_t length) const {
    return offset <= data_.size() && length <= data_.size() - offset;
  }
  // Big-endian, as TrueType stores numbers; 0 when fewer than two bytes remain.
  std::uint32_t u16(std::size_t offset) const {
    return has(offset, 2) ? (std::uint32_t{data_[offset]} << 8) | data_[offset + 1] : 0;
  }
  std::uint32_t u32(std::size_t offset) const { return (u16(offset) << 16) | u16(offset + 2); }

 private:
  std::vector<unsigned char> data_;
};

void readFormat4(const Bytes& font, std::size_t table, std::set<char32_t>& into) {
  // Format 4 keeps twice the segment count at offset 6, the end codes from 14, and the start codes
  // after a 2-byte pad that follows them.
  const std::size_t segments = font.u16(table + 6) / 2;
  const std::size_t ends = table + 14;
  const std::size_t starts = ends + 2 * segments + 2;
  // Glyph ids are not read: every code inside a segment counts as mapped.
  for (std::size_t s = 0; s < segments && font.has(starts + 2 * s, 2); ++s) {
    const std::uint32_t first = font.u16(starts + 2 * s);
    const std::uint32_t last = font.u16(ends + 2 * s);
    // A start of 0xFFFF marks the closing segment.
    if (first == 0xFFFF) continue;
    for (std::uint32_t c = first; c <= last; ++c)
      into.insert(c);
  }
}

void readFormat12(const Bytes& font, std::size_t table, std::set<char32_t>& into) {
  const std::uint32_t groups = font.u32(table + 12);
  for (std::uint32_t g = 0; g < groups && font.has(table + 16 + 12 * g, 12); ++g) {
    const std::uint32_t first = font.u32(table + 16 + 12 * g);
    // Capping the end at the highest Unicode value keeps the uint32 counter from wrapping, which
    // would never end the loop for a group ending at 0xFFFFFFFF.
    const std::uint32_t last = std::min<std::uint32_t>(font.u32(table + 20 + 12 * g), 0x10FFFF);
    for (std::uint32_t c = first; c <= last; ++c)
      into.insert(c);
  }
}

}  // namespace

std::set<char32_t> readMappedCodepoints(const std::filesystem::path& ttf) {
  std::ifstream in(ttf, std::ios::binary);
  const Bytes font(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
  std::set<char32_t> codepoints;
  // The table count sits at offset 4; table records follow a 12-byte header, 16 bytes each, with
  // the tag at 0 and the offset at 8.
  const std::uint32_t tables = font.u16(4);
  for (std::uint32_t t = 0; t < tables; ++t) {
    const std::size_t record = 12 + 16 * t;
    if (!font.has(record, 16) || font.u32(record) != 0x636D6170) continue;  // "cmap"
    const std::size_t cmap = font.u32(record + 8);
    const std::uint32_t subtables = font.u16(cmap + 2);
    for (std::uint32_t s = 0; s < subtables; ++s) {
      // Each cmap encoding record is 8 bytes with its subtable offset at 4, relative to the cmap
      // start; records sharing a subtable add the same codepoints, which the set absorbs.
      const std::size_t table = cmap + font.u32(cmap + 4 + 8 * s + 4);
      if (font.u16(table) == 4) readFormat4(font, table, codepoints);
      if (font.u16(table) == 12) readFormat12(font, table, codepoints);
    }
  }
  return codepoints;
}

}  // namespace symbolscan
