/*
 * Parses the JSON library description into a LibraryDescription and validates all of it before
 * returning. Songs go through readSongEntry, and playlists and damaged files go through the
 * readers here, each inside a JsonEntry that labels its errors. PathClaims records every output
 * path as entries are read, so a duplicate fails at its second entry. A last pass rejects any path
 * that another entry needs as a folder. Every problem throws DescriptionError.
 */
#include "tools/make-library/DescriptionReader.h"

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/make-library/DescriptionError.h"
#include "tools/make-library/JsonEntry.h"
#include "tools/make-library/LibraryPath.h"
#include "tools/make-library/SongEntryReader.h"

namespace orvane::tools {
namespace {

bool hasLineBreak(std::string_view text) noexcept {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

PlaylistEntry readPlaylistEntry(const nlohmann::json& value, const std::string& label) {
  PlaylistEntry entry;
  // A bare string is shorthand for an entry holding only a location.
  if (value.is_string()) {
    entry.location = value.get<std::string>();
  } else {
    const JsonEntry object(value, label);
    object.rejectUnknownKeys({"location", "title", "seconds"});
    entry.location = object.requiredString("location");
    entry.title = object.string("title");
    // -1 is allowed besides 0 to 1,000,000; an absent key leaves seconds unset.
    if (const auto seconds = object.integer("seconds", -1, 1'000'000)) {
      entry.seconds = static_cast<int>(*seconds);
    }
    if (entry.title && hasLineBreak(*entry.title)) object.fail("\"title\" holds a line break");
  }
  // Checked after both branches, so bare strings and object locations meet the same rule.
  if (entry.location.empty() || hasLineBreak(entry.location)) {
    throw DescriptionError(label + ": the location must be one non-empty line");
  }
  return entry;
}

PlaylistDescription readPlaylist(const nlohmann::json& value, std::size_t index) {
  JsonEntry entry(value, "playlists[" + std::to_string(index) + "]");
  PlaylistDescription playlist;
  playlist.path = entry.requiredString("path");
  // Set before the other checks, so every later message names the playlist's path.
  entry.setPath(playlist.path);
  entry.rejectUnknownKeys({"path", "entries"});
  if (const auto problem = relativePathProblem(playlist.path)) entry.fail(*problem);
  const auto extension = extensionOfRelativePath(playlist.path);
  if (extension != ".m3u8" && extension != ".m3u") entry.fail("a playlist file ends in .m3u8");
  const auto* entries = entry.find("entries");
  if (entries == nullptr) return playlist;
  if (!entries->is_array()) entry.fail("\"entries\" must be a list");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    playlist.entries.push_back(
        readPlaylistEntry((*entries)[i], entry.label() + " entries[" + std::to_string(i) + "]"));
  }
  return playlist;
}

DamagedFileDescription readDamagedFile(const nlohmann::json& value, std::size_t index) {
  JsonEntry entry(value, "damaged[" + std::to_string(index) + "]");
  DamagedFileDescription damaged;
  damaged.path = entry.requiredString("path");
  entry.setPath(damaged.path);
  entry.rejectUnknownKeys({"path", "kind", "format"});
  if (const auto problem = relativePathProblem(damaged.path)) entry.fail(*problem);

  // Kind names are matched exactly, so "Garbage" is unknown.
  static const std::map<std::string, DamagedFileDescription::Kind, std::less<>> kKinds = {
      {"truncated", DamagedFileDescription::Kind::Truncated},
      {"empty", DamagedFileDescription::Kind::Empty},
      {"wrongExtension", DamagedFileDescription::Kind::WrongExtension},
      {"garbage", DamagedFileDescription::Kind::Garbage},
  };
  const auto kindName = entry.requiredString("kind");
  const auto kind = kKinds.find(kindName);
  if (kind == kKinds.end()) {
    // fail always throws, so the kind->second below only runs after a match.
    entry.fail("unknown kind \"" + kindName + "\" (truncated, empty, wrongExtension or garbage)");
  }
  damaged.kind = kind->second;

  // The extension's format is both the default and what a wrongExtension file must differ from.
  const auto fromExtension = audioFormatForExtension(extensionOfRelativePath(damaged.path));
  std::optional<AudioFormat> format;
  if (const auto name = entry.string("format")) {
    format = audioFormatNamed(*name);
    if (!format) entry.fail("unknown format \"" + *name + "\"");
  }
  if (damaged.kind == DamagedFileDescription::Kind::WrongExtension) {
    if (!format) {
      // A .flac path gets MP3 content and any other path gets FLAC, so content and extension
      // differ; "x.mp3" gets FLAC.
      format = fromExtension == AudioFormat::Flac ? AudioFormat::Mp3 : AudioFormat::Flac;
    }
    // An unrecognised extension yields nullopt, which no format equals, so only an explicit format
    // that matches the extension is refused.
    if (format == fromExtension) entry.fail("the content's format fits the extension");
  } else if (!format) {
    // Other kinds follow the extension, and fall back to MP3 when it is unrecognised.
    format = fromExtension.value_or(AudioFormat::Mp3);
  }
  damaged.format = *format;
  return damaged;
}

// An absent list is allowed and returns null; a present non-array throws.
const nlohmann::json* listNamed(const nlohmann::json& root, std::string_view key) {
  const auto found = root.find(key);
  if (found == root.end()) return nullptr;
  if (!found->is_array()) throw DescriptionError("\"" + std::string(key) + "\" must be a list");
  return &*found;
}

// Every file is written once, and no file sits where another entry needs a folder.
class PathClaims {
 public:
  // The first claimant keeps the path; a second one throws, naming both.
  void claim(const std::string& path, const std::string& by) {
    const auto [existing, added] = owners_.emplace(path, by);
    if (!added) throw DescriptionError(by + ": the path is already used by " + existing->second);
  }

  void claimFolderCover(const SongDescription& song, std::size_t index) {
    // The cover sits beside the song: "Rock/a.mp3" with file name "cover.png" gives
    // "Rock/cover.png", and a top-level song gives just "cover.png".
    std::string path(parentOfRelativePath(song.path));
    if (!path.empty()) path += '/';
    path += song.cover->fileName;
    const auto [existing, added] = folderCovers_.emplace(path, song.cover->color);
    // Songs of one folder may share a cover file, so a repeat with the same colour is accepted and
    // claimed once; a different colour throws.
    if (!added) {
      if (!(existing->second == song.cover->color)) {
        throw DescriptionError("songs[" + std::to_string(index) + "] \"" + song.path +
                               "\": another song gives " + path + " a different colour");
      }
      return;
    }
    claim(path, "the folder cover of songs[" + std::to_string(index) + "]");
  }

  void checkFoldersAreFree() const {
    for (const auto& [path, by] : owners_) {
      // Walks every ancestor: "A/B/c.mp3" checks "A/B" then "A", and a claimed file at either one
      // fails.
      for (auto parent = parentOfRelativePath(path); !parent.empty();
           parent = parentOfRelativePath(parent)) {
        const auto file = owners_.find(std::string(parent));
        if (file != owners_.end()) {
          throw DescriptionError(by + ": its folder " + file->first + " is a file of " +
                                 file->second);
        }
      }
    }
  }

 private:
  // Each claimed path mapped to the label of its claimant, for error messages.
  std::map<std::string, std::string> owners_;
  // Folder-cover path mapped to its colour, so later claims on it can be compared.
  std::map<std::string, CoverColor> folderCovers_;
};

}  // namespace

LibraryDescription readLibraryDescription(std::string_view json) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& error) {
    throw DescriptionError(std::string("not valid JSON: ") + error.what());
  }
  const JsonEntry top(root, "the description");
  // Checked before any list is read, so a misspelled top-level key fails first.
  top.rejectUnknownKeys({"songs", "playlists", "damaged"});

  LibraryDescription library;
  PathClaims claims;
  if (const auto* songs = listNamed(root, "songs")) {
    for (std::size_t i = 0; i < songs->size(); ++i) {
      library.songs.push_back(readSongEntry((*songs)[i], i));
      const auto& song = library.songs.back();
      claims.claim(song.path, "songs[" + std::to_string(i) + "] \"" + song.path + "\"");
    }
    // Covers are claimed after every song path, so a clash between a song and a cover always names
    // the cover as the second claimant.
    for (std::size_t i = 0; i < library.songs.size(); ++i) {
      const auto& song = library.songs[i];
      if (song.cover && song.cover->placement == CoverDescription::Placement::FolderFile) {
        claims.claimFolderCover(song, i);
      }
    }
  }
  if (const auto* playlists = listNamed(root, "playlists")) {
    for (std::size_t i = 0; i < playlists->size(); ++i) {
      library.playlists.push_back(readPlaylist((*playlists)[i], i));
      claims.claim(library.playlists.back().path, "playlists[" + std::to_string(i) + "] \"" +
                                                      library.playlists.back().path + "\"");
    }
  }
  if (const auto* damaged = listNamed(root, "damaged")) {
    for (std::size_t i = 0; i < damaged->size(); ++i) {
      library.damagedFiles.push_back(readDamagedFile((*damaged)[i], i));
      claims.claim(library.damagedFiles.back().path, "damaged[" + std::to_string(i) + "] \"" +
                                                         library.damagedFiles.back().path + "\"");
    }
  }
  // Runs last, once paths from all three lists are known, since a folder clash can mix entries of
  // any list.
  claims.checkFoldersAreFree();
  return library;
}

}  // namespace orvane::tools
