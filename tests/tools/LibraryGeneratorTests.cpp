/*
 * Runs generateLibrary into a sink that only stores what it is handed, then checks the library it
 * produced. The song count must be exact and the output identical for a repeated seed. Paths must
 * be valid, unique across songs, playlists and damaged files, and match their formats. A 120-song
 * library must already show every tag case listed below, each album folder gets one distinct cover
 * colour, and playlists hold exactly one missing and one stream entry. WAV length and per-song
 * melodies are checked last.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/make-library/LibraryGenerator.h"
#include "tools/make-library/LibraryPath.h"

namespace orvane::tools {
namespace {

// songs and melodies grow together, so melodies[i] belongs to songs[i].
struct CollectedLibrary final : LibrarySink {
  std::vector<SongDescription> songs;
  std::vector<std::uint64_t> melodies;
  std::vector<PlaylistDescription> playlists;
  std::vector<DamagedFileDescription> damaged;

  void addSong(const SongDescription& song, std::uint64_t melody) override {
    songs.push_back(song);
    melodies.push_back(melody);
  }
  void addPlaylist(const PlaylistDescription& playlist) override { playlists.push_back(playlist); }
  void addDamagedFile(const DamagedFileDescription& file) override { damaged.push_back(file); }
};

// The options are passed in the order song count, seed, WAV length.
CollectedLibrary generated(std::size_t songs, std::uint64_t seed,
                           std::optional<double> wavSeconds = std::nullopt) {
  CollectedLibrary library;
  generateLibrary({songs, seed, wavSeconds}, library);
  return library;
}

// One line per song with everything that identifies it, to compare whole libraries.
std::vector<std::string> fingerprint(const CollectedLibrary& library) {
  std::vector<std::string> lines;
  for (const auto& song : library.songs) {
    const auto& t = song.tags;
    // A missing rating is written as -1, so "no rating" still yields a line that can be compared.
    lines.push_back(song.path + "|" + t.title + "|" + t.artist + "|" + t.albumArtist + "|" +
                    t.album + "|" + t.releaseDate.value_or("") + "|" +
                    std::to_string(t.rating.value_or(-1)) + "|" + t.lyrics);
  }
  return lines;
}

// True when any byte falls in the inclusive range. The cast keeps bytes of 0x80 and up from
// turning negative where char is signed.
bool hasScript(const std::string& text, unsigned char lowLead, unsigned char highLead) {
  return std::any_of(text.begin(), text.end(), [&](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= lowLead && byte <= highLead;
  });
}

// The playlist's entry as a path relative to the library, or "" for an entry outside it.
std::string resolvedEntry(const std::string& playlistPath, std::string location) {
  // Each leading "../" climbs one folder, and climbing above the library gives "". With
  // P/list.m3u8 in folder P and P's parent empty, "../A/One.FLAC" resolves to "A/One.FLAC".
  // "../../x" would instead hit the empty folder and return "".
  std::string folder(parentOfRelativePath(playlistPath));
  // Only a leading "../" is handled; "./" or a "../" further in stays in the location as written.
  while (location.starts_with("../")) {
    if (folder.empty()) return "";
    folder = std::string(parentOfRelativePath(folder));
    location = location.substr(3);
  }
  return folder.empty() ? location : folder + "/" + location;
}

TEST(LibraryGenerator, MakesExactlyTheAskedSongsTheSameForTheSameSeed) {
  // Zero songs is included, so an empty request must give an empty library.
  for (const std::size_t count : {0U, 1U, 37U, 250U}) {
    const auto library = generated(count, 7);
    EXPECT_EQ(library.songs.size(), count);
    EXPECT_EQ(fingerprint(library), fingerprint(generated(count, 7))) << count;
  }
  // Different seeds must give different libraries, not only the same seed the same one.
  EXPECT_NE(fingerprint(generated(50, 1)), fingerprint(generated(50, 2)));
}

TEST(LibraryGenerator, PathsAreSafeUniqueAndMatchTheirFormat) {
  const auto library = generated(400, 3);
  std::set<std::string> paths;
  for (const auto& song : library.songs) {
    EXPECT_FALSE(relativePathProblem(song.path).has_value()) << song.path;
    // One set gathers every path, so playlists and damaged files below may not reuse a song's path
    // or each other's.
    EXPECT_TRUE(paths.insert(song.path).second) << song.path;
    EXPECT_EQ(audioFormatForExtension(extensionOfRelativePath(song.path)), song.format)
        << song.path;
    // Number-against-count is checked only where a count exists.
    if (song.tags.trackCount) {
      EXPECT_LE(song.tags.trackNumber, song.tags.trackCount);
    }
    if (song.tags.discCount) {
      EXPECT_LE(song.tags.discNumber, song.tags.discCount);
    }
  }
  for (const auto& playlist : library.playlists) {
    EXPECT_TRUE(paths.insert(playlist.path).second) << playlist.path;
  }
  for (const auto& damaged : library.damaged) {
    EXPECT_TRUE(paths.insert(damaged.path).second) << damaged.path;
  }
}

TEST(LibraryGenerator, SmallLibrariesAlreadyHoldEveryCaseThatTestsNeed) {
  for (const std::uint64_t seed : {1U, 2U, 3U}) {
    SCOPED_TRACE(seed);
    const auto library = generated(120, seed);
    std::set<AudioFormat> formats;
    std::set<CoverDescription::Placement> placements;
    std::map<std::string, bool> seen;
    // seen[what] creates a false entry on first use, so a case that never shows still lands in the
    // map and fails the loop below.
    const auto see = [&seen](const char* what, bool present) {
      seen[what] = seen[what] || present;
    };
    for (const auto& song : library.songs) {
      const auto& t = song.tags;
      formats.insert(song.format);
      if (t.compilation) {
        EXPECT_EQ(t.albumArtist, "Various Artists");
        EXPECT_NE(t.artist, "Various Artists");
      }
      if (t.albumArtist.starts_with("The ")) {
        EXPECT_EQ(t.sortAlbumArtist, t.albumArtist.substr(4));
      }
      if (song.path.ends_with(".m4b")) {
        EXPECT_EQ(t.genre, "Audiobook");
      }
      if (song.cover) placements.insert(song.cover->placement);
      // The first byte of the title, or 0 for an empty one. It is unsigned because ispunct and
      // isdigit need a non-negative value.
      const unsigned char first = t.title.empty() ? 0 : static_cast<unsigned char>(t.title[0]);
      const std::string names = t.title + t.artist + t.album;

      see("compilation", t.compilation);
      see("artist other than the album artist",
          !t.compilation && !t.podcast && t.artist != t.albumArtist);
      see("several discs", t.discCount.value_or(0) > 1);
      see("\"The …\" album artist", t.albumArtist.starts_with("The "));
      see("title beginning with punctuation or a digit",
          std::ispunct(first) || std::isdigit(first));
      see("sort title", !t.sortTitle.empty());
      see("composer with sort name", !t.composer.empty() && !t.sortComposer.empty());
      see("grouping", !t.grouping.empty());
      see("lyrics of several lines", t.lyrics.find('\n') != std::string::npos);
      see("explicit", t.explicitContent);
      see("release day", t.releaseDate.has_value());
      see("bare year", t.year && !t.releaseDate);
      see("no cover", !song.cover);
      see("podcast", t.podcast);
      see("audiobook", song.path.ends_with(".m4b"));
      see("rating", t.rating.has_value());
      see("play count", t.playCount.has_value());
      see("Cyrillic", hasScript(names, 0xd0, 0xd3));
      see("Greek", hasScript(names, 0xce, 0xcf));
      see("Japanese", hasScript(names, 0xe3, 0xe9));
    }
    // Every audio format must appear, and both cover placements, embedded and folder file.
    EXPECT_EQ(formats.size(), allAudioFormats().size());
    EXPECT_EQ(placements.size(), 2U);
    for (const auto& [what, present] : seen)
      EXPECT_TRUE(present) << what;
  }
}

TEST(LibraryGenerator, AlbumsHaveCoversOfDistinctColours) {
  const auto library = generated(600, 4);
  std::map<std::string, CoverColor> colorOfFolder;
  for (const auto& song : library.songs) {
    if (!song.cover) continue;
    const std::string folder(parentOfRelativePath(song.path));
    // emplace keeps the first colour seen for a folder, so any later song there with another
    // colour fails.
    const auto [existing, added] = colorOfFolder.emplace(folder, song.cover->color);
    EXPECT_EQ(existing->second, song.cover->color) << "one album, one cover: " << folder;
  }
  std::set<std::uint32_t> colors;
  for (const auto& [folder, color] : colorOfFolder) {
    // Red, green and blue are packed into one 24-bit number, so equal colours collapse in the set.
    colors.insert((std::uint32_t{color.red} << 16) | (std::uint32_t{color.green} << 8) |
                  color.blue);
  }
  EXPECT_GT(colorOfFolder.size(), 10U);
  // As many distinct colours as folders means no two albums share a cover colour.
  EXPECT_EQ(colors.size(), colorOfFolder.size());
}

TEST(LibraryGenerator, PlaylistsPointAtSongsWithOneMissingEntryAndOneStream) {
  const auto library = generated(200, 5);
  std::set<std::string> songs;
  for (const auto& song : library.songs)
    songs.insert(song.path);

  std::size_t missing = 0, streams = 0, found = 0, inFolder = 0;
  for (const auto& playlist : library.playlists) {
    EXPECT_TRUE(playlist.path.ends_with(".m3u8"));
    if (playlist.path.starts_with("Playlists/Moods/")) ++inFolder;
    for (const auto& entry : playlist.entries) {
      // Stream URLs are counted before path resolution; anything else either resolves to a song or
      // counts as missing.
      if (entry.location.starts_with("http://") || entry.location.starts_with("https://")) {
        ++streams;
      } else if (songs.contains(resolvedEntry(playlist.path, entry.location))) {
        ++found;
      } else {
        ++missing;
      }
    }
  }
  EXPECT_EQ(missing, 1U);
  EXPECT_EQ(streams, 1U);
  EXPECT_GE(found, 30U);
  EXPECT_GE(inFolder, 2U);

  std::set<DamagedFileDescription::Kind> kinds;
  for (const auto& damaged : library.damaged)
    kinds.insert(damaged.kind);
  // All four kinds of damaged file must be present.
  EXPECT_EQ(kinds.size(), 4U);
}

TEST(LibraryGenerator, WavSongsTakeTheAskedLengthAndTheirOwnMelody) {
  const auto library = generated(120, 1, 4.0);
  std::set<std::uint64_t> melodies;
  std::size_t wavSongs = 0;
  for (std::size_t i = 0; i < library.songs.size(); ++i) {
    // Melodies must be unique across all songs, not only the WAV ones.
    EXPECT_TRUE(melodies.insert(library.melodies[i]).second);
    if (library.songs[i].format != AudioFormat::Wav) continue;
    ++wavSongs;
    EXPECT_EQ(library.songs[i].durationSeconds, 4.0);
  }
  EXPECT_GT(wavSongs, 0U);
  // Without a WAV length, no song carries a duration at all.
  for (const auto& song : generated(120, 1).songs)
    EXPECT_FALSE(song.durationSeconds.has_value());
}

}  // namespace
}  // namespace orvane::tools
