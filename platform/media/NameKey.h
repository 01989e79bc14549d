#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::media {

// Case-folded form of a name with surrounding whitespace removed: the identity of an
// album, artist, composer or genre name.
std::string foldedName(std::string_view name);

// A stable 64-bit hash (FNV-1a) of the folded name, the same in every run and on every
// machine; 0 for a name that is empty or only whitespace, never 0 otherwise.
std::uint64_t nameHash(std::string_view name);

// An album's ID: its album artist (else, unless it is a compilation, its artist) plus its
// title; 0 when the album has no title.
std::uint64_t albumHash(std::string_view albumArtist, std::string_view artist,
                        std::string_view album, bool compilation);

}  // namespace platform::media
