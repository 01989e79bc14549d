/*
 * Brings the library index in line with the music folder. run() takes the known stamps from the
 * library and walks the folder once. It picks the audio files that are new or whose stamp differs,
 * and reads their tags in batches, each committed as one transaction. It then gives identities to
 * songs the user database does not know yet. Unless cancelled, it removes known paths the walk did
 * not find, and rebuilds the playlist tree with importPlaylists(), which writes it only when it
 * differs from what is stored.
 */
#include "platform/media/Scanner.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <unordered_set>

#include "platform/foundation/AsciiText.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RandomSource.h"
#include "platform/media/FolderWalk.h"
#include "platform/media/PlaylistFile.h"
#include "platform/media/StreamURL.h"

namespace platform::media {
namespace fs = std::filesystem;

namespace {

// Progress is reported at multiples of this count, in both the walk and the reading. For example,
// a walk that finds 100 files reports at 32, 64 and 96.
constexpr std::size_t kProgressEvery = 32;

// As path::extension() reads it: from the last dot, unless that dot begins the name.
bool isPlaylistName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view extension = name.substr(dot);
  return foundation::equalsIgnoringAsciiCase(extension, ".m3u") ||
         foundation::equalsIgnoringAsciiCase(extension, ".m3u8");
}

// Converts the stamp's nanoseconds to seconds; for example 1,500,000,000,500,000,000 ns gives
// 1,500,000,000.5 s.
foundation::Date dateOf(const FileStamp& stamp) {
  return foundation::Date::fromUnixSeconds(static_cast<double>(stamp.modifiedNanoseconds) / 1e9);
}

}  // namespace

// What one walk collected. run() keeps pointers into `audio`, so the walk's result must stay
// unchanged while run() reads it.
struct Scanner::Found {
  std::vector<std::pair<std::string, FileStamp>> audio;  // in walking order
  std::vector<fs::path> playlists;
};

Scanner::Scanner(Options options, LibraryDatabase& library, UserDatabase& user,
                 const TagReader& reader, ReadJournal& journal)
    : options_(std::move(options)),
      library_(library),
      user_(user),
      reader_(reader),
      journal_(journal) {}

Scanner::Found Scanner::walk(const std::atomic<bool>& cancel, const ProgressHandler& progress) {
  Found found;
  ScanProgress walking;
  FolderWalk(options_.excluded)
      .run(options_.musicFolder, cancel, [&](const FolderWalk::File& file) {
        // Playlist names are tested before the audio extension, so a playlist file is never
        // counted as audio.
        if (isPlaylistName(file.name())) {
          found.playlists.emplace_back(file.path());
          return;
        }
        // The name alone has the extension, and makes a much cheaper path than the whole.
        if (!TagReader::readsExtension(fs::path(file.name()))) return;
        const auto stamp = file.stamp();
        if (!stamp) return;  // vanished while listing
        found.audio.emplace_back(file.path(), *stamp);
        // Only filesSeen is filled during the walk; total stays 0 while walking is true.
        if (progress && found.audio.size() % kProgressEvery == 0) {
          walking.filesSeen = found.audio.size();
          progress(walking);
        }
      });
  return found;
}

ScanReport Scanner::run(const std::atomic<bool>& cancel, const ProgressHandler& progress) {
  ScanReport report;
  auto known = library_.fileStamps();
  // An empty index marks the first scan, in which new songs are dated by their file's modification
  // time rather than by now.
  const bool firstScan = known.empty();
  const Found found = walk(cancel, progress);

  // What changed since the last scan.
  std::vector<const std::pair<std::string, FileStamp>*> toRead;
  std::size_t stillThere = 0;  // known paths found again; the walk finds each path once
  for (const auto& file : found.audio) {
    const auto entry = known.find(file.first);
    if (entry != known.end()) ++stillThere;
    // A known failure whose stamp is unchanged also lands here, so a file that could not be read
    // is not retried until it changes.
    if (entry != known.end() && entry->second.stamp == file.second) {
      ++report.unchanged;
      continue;
    }
    // A file that failed before but has changed since deserves another try.
    if (entry != known.end() && entry->second.failed) journal_.forget(file.first);
    toRead.push_back(&file);
  }

  // Only the files read below need them: a rescan that reads nothing skips loading them.
  const auto identities = toRead.empty() ? decltype(user_.identities())() : user_.identities();

  ScanProgress state;
  state.walking = false;
  state.filesSeen = found.audio.size();
  // One report after the walk, with walking false and total set to the number of files to read.
  state.total = toRead.size();
  if (progress) progress(state);

  std::size_t next = 0;
  // Each pass opens one batch of at most batchSize files. For example, 1200 files with batchSize
  // 500 go in batches of 500, 500 and 200. Cancellation is checked between files too.
  while (next < toRead.size() && !cancel.load()) {
    std::vector<IdentityRequest> requests;
    std::vector<std::pair<std::optional<std::uint32_t>, std::optional<std::uint64_t>>> counts;
    {
      // The batch is committed before identities are requested, so identities go only to songs
      // whose rows were written.
      auto batch = library_.beginBatch();
      const std::size_t end = std::min(toRead.size(), next + options_.batchSize);
      for (; next < end && !cancel.load(); ++next) {
        const auto& [path, stamp] = *toRead[next];
        // A path stored only as a failure was not yet a song, so reading it now counts as added.
        const bool isNew = !known.contains(path) || known.at(path).failed;
        TagReadResult result = reader_.read(path, journal_);
        if (auto* failure = std::get_if<ReadFailure>(&result)) {
          // The failure is stored with its stamp; that stamp is what lets the check above skip the
          // file while it is unchanged.
          batch.putFailure(path, stamp, failure->reason);
          report.failures.push_back(
              ScanFailure{path, stamp, failure->reason, foundation::Date::now()});
          foundation::Log::info("scanner", "skipped " + path + ": " + failure->reason);
        } else {
          const SongTags& tags = std::get<SongTags>(result);
          batch.putSong(path, stamp, tags, mediaTypeFor(path, tags));
          ++(isNew ? report.added : report.updated);
          // `identities` was loaded before reading, so a changed file that already has one keeps
          // it, and its tag counts are not imported again.
          if (!identities.contains(path)) {
            requests.push_back({path, firstScan ? dateOf(stamp) : foundation::Date::now()});
            // `counts` is filled in step with `requests`, entry for entry.
            counts.emplace_back(tags.rating, tags.playCount);
          }
        }
        ++state.filesRead;
        if (progress && state.filesRead % kProgressEvery == 0) progress(state);
      }
      batch.commit();
    }
    if (!requests.empty()) {
      const auto assigned = user_.assignIdentities(requests);
      // Each assigned identity is paired with `counts` by index, so this relies on
      // assignIdentities() answering in request order.
      for (std::size_t i = 0; i < assigned.size(); ++i) {
        auto [rating, playCount] = counts[i];
        // Ratings outside 1 to 5 are dropped, for example 0 or 7, while the play count is still
        // imported.
        if (rating && (*rating < 1 || *rating > 5)) rating.reset();
        if (rating || playCount)
          user_.importInitialCounts(assigned[i].persistentID, rating, playCount);
      }
    }
  }

  // A cancelled scan returns before removals, since files the walk never reached would otherwise
  // look gone.
  if (cancel.load()) {
    report.cancelled = true;
    return report;
  }

  std::vector<std::string> gone;
  // When every known path was found again (stillThere equals known.size()), no set is built and
  // nothing is removed.
  if (stillThere < known.size()) {
    std::unordered_set<std::string_view> present;  // views into `found`
    present.reserve(found.audio.size());
    for (const auto& file : found.audio)
      present.insert(file.first);
    // `known` holds failures as well as songs, so failures whose file is gone are removed too.
    for (const auto& [path, entry] : known) {
      if (!present.contains(path)) gone.push_back(path);
    }
  }
  if (!gone.empty()) {
    auto batch = library_.beginBatch();
    batch.removePaths(gone);
    batch.commit();
    report.removed = gone.size();
  }
  importPlaylists(found, report);
  // A last call, so the screen sees the final counts even when they are not a multiple of
  // kProgressEvery.
  if (progress) progress(state);
  return report;
}

void Scanner::importPlaylists(const Found& found, ScanReport& report) {
  // Playlists keep their IDs across scans by file path.
  const std::vector<StoredPlaylist> before = library_.loadPlaylists();
  std::map<std::string, std::uint64_t> ids;
  for (const auto& stored : before)
    ids.emplace(stored.filePath, stored.id);
  std::set<std::uint64_t> used;
  for (const auto& [path, id] : ids)
    used.insert(id);
  foundation::SeededRandomSource random(std::random_device{}());
  const auto idFor = [&](const std::string& path) {
    if (const auto known = ids.find(path); known != ids.end()) return known->second;
    std::uint64_t id = 0;
    // Draws until the ID is nonzero and not used by any stored or newly given playlist.
    while (id == 0 || used.contains(id))
      id = random.uniformBelow(UINT64_MAX);
    used.insert(id);
    ids.emplace(path, id);
    return id;
  };

  // A folder that holds playlists, directly or in folders below it, is a playlist folder.
  const fs::path root = options_.musicFolder.lexically_normal();
  std::set<fs::path> folders;
  for (const auto& file : found.playlists) {
    // Climbs from each playlist's folder toward the root, adding every folder on the way. For
    // example, with root /m, /m/a/b/x.m3u adds /m/a/b and then /m/a; /m/a/y.m3u then stops at
    // once, because /m/a is already there and so are its parents. The loop also stops at the root
    // or at a path with no parent.
    for (fs::path folder = file.parent_path().lexically_normal();
         folder != root && folder.has_relative_path() && folder != folder.parent_path();
         folder = folder.parent_path()) {
      if (!folders.insert(folder).second) break;
    }
  }
  const auto parentOf = [&](const fs::path& path) {
    const fs::path parent = path.parent_path().lexically_normal();
    // An empty parent means top level. For example, /m/a/b gives "/m/a", while /m/a, whose parent
    // is the root, gives "".
    return folders.contains(parent) ? parent.string() : std::string();
  };

  std::vector<StoredPlaylist> playlists;
  // The set keeps paths in order, which puts each folder before the folders below it; all folders
  // come before the files.
  for (const auto& folder : folders) {
    StoredPlaylist stored;
    stored.id = idFor(folder.string());
    stored.filePath = folder.string();
    stored.name = folder.filename().string();
    stored.parentPath = parentOf(folder);
    stored.isFolder = true;
    playlists.push_back(std::move(stored));
  }
  for (const auto& file : found.playlists) {
    StoredPlaylist stored;
    // Normalised like the folders, so the ID lookup by path matches between scans.
    stored.filePath = file.lexically_normal().string();
    stored.name = file.stem().string();
    stored.parentPath = parentOf(file);
    try {
      for (auto& entry : PlaylistFile::read(file)) {
        const bool isStream = entry.kind == PlaylistEntry::Kind::Url && isStreamURL(entry.location);
        std::error_code error;
        // Network entries are kept only as http(s) streams; file entries only when the location is
        // a regular file now. A failed check counts as missing.
        if (!isStream && (entry.kind == PlaylistEntry::Kind::Url ||
                          !fs::is_regular_file(entry.location, error))) {
          report.playlistProblems.push_back(stored.name + ": skipped missing entry " +
                                            entry.location);
          continue;
        }
        stored.entries.push_back(StoredPlaylistEntry{
            std::move(entry.location),
            entry.title.empty() ? std::nullopt : std::optional(std::move(entry.title))});
      }
    } catch (const PlaylistFileError& error) {
      report.playlistProblems.push_back(error.what());
      continue;
    }
    stored.id = idFor(stored.filePath);
    playlists.push_back(std::move(stored));
  }
  for (const auto& problem : report.playlistProblems)
    foundation::Log::info("scanner", problem);
  report.playlists = playlists.size();
  // The whole list is compared, order and entries included; when equal, nothing is written and
  // playlistsChanged stays false.
  if (playlists == before) return;
  library_.replacePlaylists(playlists);
  report.playlistsChanged = true;
}

}  // namespace platform::media
