/*
 * Turns names into case-insensitive identities: foldedName trims ASCII whitespace and case-folds
 * the rest, and nameHash and albumHash run FNV-1a over that folded text, so names differing only
 * in case or surrounding whitespace hash alike. Both hashes are forced nonzero for any nonempty
 * name, which leaves 0 free to mean "no name".
 */
#include "platform/media/NameKey.h"

#include <unicode/unistr.h>

namespace platform::media {
namespace {

// The 64-bit FNV-1a offset basis and prime; changing either changes every hash these functions
// return.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

std::string_view trimmed(std::string_view text) {
  // Only these four ASCII characters are trimmed; other Unicode spaces stay part of the name.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

std::uint64_t fnv(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

std::uint64_t nonZero(std::uint64_t hash) {
  // A nonempty name whose hash happens to be exactly 0 becomes 1, so 0 only ever comes from an
  // empty name.
  return hash == 0 ? 1 : hash;
}

}  // namespace

std::string foldedName(std::string_view name) {
  const std::string_view text = trimmed(name);
  bool ascii = true;
  for (const char c : text)
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  std::string out;
  if (ascii) {  // the common case, without a round trip through UTF-16
    out.reserve(text.size());
    for (const char c : text)
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return out;
  }
  // Full case folding can change the length, so the result is rebuilt rather than changed in
  // place.
  icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
      .foldCase()
      .toUTF8String(out);
  return out;
}

std::uint64_t nameHash(std::string_view name) {
  const std::string folded = foldedName(name);
  if (folded.empty()) return 0;
  return nonZero(fnv(kFnvOffset, folded));
}

std::uint64_t albumHash(std::string_view albumArtist, std::string_view artist,
                        std::string_view album, bool compilation) {
  const std::string title = foldedName(album);
  if (title.empty()) return 0;
  std::string owner = foldedName(albumArtist);
  // A compilation without an album artist hashes with an empty owner, so all such compilations
  // with the same title get one ID.
  if (owner.empty() && !compilation) owner = foldedName(artist);
  std::uint64_t hash = fnv(kFnvOffset, owner);
  hash = fnv(hash, std::string_view("\x1f", 1));  // keeps "ab"+"c" apart from "a"+"bc"
  return nonZero(fnv(hash, title));
}

}  // namespace platform::media
