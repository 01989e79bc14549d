/*
 * Turns raw tag text into values: trimmed strings, "n/total" pairs, years, calendar days as 00:00
 * UTC, flags, star ratings and play counts. Most readers first strip whitespace, NULs and
 * byte-order marks with trimmedView. The numeric readers go through parseNumber, which accepts
 * only a finite number that fills the whole trimmed text. The date readers check fixed digit
 * positions with fixedDigits and turn a checked day into a day count with daysFromCivil.
 */
#include "platform/media/TagValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::media::tagvalues {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isTrimmedByte(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '\0';
}

bool isDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// Leading decimal digits of `text`, advancing it past them; nullopt when there are none
// or they overflow.
std::optional<std::uint32_t> takeDigits(std::string_view& text) noexcept {
  std::uint32_t value = 0;
  // Unsigned parsing accepts no sign, so "-3" fails; on failure or overflow `text` is left where
  // it was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

std::string_view skipSpaces(std::string_view text) noexcept {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  return text;
}

std::string_view trimmedView(std::string_view text) noexcept {
  for (;;) {
    // One strip per pass, repeated until nothing matches, so mixed runs such as a space, a
    // byte-order mark and another space are all removed from either end.
    if (!text.empty() && isTrimmedByte(text.front())) {
      text.remove_prefix(1);
    } else if (text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
    } else if (!text.empty() && isTrimmedByte(text.back())) {
      text.remove_suffix(1);
    } else if (text.ends_with(kByteOrderMark)) {
      text.remove_suffix(kByteOrderMark.size());
    } else {
      return text;
    }
  }
}

std::optional<double> parseNumber(std::string_view text) noexcept {
  const std::string_view clean = trimmedView(text);
  double value = 0;
  const char* begin = clean.data();
  const char* end = begin + clean.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The whole trimmed text must be consumed and the value finite: "0.8" passes, "0.8 stars", "inf"
  // and "nan" do not.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Whole stars from a value on a 0..5 scale; 0 stars is unrated.
std::optional<std::uint32_t> nearestStars(double stars) noexcept {
  // std::lround rounds halves away from zero, so 2.5 becomes 3 and 0.4 becomes 0, which is
  // unrated.
  const long rounded = std::lround(std::clamp(stars, 0.0, 5.0));
  if (rounded <= 0) return std::nullopt;
  return static_cast<std::uint32_t>(rounded);
}

bool isLeapYear(int year) noexcept {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) noexcept {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(int year, int month, int day) noexcept {
  // Counting years from 1 March puts a leap day at the end of its year; eras are 400-year cycles
  // of 146097 days. Trace for 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
  // 135080, and 4 × 146097 + 135080 − 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// Exactly `count` digits at `position`, or -1.
int fixedDigits(std::string_view text, std::size_t position, std::size_t count) noexcept {
  // A text shorter than position + count, or any non-digit in the span such as "19a9", gives -1.
  if (position + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = position; i < position + count; ++i) {
    if (!isDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string trimmed(std::string_view text) {
  return std::string(trimmedView(text));
}

NumberPair parseNumberPair(std::string_view text) noexcept {
  NumberPair pair;
  text = skipSpaces(text);
  // On overflow takeDigits leaves the digits in place, so the slash test below fails too:
  // "99999999999/2" gives 0 and 0, "/12" gives 0 and 12, and " 3 / 12" gives 3 and 12.
  if (const auto number = takeDigits(text)) pair.number = *number;
  text = skipSpaces(text);
  if (text.starts_with('/')) {
    text = skipSpaces(text.substr(1));
    if (const auto total = takeDigits(text)) pair.total = *total;
  }
  return pair;
}

std::uint32_t parseYear(std::string_view text) noexcept {
  const std::string_view clean = trimmedView(text);
  const int year = fixedDigits(clean, 0, 4);
  if (year <= 0) return 0;
  if (clean.size() > 4 && isDigit(clean[4])) return 0;  // a number, not a year
  return static_cast<std::uint32_t>(year);
}

std::optional<foundation::Date> parseFullDay(std::string_view text) noexcept {
  const std::string_view clean = trimmedView(text);
  // Separator positions are checked before any digit, so "1999-5-4" is rejected; after the day
  // only "T" or a space may follow.
  if (clean.size() < 10 || clean[4] != '-' || clean[7] != '-') return std::nullopt;
  if (clean.size() > 10 && clean[10] != 'T' && clean[10] != ' ') return std::nullopt;
  const int year = fixedDigits(clean, 0, 4);
  const int month = fixedDigits(clean, 5, 2);
  const int day = fixedDigits(clean, 8, 2);
  // The month range is tested before daysInMonth, whose table index needs 1 to 12; 2000-02-29
  // passes and 1900-02-29 does not.
  if (year <= 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
    return std::nullopt;
  }
  const double unixSeconds = static_cast<double>(daysFromCivil(year, month, day)) * 86400.0;
  return foundation::Date::fromUnixSeconds(unixSeconds);
}

bool parseFlag(std::string_view text) noexcept {
  const std::string_view clean = trimmedView(text);
  const auto equalsIgnoringCase = [clean](std::string_view word) {
    return std::equal(clean.begin(), clean.end(), word.begin(), word.end(), [](char a, char b) {
      // Only `clean` is lower-cased, so the words must be written in lower case; "TRUE" and "Yes"
      // both match.
      return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
  };
  if (equalsIgnoringCase("true") || equalsIgnoringCase("yes")) return true;
  long long value = 0;
  const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // A signed integer parse covering the whole text: "2" and "-1" are true, while "0", "" and "1.0"
  // are false.
  return error == std::errc() && end == clean.data() + clean.size() && value != 0;
}

std::optional<std::uint32_t> starsFromPopularimeter(unsigned byte) noexcept {
  if (byte == 0) return std::nullopt;
  if (byte < 32) return 1;
  if (byte < 96) return 2;
  if (byte < 160) return 3;
  if (byte < 224) return 4;
  return 5;
}

std::optional<std::uint32_t> starsFromFmpsRating(std::string_view text) noexcept {
  const auto value = parseNumber(text);
  if (!value || *value < 0.0 || *value > 1.0) return std::nullopt;
  // Example: 0.5 gives 2.5, rounded to 3 stars; 0.0 gives no stars and so nullopt.
  return nearestStars(*value * 5.0);
}

std::optional<std::uint32_t> starsFromRatingText(std::string_view text) noexcept {
  const auto value = parseNumber(text);
  if (!value || *value < 0.0 || *value > 100.0) return std::nullopt;
  // Example: "60" is a percentage, 60 / 20 = 3 stars; "0.5" rounds half away from zero to 1 star.
  return nearestStars(*value <= 5.0 ? *value : *value / 20.0);
}

std::optional<std::uint64_t> playCountFromText(std::string_view text) noexcept {
  const auto value = parseNumber(text);
  // Beyond 2^53 a double no longer holds whole numbers: not a real count either way.
  if (!value || *value < 1.0 || *value > 9007199254740992.0) return std::nullopt;
  // The cast truncates, so "1.9" counts as 1; "0.5" was already rejected as below one.
  return static_cast<std::uint64_t>(*value);
}

}  // namespace platform::media::tagvalues
