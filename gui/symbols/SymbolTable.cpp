/*
 * Holds a compile-time table from symbol names to code points in the icon font, sorted by name so
 * lookups can binary-search it. glyphForSymbol finds an exact name, and glyphOrPlaceholder falls
 * back to the placeholder glyph. symbolGlyphs and allSymbolNames list the table, and utf8 encodes
 * a code point for use in strings. A static_assert stops the build if the order the lookup relies
 * on is broken.
 */
#include "gui/symbols/SymbolTable.h"

#include <algorithm>
#include <array>

namespace orvane::gui {

namespace {

// Glyphs were picked for meaning rather than shape where the two differ: the font has no
// slashed pin, so "pin.slash" is the slashed location pin; "text.append" (play later) is the
// list with an arrow down to its end; the grouping tabs without a natural glyph (genres,
// composers) take an instrument and a quill.
constexpr std::array kGlyphs = std::to_array<SymbolGlyph>({
    {"airplay.audio", "airplay", U'\ue055'},
    {"airplayaudio", "airplay", U'\ue055'},
    {"app.fill", "square", U'\ueb36'},
    {"apple.logo", "apple", U'\uea80'},
    {"arrow.clockwise", "refresh", U'\ue5d5'},
    {"arrow.down.and.line.horizontal.and.arrow.up", "compress", U'\ue94d'},
    {"arrow.down.circle.fill", "arrow_circle_down", U'\uf181'},
    {"arrow.up.arrow.down", "swap_vert", U'\ue8d5'},
    {"backward.end.fill", "skip_previous", U'\ue045'},
    {"backward.fill", "fast_rewind", U'\ue020'},
    {"calendar", "calendar_today", U'\ue935'},
    {"calendar.badge.plus", "event_available", U'\ue614'},
    {"checkmark", "check", U'\ue5ca'},
    {"chevron.backward", "chevron_left", U'\ue5cb'},
    {"chevron.down", "expand_more", U'\ue5cf'},
    {"chevron.forward", "chevron_right", U'\ue5cc'},
    {"chevron.left", "chevron_left", U'\ue5cb'},
    {"chevron.right", "chevron_right", U'\ue5cc'},
    {"chevron.up", "expand_less", U'\ue5ce'},
    {"circle.righthalf.filled", "contrast", U'\ueb37'},
    {"dock.arrow.up.rectangle", "open_in_browser", U'\ue89d'},
    {"e.square.fill", "explicit", U'\ue01e'},
    {"ellipsis", "more_horiz", U'\ue5d3'},
    {"folder", "folder", U'\ue2c7'},
    {"folder.fill", "folder", U'\ue2c7'},
    {"forward.end.fill", "skip_next", U'\ue044'},
    {"forward.fill", "fast_forward", U'\ue01f'},
    {"gearshape", "settings", U'\ue8b8'},
    {"gift", "card_giftcard", U'\ue8f6'},
    {"guitars", "piano", U'\ue521'},
    {"hand.draw.fill", "swipe", U'\ue9ec'},
    {"heart", "favorite_border", U'\ue87e'},
    {"heart.fill", "favorite", U'\ue87d'},
    {"icloud.slash", "cloud_off", U'\ue2c1'},
    {"info.circle", "info_outline", U'\ue88f'},
    {"line.3.horizontal", "drag_handle", U'\ue25d'},
    {"list.bullet", "format_list_bulleted", U'\ue241'},
    {"lock.slash.fill", "no_encryption", U'\ue641'},
    {"magnifyingglass", "search", U'\ue8b6'},
    {"minus.circle", "remove_circle_outline", U'\ue15d'},
    {"music.mic", "mic_external_on", U'\uef5a'},
    {"music.note", "music_note", U'\ue405'},
    {"music.note.list", "queue_music", U'\ue03d'},
    {"music.quarternote.3", "history_edu", U'\uea3e'},
    {"paintbrush.fill", "brush", U'\ue3ae'},
    {"pause.fill", "pause", U'\ue034'},
    {"person.2", "people", U'\ue7fb'},
    {"person.2.fill", "people", U'\ue7fb'},
    {"person.crop.square", "account_box", U'\ue851'},
    {"person.fill", "person", U'\ue7fd'},
    {"photo", "image", U'\ue3f4'},
    {"pin", "push_pin", U'\uf10d'},
    {"pin.fill", "push_pin", U'\uf10d'},
    {"pin.slash", "location_off", U'\ue0c7'},
    {"pin.slash.fill", "location_off", U'\ue0c7'},
    {"play.fill", "play_arrow", U'\ue037'},
    {"plus", "add", U'\ue145'},
    {"plus.circle", "add_circle_outline", U'\ue148'},
    {"quote.bubble", "lyrics", U'\uec0b'},
    {"rectangle.stack", "album", U'\ue019'},
    {"rectangle.stack.person.crop", "recent_actors", U'\ue03f'},
    {"repeat", "repeat", U'\ue040'},
    {"repeat.1", "repeat_one", U'\ue041'},
    {"shuffle", "shuffle", U'\ue043'},
    {"sparkles", "auto_awesome", U'\ue65f'},
    {"speaker.1", "volume_mute", U'\ue04e'},
    {"speaker.2", "volume_down", U'\ue04d'},
    {"speaker.3", "volume_up", U'\ue050'},
    {"speaker.slash", "volume_off", U'\ue04f'},
    {"square.grid.2x2", "grid_view", U'\ue9b0'},
    {"square.stack", "album", U'\ue019'},
    {"square.stack.fill", "album", U'\ue019'},
    {"star", "star_border", U'\ue83a'},
    {"star.fill", "star", U'\ue838'},
    {"star.slash", "star_border", U'\ue83a'},
    {"stop.fill", "stop", U'\ue047'},
    {"stopwatch", "timer", U'\ue425'},
    {"text.append", "low_priority", U'\ue16d'},
    {"text.badge.plus", "playlist_add", U'\ue03b'},
    {"text.insert", "queue_play_next", U'\ue066'},
    {"trash", "delete", U'\ue872'},
    {"waveform", "graphic_eq", U'\ue1b8'},
    {"xmark", "close", U'\ue5cd'},
    {"xmark.circle.fill", "cancel", U'\ue5c9'},
});

// Strict less-than between neighbours makes an out-of-order pair fail, and a repeated name fails
// too, because "pin" < "pin" is false. A new row must go where its name sorts; for example,
// "pin.fill" belongs after "pin" and before "pin.slash".
constexpr bool sortedAndUnique() {
  for (std::size_t i = 1; i < kGlyphs.size(); ++i) {
    if (!(kGlyphs[i - 1].symbol < kGlyphs[i].symbol)) return false;
  }
  return true;
}
static_assert(sortedAndUnique(), "symbol glyphs must stay sorted by name, each name once");

}  // namespace

// A view over the static table, valid for the whole program.
std::span<const SymbolGlyph> symbolGlyphs() noexcept {
  return kGlyphs;
}

// lower_bound finds the first row whose name is not less than `name`, and it counts only if that
// name is equal. For example, "pin.s" lands on "pin.slash", which differs, so the result is
// nullopt. Comparison is byte by byte, so case matters.
std::optional<char32_t> glyphForSymbol(std::string_view name) noexcept {
  const auto found = std::lower_bound(
      kGlyphs.begin(), kGlyphs.end(), name,
      [](const SymbolGlyph& glyph, std::string_view key) { return glyph.symbol < key; });
  if (found == kGlyphs.end() || found->symbol != name) return std::nullopt;
  return found->codepoint;
}

// Never fails: an unknown or empty name gives the placeholder's code point.
char32_t glyphOrPlaceholder(std::string_view name) noexcept {
  return glyphForSymbol(name).value_or(kPlaceholderGlyph.codepoint);
}

// Names come out in table order, which is sorted. The views point into the static table, so they
// stay valid for the whole program.
std::vector<std::string_view> allSymbolNames() {
  std::vector<std::string_view> names;
  names.reserve(kGlyphs.size());
  for (const SymbolGlyph& glyph : kGlyphs)
    names.push_back(glyph.symbol);
  return names;
}

std::string utf8(char32_t codepoint) {
  // Values above U+10FFFF, and surrogates, have no UTF-8 form, so they become U+FFFD.
  if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) codepoint = 0xFFFD;
  std::string out;
  const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  // Emits one to four bytes by range. The lead byte's high bits give the length, and each
  // continuation byte carries six bits under 10. For example, U+00E9 is below 0x800, so it gives
  // 0xC0|0x03 = 0xC3 and then 0x80|0x29 = 0xA9.
  if (codepoint < 0x80) {
    byte(codepoint);
  } else if (codepoint < 0x800) {
    byte(0xC0 | (codepoint >> 6));
    byte(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    byte(0xE0 | (codepoint >> 12));
    byte(0x80 | ((codepoint >> 6) & 0x3F));
    byte(0x80 | (codepoint & 0x3F));
  } else {
    // The four-byte form covers code points from U+10000 up. The range check above keeps the lead
    // byte at 0xF4 or less.
    byte(0xF0 | (codepoint >> 18));
    byte(0x80 | ((codepoint >> 12) & 0x3F));
    byte(0x80 | ((codepoint >> 6) & 0x3F));
    byte(0x80 | (codepoint & 0x3F));
  }
  return out;
}

}  // namespace orvane::gui
