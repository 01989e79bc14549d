/*
 * Turns one JSON song entry into a SongDescription, checking each field as it reads it and
 * reporting problems through the entry's fail under the entry's label. The path is read first
 * because the format is chosen from its extension, and the format then limits which tags and
 * options are allowed. The helpers for dates, colours and number pairs hold the rules that plain
 * range checks cannot express.
 */
#include "tools/make-library/SongEntryReader.h"

#include <array>
#include <charconv>
#include <string>

#include "tools/make-library/JsonEntry.h"
#include "tools/make-library/LibraryPath.h"

namespace orvane::tools {
namespace {

// Accepts only when every character is consumed; an empty or partly numeric string gives nullopt.
std::optional<int> parseNumber(std::string_view digits) noexcept {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The year of a "YYYY-MM-DD" that names a real day, or nullopt.
std::optional<int> yearOfDay(std::string_view text) noexcept {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Every position other than the two dashes must be a digit, so the parses below cannot fail and
  // may be dereferenced.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  const int year = *parseNumber(text.substr(0, 4));
  const int month = *parseNumber(text.substr(5, 2));
  const int day = *parseNumber(text.substr(8, 2));
  // Gregorian leap years: 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Rejects year 0000 and a month or day of 00.
  if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
  // The bool adds one day to February in leap years: "2024-02-29" passes, while "2023-02-29" and
  // "2023-04-31" do not.
  const int daysInMonth = kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap);
  if (day > daysInMonth) return std::nullopt;
  return year;
}

std::optional<CoverColor> parseColor(std::string_view text) noexcept {
  // Exactly "#" and six hex digits in either case; each pair is read in base 16 into one byte, so
  // "#1A2b3C" gives 26, 43 and 60.
  if (text.size() != 7 || text.front() != '#') return std::nullopt;
  std::array<std::uint8_t, 3> components{};
  for (std::size_t i = 0; i < 3; ++i) {
    const char* first = text.data() + 1 + 2 * i;
    const auto [end, error] = std::from_chars(first, first + 2, components[i], 16);
    if (error != std::errc() || end != first + 2) return std::nullopt;
  }
  return CoverColor{components[0], components[1], components[2]};
}

// With no "format", the extension must name a format; with a "format", the name must be known and
// must match the extension's format, so "a.ogg" described as flac is refused, as is an
// unrecognised extension with any format.
AudioFormat readFormat(const JsonEntry& entry, std::string_view path) {
  const auto extension = extensionOfRelativePath(path);
  const auto fromExtension = audioFormatForExtension(extension);
  const auto name = entry.string("format");
  if (!name) {
    if (!fromExtension) {
      entry.fail("cannot tell the format from the extension \"" + std::string(extension) +
                 "\"; give \"format\" and a matching extension");
    }
    return *fromExtension;
  }
  const auto named = audioFormatNamed(*name);
  if (!named) {
    entry.fail("unknown format \"" + *name + "\" (mp3, flac, ogg, opus, m4a, m4b, wav or wavpack)");
  }
  if (fromExtension != named) {
    entry.fail("the extension \"" + std::string(extension) + "\" does not fit the format \"" +
               *name + "\" (describe a mislabelled file as a damaged file of kind wrongExtension)");
  }
  return *named;
}

// A bare string is only the colour; an object gives the colour and may place the cover as a folder
// image named by "file".
std::optional<CoverDescription> readCover(const JsonEntry& song) {
  const auto* value = song.find("cover");
  if (value == nullptr) return std::nullopt;
  CoverDescription cover;
  std::string colorText;
  if (value->is_string()) {
    colorText = value->get<std::string>();
  } else {
    const JsonEntry entry(*value, song.label() + " cover");
    entry.rejectUnknownKeys({"color", "file"});
    colorText = entry.requiredString("color");
    if (const auto file = entry.string("file")) {
      if (!isFolderCoverFileName(*file)) {
        entry.fail("\"file\" must be cover.png, folder.png or front.png");
      }
      cover.placement = CoverDescription::Placement::FolderFile;
      cover.fileName = *file;
    }
  }
  const auto color = parseColor(colorText);
  // A bad colour is reported against the song, whichever form the cover took.
  if (!color) song.fail("the cover colour must be written \"#rrggbb\", not \"" + colorText + "\"");
  cover.color = *color;
  return cover;
}

// A number and its total: the total needs the number and may not be below it.
void readNumberPair(const JsonEntry& entry, std::string_view numberKey, std::string_view countKey,
                    std::optional<int>& number, std::optional<int>& count) {
  // Both values must lie in 1 to 9999 when present; trackNumber 12 with trackCount 10 fails the
  // second check.
  const auto readNumber = entry.integer(numberKey, 1, 9999);
  const auto readCount = entry.integer(countKey, 1, 9999);
  if (readCount && !readNumber) {
    entry.fail("\"" + std::string(countKey) + "\" needs \"" + std::string(numberKey) + "\"");
  }
  if (readCount && *readCount < *readNumber) {
    entry.fail("\"" + std::string(countKey) + "\" is smaller than \"" + std::string(numberKey) +
               "\"");
  }
  // Only present values are stored, so an absent key leaves the target optional as it was.
  if (readNumber) number = static_cast<int>(*readNumber);
  if (readCount) count = static_cast<int>(*readCount);
}

void readTags(const JsonEntry& entry, AudioFormat format, SongTagValues& tags) {
  const std::array<std::pair<std::string_view, std::string*>, 14> texts = {{
      {"title", &tags.title},
      {"sortTitle", &tags.sortTitle},
      {"artist", &tags.artist},
      {"sortArtist", &tags.sortArtist},
      {"album", &tags.album},
      {"sortAlbum", &tags.sortAlbum},
      {"albumArtist", &tags.albumArtist},
      {"sortAlbumArtist", &tags.sortAlbumArtist},
      {"composer", &tags.composer},
      {"sortComposer", &tags.sortComposer},
      {"genre", &tags.genre},
      {"grouping", &tags.grouping},
      {"comments", &tags.comments},
      {"lyrics", &tags.lyrics},
  }};
  // A missing text key becomes the empty string.
  for (const auto& [key, field] : texts) {
    *field = entry.string(key).value_or("");
  }

  if (const auto year = entry.integer("year", 1, 9999)) tags.year = static_cast<int>(*year);
  // A release date sets the year from its first four digits, and a separate "year" must match it,
  // so 1999 with "2001-05-04" fails.
  if (const auto date = entry.string("releaseDate")) {
    const auto year = yearOfDay(*date);
    if (!year) entry.fail("\"releaseDate\" must be a real day written YYYY-MM-DD");
    if (tags.year && *tags.year != *year) entry.fail("\"year\" and \"releaseDate\" disagree");
    tags.releaseDate = *date;
    tags.year = *year;
  }
  readNumberPair(entry, "trackNumber", "trackCount", tags.trackNumber, tags.trackCount);
  readNumberPair(entry, "discNumber", "discCount", tags.discNumber, tags.discCount);
  tags.compilation = entry.boolean("compilation").value_or(false);
  tags.explicitContent = entry.boolean("explicit").value_or(false);
  tags.podcast = entry.boolean("podcast").value_or(false);
  // This check needs the format, which is why readFormat runs before readTags.
  if (tags.podcast && format != AudioFormat::Mp3 && format != AudioFormat::Wav &&
      format != AudioFormat::Mp4) {
    entry.fail("only MP3, WAV and MPEG-4 files can be marked as podcasts");
  }
  if (const auto rating = entry.integer("rating", 0, 5)) tags.rating = static_cast<int>(*rating);
  // The range matches std::uint32_t, so the cast below keeps the value.
  if (const auto count = entry.integer("playCount", 0, 0xffffffff)) {
    tags.playCount = static_cast<std::uint32_t>(*count);
  }
}

}  // namespace

// The comparison is exact and case-sensitive: "Cover.png" is not accepted.
bool isFolderCoverFileName(std::string_view name) noexcept {
  return name == "cover.png" || name == "folder.png" || name == "front.png";
}

SongDescription readSongEntry(const nlohmann::json& value, std::size_t index) {
  // Problems are labelled by list position, for example "songs[3]".
  JsonEntry entry(value, "songs[" + std::to_string(index) + "]");
  SongDescription song;
  song.path = entry.requiredString("path");
  entry.setPath(song.path);
  if (const auto problem = relativePathProblem(song.path)) entry.fail(*problem);
  // Any other key is refused, so a misspelt key such as "artst" is reported instead of ignored.
  entry.rejectUnknownKeys(
      {"path",        "format",     "title",       "sortTitle",       "artist",      "sortArtist",
       "album",       "sortAlbum",  "albumArtist", "sortAlbumArtist", "composer",    "sortComposer",
       "genre",       "grouping",   "comments",    "lyrics",          "year",        "releaseDate",
       "trackNumber", "trackCount", "discNumber",  "discCount",       "compilation", "explicit",
       "podcast",     "rating",     "playCount",   "cover",           "duration"});
  song.format = readFormat(entry, song.path);
  readTags(entry, song.format, song.tags);
  song.cover = readCover(entry);
  // A duration from 0 to 3600 is read for every format, then refused for anything but WAV.
  song.durationSeconds = entry.number("duration", 0, 3600);
  if (song.durationSeconds && song.format != AudioFormat::Wav) {
    entry.fail("\"duration\" is only for WAV songs; other formats last as long as their template");
  }
  return song;
}

}  // namespace orvane::tools
