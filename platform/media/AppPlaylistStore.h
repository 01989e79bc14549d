#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/media/PlaylistFile.h"

namespace platform::media {

// One playlist made in the program.
struct AppPlaylist {
  std::uint64_t persistentID = 0;
  std::string cloudGlobalID;  // "pl.u-" and a UUID
  std::string name;
  std::filesystem::path file;  // its M3U8 file
  foundation::Date dateCreated;
  foundation::Date dateModified;
  std::vector<PlaylistEntry> entries;
};

// The playlists made in the program: M3U8 files in the data folder's "Playlists" folder,
// with their names, identities and creation dates in an index file beside them
// ("index.json"). Every change rewrites the files atomically. A playlist file without an
// index entry (copied in by hand, or after the index was damaged) is still loaded, with a
// new identity; a damaged index is moved aside, never overwritten. Callable from any
// thread; members take `mutex_`.
class AppPlaylistStore {
 public:
  explicit AppPlaylistStore(std::filesystem::path folder);

  // Every playlist with its entries; unreadable files are logged and left out.
  std::vector<AppPlaylist> load();
  // Makes an empty playlist named `name` (a file name is derived from it and made unique).
  // Throws std::runtime_error when the folder or files cannot be written.
  AppPlaylist create(const std::string& name);
  // Appends entries to the playlist with that cloud identifier; false when there is none.
  // Throws std::runtime_error (with nothing changed) when the file cannot be rewritten.
  bool append(const std::string& cloudGlobalID, const std::vector<PlaylistEntry>& entries);

 private:
  struct IndexEntry {
    std::string file;  // name inside the folder
    std::string name;
    std::string cloudGlobalID;
    std::uint64_t persistentID = 0;
    double created = 0;
    double modified = 0;
  };
  std::vector<IndexEntry> lockedReadIndex(const std::unique_lock<std::mutex>& lock);
  void lockedWriteIndex(const std::unique_lock<std::mutex>& lock,
                        const std::vector<IndexEntry>& index);

  const std::filesystem::path folder_;
  std::mutex mutex_;
};

}  // namespace platform::media
