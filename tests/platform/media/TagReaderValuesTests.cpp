/*
 * Checks the tag-value parsers and the tag reader's media-type and extension rules, with one
 * table-driven test per function. Each table pairs a raw tag string or number with the value the
 * parser must return. SCOPED_TRACE or a streamed message names the failing input. The cases pin
 * down the edges: text that must be trimmed, partial dates, out-of-range numbers, and strings that
 * only start like a valid value.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/media/TagReader.h"
#include "platform/media/TagValues.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using namespace tagvalues;
using tagtest::utcDay;

TEST(TagValues, TrimsWhitespaceNulsAndByteOrderMarks) {
  EXPECT_EQ(trimmed("  Title\t"), "Title");
  // Building the std::string with an explicit length of 7 keeps the two trailing NUL bytes, which
  // construction from a plain literal would cut off at the first NUL.
  EXPECT_EQ(trimmed(std::string("Title\0\0", 7)), "Title");
  // The UTF-8 byte order mark is stripped at both ends, even when it sits after the trailing
  // space.
  EXPECT_EQ(trimmed("\xEF\xBB\xBF"
                    "Title \xEF\xBB\xBF"),
            "Title");
  // Only the ends are trimmed; inner runs of spaces stay.
  EXPECT_EQ(trimmed("a  b"), "a  b");
  EXPECT_EQ(trimmed(std::string(" \0\t", 3)), "");
}

TEST(TagValues, NumberPairs) {
  // A number with no "/" gives a total of 0, and an empty number before "/" gives 0. A value past
  // the 32-bit range, a sign or a word gives 0 for both. "4 of 9" keeps only the leading 4, since
  // the rest is not a "/total".
  struct Case {
    std::string text;
    std::uint32_t number, total;
  } cases[] = {
      {"3", 3, 0}, {"3/12", 3, 12}, {" 03 / 12 ", 3, 12},  {"/12", 0, 12},   {"x", 0, 0},
      {"", 0, 0},  {"-3", 0, 0},    {"99999999999", 0, 0}, {"4 of 9", 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const NumberPair pair = parseNumberPair(c.text);
    EXPECT_EQ(pair.number, c.number);
    EXPECT_EQ(pair.total, c.total);
  }
}

TEST(TagValues, YearsAndFullDays) {
  // A year is read only from a leading field of exactly four digits that is above zero, so
  // "19990", "99", "0000" and "May 1999" give 0. A day needs a valid year, month and day followed
  // by nothing or a time part, so "1999-05-04x" still yields the year 1999 but no day.
  struct Case {
    std::string text;
    std::uint32_t year;
    std::optional<foundation::Date> day;
  } cases[] = {
      {"1999", 1999, std::nullopt},
      {"1999-05", 1999, std::nullopt},
      {"1999-05-04", 1999, utcDay(1999, 5, 4)},
      {" 1999-05-04T08:30:00Z ", 1999, utcDay(1999, 5, 4)},
      {"1999-05-04 08:30", 1999, utcDay(1999, 5, 4)},
      {"2000-02-29", 2000, utcDay(2000, 2, 29)},  // a leap day
      {"1999-02-29", 1999, std::nullopt},         // no such day
      {"1900-02-29", 1900, std::nullopt},         // not a leap year
      {"1999-13-01", 1999, std::nullopt},
      {"1999-05-04x", 1999, std::nullopt},
      {"1969-12-31", 1969, utcDay(1969, 12, 31)},  // before the Unix epoch
      {"0000", 0, std::nullopt},
      {"19990", 0, std::nullopt},
      {"99", 0, std::nullopt},
      {"May 1999", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseYear(c.text), c.year);
    EXPECT_EQ(parseFullDay(c.text), c.day);
  }
  // Midnight UTC: 1999-05-04 is 10,715 days after 1970-01-01.
  EXPECT_EQ(parseFullDay("1999-05-04")->timeIntervalSince1970(), 10715.0 * 86400.0);
}

TEST(TagValues, Flags) {
  // Any nonzero integer, and "true" or "yes" in any case, counts as set; trailing text such as
  // "1x" does not.
  for (const char* text : {"1", "true", "TRUE", "Yes", " 1 ", "2"}) {
    EXPECT_TRUE(parseFlag(text)) << text;
  }
  for (const char* text : {"0", "", "false", "no", "maybe", "1x"}) {
    EXPECT_FALSE(parseFlag(text)) << text;
  }
}

TEST(TagValues, PopularimeterBytesMapToStars) {
  // The table walks each star boundary: 0 means unrated, 1–31 is one star, 32–95 two, 96–159
  // three, 160–223 four and 224–255 five.
  struct Case {
    unsigned byte;
    std::optional<std::uint32_t> stars;
  } cases[] = {{0, std::nullopt}, {1, 1},   {31, 1},  {32, 2},  {64, 2},  {95, 2},  {96, 3},
               {128, 3},          {159, 3}, {160, 4}, {196, 4}, {223, 4}, {224, 5}, {255, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(starsFromPopularimeter(c.byte), c.stars) << c.byte;
  }
}

TEST(TagValues, FmpsAndFreeFormRatings) {
  // FMPS values are fractions of five stars. 0.5 × 5 = 2.5 rounds up to 3, while 0.05 × 5 = 0.25
  // rounds to 0 and so reads as unrated; values above 1 are not FMPS. Free-form text up to 5 reads
  // as stars, with 2.5 rounding to 3 and 0.5 to 1. 60 giving 3 and 100 giving 5 fit a scale of 20
  // per star; 101, negatives, words and "nan" give nothing.
  struct Case {
    std::string text;
    std::optional<std::uint32_t> fmps, rating;
  } cases[] = {
      {"0", std::nullopt, std::nullopt},
      {"0.05", std::nullopt, std::nullopt},  // a tenth of a star: unrated
      {"0.2", 1, std::nullopt},
      {"0.5", 3, 1},  // FMPS: 2.5 stars round up
      {"1", 5, 1},
      {"1.0", 5, 1},
      {"3", std::nullopt, 3},
      {"5", std::nullopt, 5},
      {"2.5", std::nullopt, 3},
      {"60", std::nullopt, 3},
      {"100", std::nullopt, 5},
      {"101", std::nullopt, std::nullopt},
      {"-1", std::nullopt, std::nullopt},
      {"good", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(starsFromFmpsRating(c.text), c.fmps);
    EXPECT_EQ(starsFromRatingText(c.text), c.rating);
  }
}

TEST(TagValues, PlayCounts) {
  // A whole-valued decimal is accepted. Zero, negatives, words and a value too large for a count
  // give no play count.
  EXPECT_EQ(playCountFromText("12"), 12U);
  EXPECT_EQ(playCountFromText("12.0"), 12U);
  EXPECT_EQ(playCountFromText(" 7 "), 7U);
  EXPECT_EQ(playCountFromText("0"), std::nullopt);
  EXPECT_EQ(playCountFromText("-4"), std::nullopt);
  EXPECT_EQ(playCountFromText("lots"), std::nullopt);
  EXPECT_EQ(playCountFromText("1e300"), std::nullopt);
}

TEST(TagReader, MediaTypes) {
  // A .m4b extension, matched in any case, wins over the podcast flag. An audiobook genre, trimmed
  // and matched in any case and singular or plural, also wins. Otherwise the podcast flag gives
  // Podcast. Only the last extension counts, and a name that starts with a dot has no extension.
  struct Case {
    std::string path;
    std::string genre;
    bool podcast;
    MediaType expected;
  } cases[] = {
      {"/m/a.mp3", "Rock", false, MediaType::Music},
      {"/m/a.m4b", "", false, MediaType::AudioBook},
      {"/m/a.M4B", "", true, MediaType::AudioBook},
      {"/m/a.m4a", "audiobook", false, MediaType::AudioBook},
      {"/m/a.mp3", " Audiobooks ", true, MediaType::AudioBook},
      {"/m/a.mp3", "Audio", true, MediaType::Podcast},
      {"/m/a.m4b.mp3", "", false, MediaType::Music},
      {"/m/.m4b", "", false, MediaType::Music},  // a hidden file, no extension
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.genre);
    SongTags tags;
    tags.genre = c.genre;
    tags.podcast = c.podcast;
    EXPECT_EQ(mediaTypeFor(c.path, tags), c.expected);
  }
}

TEST(TagReader, KnowsTheExtensionsItReads) {
  for (const char* name : {"a.mp3", "a.M4A", "a.m4b", "a.flac", "a.ogg", "a.oga", "a.opus", "a.wav",
                           "a.aiff", "a.aif", "a.wv", "a.ape"}) {
    EXPECT_TRUE(TagReader::readsExtension(name)) << name;
  }
  // A bare name, a trailing dot and an extension that merely starts with a known one are all
  // refused; known extensions match in any case, as "a.M4A" shows.
  for (const char* name : {"a.txt", "a.jpg", "a.m3u", "mp3", "a.", ".mp3x"}) {
    EXPECT_FALSE(TagReader::readsExtension(name)) << name;
  }
}

}  // namespace
}  // namespace platform::media
