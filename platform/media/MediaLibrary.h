#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/AppPlaylistStore.h"
#include "platform/media/FileArtwork.h"
#include "platform/media/FolderWatcher.h"
#include "platform/media/LibraryDatabase.h"
#include "platform/media/LibrarySnapshot.h"
#include "platform/media/PropertyWriter.h"
#include "platform/media/ReadJournal.h"
#include "platform/media/ScanProgress.h"
#include "platform/media/SnapshotSource.h"
#include "platform/media/TagReader.h"
#include "platform/media/UserDatabase.h"
#include "platform/media/UserStateTable.h"

namespace platform::media {

// The device music library: the songs of a music folder, indexed in the data folder.
//
// Its state is an immutable LibrarySnapshot that queries read from any thread. A scan
// runs on the library's own queue, commits to the index, builds a new snapshot, swaps it
// in, and then posts kDidChangeNotification on the main thread. User writes (liked state,
// rating, play and skip counts) happen on the main thread and reach the user database at
// once; every snapshot's copy of the entity sees them.
class MediaLibrary final : public SnapshotSource,
                           public std::enable_shared_from_this<MediaLibrary> {
 public:
  static constexpr const char* kDidChangeNotification = "MediaLibraryDidChangeNotification";

  struct Options {
    std::filesystem::path musicFolder;
    std::filesystem::path dataFolder;   // library.sqlite, userdata.sqlite, Playlists/
    std::filesystem::path cacheFolder;  // scaled covers
    ReadLimits readLimits;
    std::size_t batchSize = 500;  // files per index transaction
  };

  struct ScanHandlers {
    std::function<void(const ScanProgress&)> progress;  // main thread, now and then
    std::function<void(const ScanReport&)> completion;  // main thread, once
  };

  // Opens (or creates) the databases and loads the library as it was last scanned,
  // without scanning. A damaged database is moved aside (see problems()). Throws
  // std::runtime_error when the data folder cannot be made or a database cannot be opened.
  static std::shared_ptr<MediaLibrary> open(Options options);
  ~MediaLibrary() override;

  std::shared_ptr<const LibrarySnapshot> snapshot() const override;
  const Options& options() const noexcept { return options_; }
  // What the user must be told: databases found damaged and moved aside.
  std::vector<std::string> problems() const;

  // Scans on the library's queue. Without a main loop the handlers run on that queue.
  // A scan asked for while one runs starts again once it ends.
  void beginScan(ScanHandlers handlers = {});
  // Stops the scan under way at the next file; what it committed stays.
  void cancelScan() noexcept { cancel_.store(true); }
  bool isScanning() const noexcept { return scanning_.load(); }
  // Scans on the library's queue and waits for it; for tools and tests. `progress` runs on
  // that queue.
  ScanReport scanAndWait(const std::function<void(const ScanProgress&)>& progress = {});

  // Watches the music folder while the program runs: a burst of changes starts a scan
  // once `debounceSeconds` have passed without further changes. Main thread, with a main
  // loop installed.
  void startWatching(double debounceSeconds = 2.0);
  void stopWatching();
  bool isWatching() const noexcept { return watcher_ && watcher_->isWatching(); }

  // Blocks until the scans asked for so far have finished; for tools and tests.
  void waitForScans() {
    queue_->sync([] {});
  }

  // Main thread. Writes "likedState" (0, 1, 2) or "rating" (0 to 5) of a song or playlist;
  // false, with nothing changed, for anything else or when the database refuses.
  bool writeItemProperty(const Item& item, std::string_view property,
                         const foundation::Value& value);
  bool writePlaylistProperty(const Playlist& playlist, std::string_view property,
                             const foundation::Value& value);
  // Main thread. Play count + 1 and last played = `when` (skip count and last skipped).
  bool recordPlay(const Item& item, foundation::Date when = foundation::Date::now());
  bool recordSkip(const Item& item, foundation::Date when = foundation::Date::now());

  // Makes a playlist named `name`, with a fresh "pl.u-" cloud identifier, as an M3U8 file
  // in the data folder's "Playlists" folder. `completion` runs on the library's queue
  // (another thread) with the new playlist, or with null and the reason.
  void createPlaylist(std::string name,
                      std::function<void(PlaylistPtr, const std::string& error)> completion);
  // Main thread. Appends songs to a playlist made in the program, rewriting its file
  // atomically; false for any other playlist or when the file cannot be written. The
  // library then reloads in the background and posts kDidChangeNotification.
  bool addItemsToPlaylist(const Playlist& playlist, const std::vector<ItemPtr>& items);
  // Copies an audio file into the music folder's "Imported" folder (never replacing a file:
  // a number is added to the name) and scans. Returns the copy's path, or nullopt with a log
  // line when the file is not audio the library reads or cannot be copied.
  std::optional<std::filesystem::path> addFileToLibrary(const std::filesystem::path& file);
  // Builds a new snapshot from the databases on the library's queue, without scanning.
  void reloadInBackground();

  // An item for a file or stream outside the library (a path or a URL), remembered so that
  // its counts and liked state last; null for an empty or unusable location. Main thread.
  ItemPtr outsideItem(const std::string& location);

 private:
  class Writer;
  struct Connections;
  explicit MediaLibrary(Options options);
  void swapIn(std::shared_ptr<const LibrarySnapshot> snapshot);
  // Loads a new snapshot and swaps it in. On the queue.
  void reload();
  ScanReport runScan(const std::function<void(const ScanProgress&)>& progress);
  static void onMain(std::function<void()> task);

  const Options options_;
  std::shared_ptr<FileArtwork::Context> artwork_;
  UserStateTable states_;
  std::shared_ptr<Writer> writer_;
  std::vector<std::string> problems_;  // written in open() only

  std::unique_ptr<AppPlaylistStore> appPlaylists_;
  std::unique_ptr<UserDatabase> mainUser_;  // main thread's connection
  std::unique_ptr<Connections> scan_;       // the scan queue's connections and reader
  std::unique_ptr<foundation::SerialQueue> queue_;

  mutable std::mutex snapshotMutex_;
  std::shared_ptr<const LibrarySnapshot> snapshot_;  // guarded by snapshotMutex_

  std::unique_ptr<FolderWatcher> watcher_;  // main thread
  std::uint64_t changeGeneration_ = 0;      // main thread: the newest burst of changes
  double debounceSeconds_ = 2.0;            // main thread

  std::atomic<bool> cancel_{false};
  std::atomic<bool> scanning_{false};
};

}  // namespace platform::media
