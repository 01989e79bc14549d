/*
 * Keeps program-made playlists as M3U8 files in one folder, plus an index.json with each file's
 * name, cloud identifier, persistent ID and dates. Each public member takes mutex_ and rereads the
 * index from disk through lockedReadIndex. It then changes that copy and writes it back with
 * lockedWriteIndex, so the file, not memory, is the state shared between calls. load adopts stray
 * playlist files, create writes an empty file before its index entry, and append rewrites one file
 * and then its date.
 */
#include "platform/media/AppPlaylistStore.h"

#include <fstream>
#include <random>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/UUID.h"

namespace platform::media {
namespace fs = std::filesystem;
using foundation::Log;

namespace {

constexpr const char* kIndexFile = "index.json";

bool isPlaylistFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".m3u8" || extension == ".m3u";
}

// A file name from a playlist name: no folder separators, control characters or leading
// dots, not too long.
std::string fileStem(const std::string& name) {
  // Example: "../Road/Trip" becomes ".._Road_Trip" after the loop and "_Road_Trip" once leading
  // dots are stripped.
  std::string stem;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    stem += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) ? '_' : c;
  }
  while (!stem.empty() && (stem.front() == '.' || stem.front() == ' '))
    stem.erase(0, 1);
  if (stem.size() > 120) stem.resize(120);
  // Do not leave half a UTF-8 sequence at the cut.
  while (!stem.empty() && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80)
    stem.pop_back();
  // A lead byte left at the end has lost its continuation bytes, so it is dropped too. Both steps
  // run whether or not the cut happened.
  if (!stem.empty() && static_cast<unsigned char>(stem.back()) >= 0xC0) stem.pop_back();
  // A name made only of dots and spaces falls back to "Playlist".
  return stem.empty() ? "Playlist" : stem;
}

std::uint64_t randomID() {
  foundation::SeededRandomSource random(std::random_device{}());
  std::uint64_t id = 0;
  // Zero is drawn again because lockedReadIndex drops any entry whose persistentID is 0.
  while (id == 0)
    id = random.uniformBelow(UINT64_MAX);
  return id;
}

}  // namespace

AppPlaylistStore::AppPlaylistStore(fs::path folder) : folder_(std::move(folder)) {}

// The unused lock parameter makes callers show they hold mutex_. A missing index gives an empty
// list. Any parse or field error, such as a missing key or a persistentID that std::stoull
// rejects, discards the whole index and moves the file aside.
std::vector<AppPlaylistStore::IndexEntry> AppPlaylistStore::lockedReadIndex(
    const std::unique_lock<std::mutex>&) {
  std::vector<IndexEntry> index;
  const fs::path file = folder_ / kIndexFile;
  std::ifstream in(file);
  if (!in) return index;
  try {
    const auto json = nlohmann::json::parse(in);
    for (const auto& item : json.at("playlists")) {
      IndexEntry entry;
      entry.file = item.at("file").get<std::string>();
      entry.name = item.at("name").get<std::string>();
      entry.cloudGlobalID = item.at("cloudGlobalID").get<std::string>();
      entry.persistentID = std::stoull(item.at("persistentID").get<std::string>());
      entry.created = item.value("dateCreated", 0.0);
      entry.modified = item.value("dateModified", 0.0);
      // An entry with a zero ID or a file name containing a folder is skipped alone, keeping the
      // rest.
      if (entry.persistentID == 0 || fs::path(entry.file).has_parent_path()) continue;
      index.push_back(std::move(entry));
    }
  } catch (const std::exception& error) {
    // Closed so the file is no longer held open while it is moved.
    in.close();
    std::string why;
    const auto moved = foundation::moveDamagedFileAside(file, &why);
    Log::warning("playlists",
                 std::string("the playlist index was damaged (") + error.what() + "); " +
                     (moved ? "kept it as " + moved->string() : "could not move it: " + why));
    index.clear();
  }
  return index;
}

void AppPlaylistStore::lockedWriteIndex(const std::unique_lock<std::mutex>&,
                                        const std::vector<IndexEntry>& index) {
  // persistentID is stored as a decimal string, matching the std::stoull parse on reading.
  nlohmann::json playlists = nlohmann::json::array();
  for (const auto& entry : index) {
    playlists.push_back({{"file", entry.file},
                         {"name", entry.name},
                         {"cloudGlobalID", entry.cloudGlobalID},
                         {"persistentID", std::to_string(entry.persistentID)},
                         {"dateCreated", entry.created},
                         {"dateModified", entry.modified}});
  }
  const nlohmann::json json = {{"version", 1}, {"playlists", playlists}};
  std::string error;
  if (!foundation::writeFileAtomically(folder_ / kIndexFile, json.dump(2) + "\n", &error)) {
    throw std::runtime_error("cannot save the playlist index: " + error);
  }
}

std::vector<AppPlaylist> AppPlaylistStore::load() {
  std::unique_lock lock(mutex_);
  std::error_code error;
  if (!fs::is_directory(folder_, error)) return {};
  auto index = lockedReadIndex(lock);
  std::set<std::string> indexed;
  for (const auto& entry : index)
    indexed.insert(entry.file);
  bool added = false;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    // An unindexed file is adopted with its stem as name and a fresh cloud ID and persistent ID.
    if (!isPlaylistFile(it->path()) || indexed.contains(file)) continue;
    const double now = foundation::Date::now().timeIntervalSinceReferenceDate();
    index.push_back({file, it->path().stem().string(), "pl.u-" + foundation::makeUUIDString(),
                     randomID(), now, now});
    added = true;
  }
  // A failed index write is only logged, so load still returns what it found. The adopted files
  // then get new identities again on the next load.
  if (added) {
    try {
      lockedWriteIndex(lock, index);
    } catch (const std::exception& failure) {
      Log::warning("playlists", failure.what());
    }
  }
  std::vector<AppPlaylist> playlists;
  for (const auto& entry : index) {
    AppPlaylist playlist{entry.persistentID,
                         entry.cloudGlobalID,
                         entry.name,
                         folder_ / entry.file,
                         foundation::Date(entry.created),
                         foundation::Date(entry.modified),
                         {}};
    // A playlist whose file cannot be read is left out of the result but keeps its index entry.
    try {
      playlist.entries = PlaylistFile::read(playlist.file);
    } catch (const PlaylistFileError& failure) {
      Log::warning("playlists", failure.what());
      continue;
    }
    playlists.push_back(std::move(playlist));
  }
  return playlists;
}

AppPlaylist AppPlaylistStore::create(const std::string& name) {
  std::unique_lock lock(mutex_);
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) throw std::runtime_error("cannot make " + folder_.string() + ": " + error.message());
  auto index = lockedReadIndex(lock);
  const std::string stem = fileStem(name);
  std::string file = stem + ".m3u8";
  // Taken names are stepped past: "Mix.m3u8", then "Mix 2.m3u8", "Mix 3.m3u8". An error from
  // exists() counts as free.
  for (int n = 2; fs::exists(folder_ / file, error); ++n) {
    file = stem + " " + std::to_string(n) + ".m3u8";
  }
  const double now = foundation::Date::now().timeIntervalSinceReferenceDate();
  IndexEntry entry{file, name, "pl.u-" + foundation::makeUUIDString(), randomID(), now, now};
  try {
    // The file is written before the index, so a failed file write leaves the index unchanged. If
    // only the index write fails, load later adopts the file.
    PlaylistFile::write(folder_ / file, {});
  } catch (const PlaylistFileError& failure) {
    throw std::runtime_error(failure.what());
  }
  index.push_back(entry);
  lockedWriteIndex(lock, index);
  return {entry.persistentID,    entry.cloudGlobalID,   entry.name, folder_ / file,
          foundation::Date(now), foundation::Date(now), {}};
}

bool AppPlaylistStore::append(const std::string& cloudGlobalID,
                              const std::vector<PlaylistEntry>& entries) {
  std::unique_lock lock(mutex_);
  auto index = lockedReadIndex(lock);
  for (auto& entry : index) {
    if (entry.cloudGlobalID != cloudGlobalID) continue;
    const fs::path file = folder_ / entry.file;
    try {
      auto all = PlaylistFile::read(file);
      all.insert(all.end(), entries.begin(), entries.end());
      PlaylistFile::write(file, all);
    } catch (const PlaylistFileError& failure) {
      throw std::runtime_error(failure.what());
    }
    // Stamped only after the file was rewritten, so a failed rewrite leaves the index untouched.
    entry.modified = foundation::Date::now().timeIntervalSinceReferenceDate();
    lockedWriteIndex(lock, index);
    return true;
  }
  return false;
}

}  // namespace platform::media
