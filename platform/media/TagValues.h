#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

// Readings of tag text shared by the per-format tag mappings. Pure functions, callable
// from any thread; none of them throws except by running out of memory.
namespace platform::media::tagvalues {

// `text` without the ASCII whitespace, NULs and byte-order marks (U+FEFF) around it.
// Taggers leave all three behind, and none of them is ever meant as part of a name.
std::string trimmed(std::string_view text);

// A number with an optional total, as in "3" or "3/12". Zero means "not given".
struct NumberPair {
  std::uint32_t number = 0;
  std::uint32_t total = 0;
};
// Reads leading digits, then optionally "/" and more digits, with spaces allowed around
// the slash; anything else yields zeros for the part it spoils.
NumberPair parseNumberPair(std::string_view text) noexcept;

// The year a date tag gives: its leading four digits ("1999", "1999-05", "1999-05-04",
// "1999-05-04T08:00:00Z"); 0 when the text does not begin with a year from 1 to 9999.
std::uint32_t parseYear(std::string_view text) noexcept;

// 00:00 UTC of the day when the text gives a full day "yyyy-mm-dd", alone or followed
// by a time after "T" or a space; nullopt for a bare year or month, or a day that does
// not exist (1999-02-29).
std::optional<foundation::Date> parseFullDay(std::string_view text) noexcept;

// True for "1", "true" and "yes" (any case) and any other non-zero integer.
bool parseFlag(std::string_view text) noexcept;

// Stars (1 to 5) from an ID3 popularimeter byte, read as the common ranges around
// 1, 64, 128, 196 and 255: 1-31, 32-95, 96-159, 160-223, 224-255. 0 is unrated (nullopt).
std::optional<std::uint32_t> starsFromPopularimeter(unsigned byte) noexcept;

// Stars from an FMPS rating, a number from 0 to 1: the nearest whole star of value x 5,
// where 0 stars means unrated. Values outside 0..1 or not numbers are ignored (nullopt).
std::optional<std::uint32_t> starsFromFmpsRating(std::string_view text) noexcept;

// Stars from a free-form RATING field. Values up to 5 are stars (the nearest whole star),
// values above 5 and up to 100 are percentages (value / 20, to the nearest star); 0 stars,
// values above 100 and text that is not a number read as unrated (nullopt). So "5" means
// five stars, never 5 %: taggers writing percentages use steps of 20.
std::optional<std::uint32_t> starsFromRatingText(std::string_view text) noexcept;

// A play count written as a number ("12" or FMPS's "12.0"); nullopt for zero, negative or
// non-numeric text, since a count of zero has nothing to import.
std::optional<std::uint64_t> playCountFromText(std::string_view text) noexcept;

}  // namespace platform::media::tagvalues
