/*
 * Makes up names, titles, genres and lyric lines for generated libraries by drawing from fixed
 * word lists through one shared random source. Most methods first draw a number from 0 to 99 whose
 * band chooses the kind of result, then pick words. Every result depends on the order of draws, so
 * adding, removing or reordering a call changes every later name for a given seed.
 */
#include "tools/make-library/NameMaker.h"

#include <array>

namespace orvane::tools {
namespace {

constexpr std::array<std::string_view, 24> kAdjectives = {
    "Silver", "Quiet",  "Northern", "Electric", "Paper",  "Hollow",   "Golden",  "Midnight",
    "Velvet", "Broken", "Distant",  "Crimson",  "Gentle", "Restless", "Frozen",  "Wild",
    "Hidden", "Bright", "Lonely",   "Endless",  "Amber",  "Static",   "Falling", "Open"};
constexpr std::array<std::string_view, 24> kNouns = {
    "River",  "Lights",  "Garden",  "Machine", "Harbour", "Echoes",  "Summer", "Window",
    "Mirror", "Horizon", "Signal",  "Forest",  "Station", "Letters", "Tide",   "Engine",
    "Valley", "Shadows", "Orchard", "Skyline", "Lantern", "Islands", "Motel",  "Compass"};
constexpr std::array<std::string_view, 16> kFirstNames = {
    "Ada",  "Bruno", "Clara", "Dmitri", "Elena", "Felix", "Greta", "Hugo",
    "Iris", "Jonas", "Kaia",  "Luca",   "Mira",  "Nils",  "Olive", "Pablo"};
constexpr std::array<std::string_view, 16> kLastNames = {
    "Abernathy", "Bellweather", "Castellano", "Dunmore", "Eastwood", "Fairbanks",
    "Grisham",   "Holloway",    "Ingram",     "Jessup",  "Kowalski", "Lindqvist",
    "Moreau",    "Novak",       "Okafor",     "Petrakis"};
constexpr std::array<std::string_view, 12> kGenres = {
    "Rock", "Pop",   "Jazz",       "Electronic", "Hip-Hop", "Folk",
    "Soul", "Metal", "Soundtrack", "Ambient",    "Country", "Indie"};

// Names outside the Latin script, with the sort names that taggers give them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kNonLatinArtists = {{
    {"Белые Ночи", "Belye Nochi"},
    {"Полярная Звезда", "Polyarnaya Zvezda"},
    {"Андрей Соколов", "Sokolov, Andrey"},
    {"青い時計", "あおいとけい"},
    {"星野ゆき", "ほしのゆき"},
    {"夜行列車", "やこうれっしゃ"},
    {"Αστέρια της Νύχτας", "Asteria tis Nychtas"},
    {"Ελένη Παππά", "Pappa, Eleni"},
}};
constexpr std::array<std::string_view, 9> kNonLatinTitles = {
    "Зимний сад", "Песня о море", "Тишина", "夏の終わり", "雨の街",
    "さくら色",   "Θάλασσα",      "Το φως", "Καλοκαίρι"};
// Titles that begin with punctuation or digits, for the "#" section and trimmed sort keys.
constexpr std::array<std::string_view, 10> kOddTitles = {"(Untitled)",       "...And Then the Rain",
                                                         "'Til the Morning", "\"Quoted\" Love Song",
                                                         "¿Dónde Estás?",    "#Nofilter",
                                                         "7 Bridges",        "99 Paper Boats",
                                                         "1979 Reprise",     "2 A.M. Drive"};
constexpr std::array<std::string_view, 8> kLyricLines = {
    "we drove until the lights went out", "the river knows my name",
    "hold the line, hold the line",       "every window has a story",
    "I kept your letters in a paper box", "the engine hums a quiet song",
    "come back when the summer's over",   "all the shadows fall the same way"};

// Upper-cases only an ASCII lower-case first letter; a line beginning with "I" or with any other
// byte comes back unchanged.
std::string capitalised(std::string_view line) {
  std::string text(line);
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() -= 'a' - 'A';
  return text;
}

}  // namespace

// uniformBelow(100) gives 0 to 99, so chance(30) is true for the 30 values 0 to 29.
bool NameMaker::chance(int percent) {
  return random_.uniformBelow(100) < static_cast<std::uint64_t>(percent);
}

// Both ends are included, so between(4, 8) draws among five values; low must not exceed high.
int NameMaker::between(int low, int high) {
  return low + static_cast<int>(random_.uniformBelow(static_cast<std::uint64_t>(high - low + 1)));
}

// Two draws: one chooses the list, the other picks from it.
std::string_view NameMaker::word() {
  return chance(50) ? pick(kAdjectives) : pick(kNouns);
}

SortableName NameMaker::artist() {
  // One random call per statement: the order of operands within an expression is unspecified,
  // and the same seed must give the same names with every compiler.
  const int kind = between(0, 99);
  // Bands of kind: 0–7 a non-Latin name with its sort name, 8–29 a "The" band sorting without the
  // article, 30–49 two nouns such as "River Lights", 50–99 a first and last name; the last two
  // kinds have no sort name.
  if (kind < 8) {
    const auto& [name, sort] = pick(kNonLatinArtists);
    return {std::string(name), std::string(sort)};
  }
  if (kind < 30) {
    std::string band(pick(kAdjectives));
    band += ' ';
    band += pick(kNouns);
    return {"The " + band, band};
  }
  // Split into two statements for the reason given above.
  std::string first(kind < 50 ? pick(kNouns) : pick(kFirstNames));
  const auto last = kind < 50 ? pick(kNouns) : pick(kLastNames);
  return {first + " " + std::string(last), ""};
}

std::vector<SortableName> NameMaker::showcaseArtists() {
  std::vector<SortableName> artists;
  std::string band(pick(kAdjectives));
  band += ' ';
  band += pick(kNouns);
  artists.push_back({"The " + band, band});
  // kNonLatinArtists holds three Cyrillic, three Japanese and two Greek names, in that order.
  for (const auto& [first, count] : {std::pair{0, 3}, std::pair{3, 3}, std::pair{6, 2}}) {
    // between(0, 2), between(3, 5) and between(6, 7) pick one name from each script's run.
    const auto& [name, sort] =
        kNonLatinArtists[static_cast<std::size_t>(between(first, first + count - 1))];
    artists.push_back({std::string(name), std::string(sort)});
  }
  return artists;
}

SortableName NameMaker::composer() {
  const auto first = pick(kFirstNames);
  const auto last = pick(kLastNames);
  return {std::string(first) + " " + std::string(last),
          std::string(last) + ", " + std::string(first)};
}

std::string NameMaker::albumTitle() {
  // Bands: 0–5 a non-Latin title, 6–29 a single noun, 30–44 "The" plus adjective and noun, 45–99
  // adjective and noun alone; no sort form is returned.
  const int kind = between(0, 99);
  if (kind < 6) return std::string(pick(kNonLatinTitles));
  if (kind < 30) return std::string(pick(kNouns));
  std::string title = kind < 45 ? "The " : "";
  title += pick(kAdjectives);
  title += ' ';
  title += pick(kNouns);
  return title;
}

SortableName NameMaker::songTitle() {
  // Bands: 0–5 non-Latin and 6–13 odd titles, 24–39 a lone noun, 14–23 a word pair with an
  // article, and 40–99 the word pair alone.
  const int kind = between(0, 99);
  if (kind < 6) return {std::string(pick(kNonLatinTitles)), ""};
  if (kind < 14) return {std::string(pick(kOddTitles)), ""};
  if (kind < 40 && kind >= 24) return {std::string(pick(kNouns)), ""};
  std::string rest(word());
  rest += ' ';
  rest += pick(kNouns);
  if (kind >= 24) return {rest, ""};
  // Only an upper-case first vowel is tested, which suits every list word: when the draw gives no
  // "The", "Electric Garden" becomes "An Electric Garden", sorting as "Electric Garden".
  const bool vowel = rest.find_first_of("AEIOU") == 0;
  const std::string article = chance(50) ? "The " : vowel ? "An " : "A ";
  return {article + rest, rest};
}

std::string NameMaker::genre() {
  return std::string(pick(kGenres));
}

std::string NameMaker::lyrics() {
  std::string text;
  // Four to eight lines, each drawn on its own so a line may repeat; there is no newline after the
  // last.
  const int lines = between(4, 8);
  for (int i = 0; i < lines; ++i) {
    if (i > 0) text += '\n';
    text += capitalised(pick(kLyricLines));
  }
  return text;
}

}  // namespace orvane::tools
