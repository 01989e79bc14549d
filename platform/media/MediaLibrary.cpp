/*
 * Owns the library's databases, its serial scan queue and the current snapshot, and routes every
 * change through them. open() opens the main thread's user connection while the index opens on a
 * worker thread. It then bundles the index, a second user connection, the tag reader, the read
 * journal and the loader into Connections, and loads the first snapshot synchronously on the
 * queue. Scans, reloads and playlist creation later run on that queue, each ending in swapIn,
 * which replaces the snapshot under snapshotMutex_ and posts kDidChangeNotification on the main
 * thread. User writes go through mainUser_ first and then update the shared UserState the items
 * point at, so snapshots already handed out see them.
 */
#include "platform/media/MediaLibrary.h"

#include <algorithm>
#include <future>
#include <stdexcept>
#include <variant>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/DatabaseFile.h"
#include "platform/media/LibraryLoader.h"
#include "platform/media/Scanner.h"
#include "platform/media/StreamURL.h"

namespace platform::media {
namespace fs = std::filesystem;
using foundation::Log;
using foundation::Value;

// Entities hold this instead of the library itself, so that a snapshot does not keep
// its library alive.
class MediaLibrary::Writer final : public PropertyWriter {
 public:
  // Set by open() once the shared_ptr exists. While it is empty, or once the library is gone,
  // every write returns false.
  std::weak_ptr<MediaLibrary> library;
  bool writeItemProperty(const Item& item, std::string_view property, const Value& value) override {
    // Locking keeps the library alive for the whole write, even if its last outside owner lets go
    // meanwhile.
    const auto strong = library.lock();
    return strong && strong->writeItemProperty(item, property, value);
  }
  bool writePlaylistProperty(const Playlist& playlist, std::string_view property,
                             const Value& value) override {
    const auto strong = library.lock();
    return strong && strong->writePlaylistProperty(playlist, property, value);
  }
};

// Used on the library's queue only.
struct MediaLibrary::Connections {
  // The index connection that open() opened on its worker thread. `user` is a second, checked
  // connection to userdata.sqlite, separate from mainUser_.
  LibraryDatabase library;
  UserDatabase user;
  TagReader reader;
  ReadJournal journal;
  LibraryLoader loader;
};

// Only open() calls this. writer_ starts with no library, and open() links it once the shared_ptr
// is made.
MediaLibrary::MediaLibrary(Options options)
    : options_(std::move(options)),
      artwork_(std::make_shared<FileArtwork::Context>(options_.cacheFolder / "covers",
                                                      options_.readLimits)),
      writer_(std::make_shared<Writer>()) {}

MediaLibrary::~MediaLibrary() {
  // The watcher goes first, so no further change callback can schedule a scan. cancel_ then tells
  // a running scan to stop at its next file.
  watcher_.reset();
  cancel_.store(true);
  queue_.reset();  // finishes the queued work while the connections still exist
  // Both files closed, they may be trusted unchecked next time if nothing touches them.
  scan_.reset();
  // mainUser_ closes after scan_ has closed the queue's connection to the same file, so the
  // clean-close marks below are recorded with both files closed.
  mainUser_.reset();
  DatabaseFile::recordCleanClose(options_.dataFolder / "library.sqlite");
  DatabaseFile::recordCleanClose(options_.dataFolder / "userdata.sqlite");
}

std::shared_ptr<MediaLibrary> MediaLibrary::open(Options options) {
  std::error_code error;
  // With an error_code the call reports failure instead of throwing; a folder that already exists
  // is no error.
  fs::create_directories(options.dataFolder, error);
  if (error) {
    throw std::runtime_error("cannot make the data folder " + options.dataFolder.string() + ": " +
                             error.message());
  }
  // make_shared cannot reach the private constructor, hence new.
  auto library = std::shared_ptr<MediaLibrary>(new MediaLibrary(std::move(options)));
  // The weak link is set before the loader receives writer_, so entities of the very first
  // snapshot can already write.
  library->writer_->library = library;
  const Options& o = library->options_;

  library->appPlaylists_ = std::make_unique<AppPlaylistStore>(o.dataFolder / "Playlists");
  // The main thread's connection opens first, so that it is the one to find and move aside
  // a damaged file.
  // The index is checked on another thread meanwhile: each check reads its whole file.
  auto opening = std::async(std::launch::async, [path = o.dataFolder / "library.sqlite"] {
    return LibraryDatabase::open(path);
  });
  library->mainUser_ =
      std::make_unique<UserDatabase>(UserDatabase::open(o.dataFolder / "userdata.sqlite"));
  if (const auto& damage = library->mainUser_->damage()) {
    library->problems_.push_back("Your listening history could not be read (" + damage->reason +
                                 "). It was kept as " + damage->movedTo.string() +
                                 " and a new one was started.");
  }
  // get() rethrows here any exception LibraryDatabase::open threw on the worker thread. A damaged
  // index is only logged, not added to problems_, since a scan rebuilds it.
  auto index = opening.get();
  if (const auto& damage = index.damage()) {
    Log::warning("library", "the library index was damaged (" + damage->reason +
                                "); it will be rebuilt from the music folder");
  }
  library->scan_ = std::unique_ptr<Connections>(new Connections{
      std::move(index), UserDatabase::openChecked(o.dataFolder / "userdata.sqlite"),
      TagReader(o.readLimits),
      // A bad file can crash, hang or get the program killed, all of which the system-level
      // journal survives; a disk flush per file would halve the speed of a first scan.
      ReadJournal(ReadJournal::defaultLocation(o.dataFolder), ReadJournal::Durability::System),
      LibraryLoader(library->artwork_, library->states_, library->writer_, TitleOrder::current(),
                    library->appPlaylists_.get())});
  // The queue is made only after scan_ exists. The first load uses sync, so open() returns with a
  // snapshot already in place.
  library->queue_ = std::make_unique<foundation::SerialQueue>("LibraryScanQueue");
  library->queue_->sync([&] {
    // swapIn finds no earlier snapshot here, so no change notification is posted for the opening
    // state.
    library->swapIn(library->scan_->loader.load(library->scan_->library, library->scan_->user));
  });
  // Freed on the queue while the caller goes on with the snapshot.
  library->queue_->async([raw = library.get()] { raw->scan_->loader.releaseReads(); });
  return library;
}

std::shared_ptr<const LibrarySnapshot> MediaLibrary::snapshot() const {
  // The caller gets its own shared pointer and keeps that state even after a later swapIn.
  std::lock_guard lock(snapshotMutex_);
  return snapshot_;
}

std::vector<std::string> MediaLibrary::problems() const {
  // No lock, because problems_ is written only inside open(), before the library is shared.
  return problems_;
}

void MediaLibrary::onMain(std::function<void()> task) {
  // Without an installed main run loop the task runs at once on the calling thread, which for
  // scans is the library's queue.
  if (foundation::RunLoop::mainIfInstalled()) {
    foundation::MainQueue::async(std::move(task));
  } else {
    task();
  }
}

void MediaLibrary::reload() {
  // Must run on the queue, since scan_'s connections are used there only.
  swapIn(scan_->loader.load(scan_->library, scan_->user));
  scan_->loader.releaseReads();
}

void MediaLibrary::swapIn(std::shared_ptr<const LibrarySnapshot> snapshot) {
  bool first = false;
  {
    std::lock_guard lock(snapshotMutex_);
    first = !snapshot_;
    // The swap leaves the old snapshot in the parameter, which is released only after the lock is
    // dropped.
    snapshot_.swap(snapshot);
  }
  // Freeing a large old snapshot takes a while: not while readers wait for the lock.
  snapshot.reset();
  // The state the library opens with is no change to announce.
  if (first) return;
  onMain([] { foundation::NotificationCenter::defaultCenter().post(kDidChangeNotification); });
}

ScanReport MediaLibrary::runScan(const std::function<void(const ScanProgress&)>& progress) {
  ScanReport report;
  // An exception derived from std::exception becomes a cancelled report carrying its message, and
  // the reload check below still runs.
  try {
    Scanner::Options scanOptions{
        options_.musicFolder, options_.batchSize, {options_.dataFolder, options_.cacheFolder}};
    Scanner scanner(scanOptions, scan_->library, scan_->user, scan_->reader, scan_->journal);
    report = scanner.run(cancel_, progress);
  } catch (const std::exception& failure) {
    report.cancelled = true;
    report.error = failure.what();
    Log::error("library", std::string("the scan stopped: ") + failure.what());
  }
  // A rescan that found nothing new keeps the state the library has.
  const bool changed = report.added + report.updated + report.removed > 0 ||
                       !report.failures.empty() || report.playlistsChanged || !report.error.empty();
  // An error counts as a change, because batches committed before the failure are already in the
  // index. For example, 0 added, 0 updated and 0 removed, with no failures, no playlist change and
  // no error, returns here without reloading.
  if (!changed) return report;
  try {
    reload();
  } catch (const std::exception& failure) {
    Log::error("library", std::string("cannot load the library: ") + failure.what());
    // A scan error already in the report is kept in place of the reload error.
    if (report.error.empty()) report.error = failure.what();
  }
  return report;
}

void MediaLibrary::beginScan(ScanHandlers handlers) {
  // The task holds only a weak pointer, so queued scans do not keep a dropped library alive; once
  // it is gone the task does nothing.
  std::weak_ptr<MediaLibrary> weak = weak_from_this();
  queue_->async([weak, handlers = std::move(handlers)] {
    const auto library = weak.lock();
    if (!library) return;
    library->scanning_.store(true);
    // Cleared on the queue as the scan starts, so a cancelScan() made before this scan began has
    // no effect on it.
    library->cancel_.store(false);
    const auto progress = [&](const ScanProgress& state) {
      // The state is copied into each main-thread task, since the reference is valid only during
      // the call.
      if (handlers.progress) onMain([handler = handlers.progress, state] { handler(state); });
    };
    ScanReport report = library->runScan(progress);
    library->scanning_.store(false);
    if (handlers.completion) {
      onMain([handler = handlers.completion, report = std::move(report)] { handler(report); });
    }
  });
}

ScanReport MediaLibrary::scanAndWait(const std::function<void(const ScanProgress&)>& progress) {
  // Queued behind any scans already waiting, and the caller blocks until this one returns its
  // report.
  return queue_->sync([&] {
    scanning_.store(true);
    cancel_.store(false);
    ScanReport report = runScan(progress);
    scanning_.store(false);
    return report;
  });
}

void MediaLibrary::startWatching(double debounceSeconds) {
  debounceSeconds_ = debounceSeconds;
  std::weak_ptr<MediaLibrary> weak = weak_from_this();
  // Each burst of changes starts the wait again; only the last wait starts a scan.
  auto changed = [weak] {
    // Hops to the main thread, where changeGeneration_ and debounceSeconds_ are used, whatever
    // thread the watcher calls from.
    foundation::MainQueue::async([weak] {
      const auto library = weak.lock();
      // A missing watcher_ drops callbacks that arrive after stopWatching().
      if (!library || !library->watcher_) return;
      // For example, changes at 0 s and 1 s with a 2 s wait take generations 1 and 2. The timer at
      // 2 s sees generation 1 as stale, and only the one at 3 s scans.
      const std::uint64_t generation = ++library->changeGeneration_;
      foundation::MainQueue::after(library->debounceSeconds_, [weak, generation] {
        const auto later = weak.lock();
        if (later && later->watcher_ && later->changeGeneration_ == generation) later->beginScan();
      });
    });
  };
  watcher_ =
      std::make_unique<FolderWatcher>(options_.musicFolder, std::move(changed),
                                      std::vector{options_.dataFolder, options_.cacheFolder});
}

void MediaLibrary::stopWatching() {
  watcher_.reset();
}

bool MediaLibrary::writeItemProperty(const Item& item, std::string_view property,
                                     const Value& value) {
  const std::uint64_t key = item.data().userRecordKey;
  const auto number = value.toUInt64();
  // Refuses songs without a user record (key 0), values with no unsigned integer reading, and
  // doubles even when they hold a whole number.
  if (key == 0 || !number || value.kind() == Value::Kind::Double) return false;
  try {
    if (property == "likedState" && *number <= 2) {
      // The database comes first: the shared UserState, which every snapshot's copy of the song
      // sees, changes only after the database accepted the value.
      if (!mainUser_->setLikedState(key, static_cast<LikedState>(*number))) return false;
      item.sharedUser()->setLikedState(static_cast<std::uint32_t>(*number));
      return true;
    }
    if (property == "rating" && *number <= 5) {
      if (!mainUser_->setRating(key, static_cast<std::uint32_t>(*number))) return false;
      item.sharedUser()->setRating(static_cast<std::uint32_t>(*number));
      return true;
    }
  } catch (const std::exception& failure) {
    Log::error("library", "cannot save " + std::string(property) + " of " + item.data().path +
                              ": " + failure.what());
  }
  return false;
}

bool MediaLibrary::writePlaylistProperty(const Playlist& playlist, std::string_view property,
                                         const Value& value) {
  const auto number = value.toUInt64();
  if (property != "likedState" || !number || *number > 2 || value.kind() == Value::Kind::Double) {
    return false;
  }
  // The key is the cloud ID, or else the decimal persistent ID (ID 42 gives "42"). The same key
  // selects the shared state below.
  const std::string key = playlist.data().cloudGlobalID.empty()
                              ? std::to_string(playlist.persistentID())
                              : playlist.data().cloudGlobalID;
  try {
    mainUser_->setPlaylistLikedState(key, static_cast<LikedState>(*number));
  } catch (const std::exception& failure) {
    Log::error("library",
               "cannot save the liked state of " + playlist.name() + ": " + failure.what());
    return false;
  }
  // Reached only after the database write succeeded, so memory never runs ahead of the file.
  states_.playlist(key)->setLikedState(static_cast<std::uint32_t>(*number));
  return true;
}

bool MediaLibrary::recordPlay(const Item& item, foundation::Date when) {
  const std::uint64_t key = item.data().userRecordKey;
  try {
    if (key == 0 || !mainUser_->recordPlay(key, when)) return false;
  } catch (const std::exception& failure) {
    Log::error("library", std::string("cannot count a play: ") + failure.what());
    return false;
  }
  UserState& state = *item.sharedUser();
  // The in-memory count rises only after the database recorded the play, keeping the two in step.
  state.setPlayCount(state.playCount() + 1);
  state.setLastPlayedDate(when);
  return true;
}

bool MediaLibrary::recordSkip(const Item& item, foundation::Date when) {
  const std::uint64_t key = item.data().userRecordKey;
  try {
    if (key == 0 || !mainUser_->recordSkip(key, when)) return false;
  } catch (const std::exception& failure) {
    Log::error("library", std::string("cannot count a skip: ") + failure.what());
    return false;
  }
  UserState& state = *item.sharedUser();
  state.setSkipCount(state.skipCount() + 1);
  state.setLastSkippedDate(when);
  return true;
}

void MediaLibrary::reloadInBackground() {
  std::weak_ptr<MediaLibrary> weak = weak_from_this();
  // Like beginScan, a dropped library turns the queued reload into a no-op. Errors are only
  // logged.
  queue_->async([weak] {
    const auto library = weak.lock();
    if (!library) return;
    try {
      library->reload();
    } catch (const std::exception& failure) {
      Log::error("library", std::string("cannot load the library: ") + failure.what());
    }
  });
}

void MediaLibrary::createPlaylist(
    std::string name, std::function<void(PlaylistPtr, const std::string& error)> completion) {
  std::weak_ptr<MediaLibrary> weak = weak_from_this();
  queue_->async([weak, name = std::move(name), completion = std::move(completion)] {
    const auto library = weak.lock();
    if (!library) return;
    PlaylistPtr made;
    std::string error;
    try {
      // The reload follows the file's creation, so the lookup below searches a snapshot that
      // includes the new playlist.
      const AppPlaylist playlist = library->appPlaylists_->create(name);
      library->reload();
      made = library->snapshot()->playlistWithPersistentID(playlist.persistentID);
    } catch (const std::exception& failure) {
      error = failure.what();
      Log::error("library", "cannot make the playlist \"" + name + "\": " + error);
    }
    // Runs on the queue; error is empty when the playlist was made.
    if (completion) completion(std::move(made), error);
  });
}

bool MediaLibrary::addItemsToPlaylist(const Playlist& playlist, const std::vector<ItemPtr>& items) {
  if (!playlist.isEditable()) return false;
  std::vector<PlaylistEntry> entries;
  for (const auto& item : items) {
    if (!item) continue;
    const ItemData& data = item->data();
    PlaylistEntry entry;
    // Songs without a path become URL entries located by playbackStoreID. An entry whose location
    // is still empty is skipped.
    entry.kind = data.path.empty() ? PlaylistEntry::Kind::Url : PlaylistEntry::Kind::File;
    entry.location = data.path.empty() ? data.playbackStoreID : data.path;
    entry.title = data.tags.title;
    // A duration of zero or less is left unset.
    if (data.tags.duration > 0) entry.duration = data.tags.duration;
    if (!entry.location.empty()) entries.push_back(std::move(entry));
  }
  try {
    // A false from the store is returned as is, with no reload.
    if (!appPlaylists_->append(playlist.data().cloudGlobalID, entries)) return false;
  } catch (const std::exception& failure) {
    Log::error("library",
               "cannot add to the playlist \"" + playlist.name() + "\": " + failure.what());
    return false;
  }
  // The reload is queued, so the change shows in a later snapshot, not in the one the caller
  // holds.
  reloadInBackground();
  return true;
}

std::optional<fs::path> MediaLibrary::addFileToLibrary(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error) || !TagReader::readsExtension(file)) {
    Log::warning("library", "not an audio file the library reads: " + file.string());
    return std::nullopt;
  }
  const fs::path folder = options_.musicFolder / "Imported";
  fs::create_directories(folder, error);
  fs::path target = folder / file.filename();
  // Takes the first free name: song.mp3, then song 2.mp3, then song 3.mp3, and so on.
  for (int n = 2; fs::exists(target, error); ++n) {
    target = folder / (file.stem().string() + " " + std::to_string(n) + file.extension().string());
  }
  // copy_file with the default options refuses to replace a file that appeared meanwhile.
  if (!fs::copy_file(file, target, error)) {
    Log::error("library", "cannot copy " + file.string() + " into the library: " + error.message());
    return std::nullopt;
  }
  // The copy enters the snapshot only after this queued scan indexes it.
  beginScan();
  return target;
}

ItemPtr MediaLibrary::outsideItem(const std::string& location) {
  if (location.empty()) return nullptr;
  std::string uri = location;
  OutsideItemDetails details;
  // Any location containing "://" is treated as a URL and accepted only if isStreamURL agrees.
  // Everything else is taken as a file path.
  const bool isURL = location.find("://") != std::string::npos;
  if (isURL) {
    if (!isStreamURL(location)) return nullptr;
    details.title = location;
  } else {
    std::error_code error;
    // The normalized absolute path is both the remembered URI and the value compared with library
    // paths below.
    const fs::path path = fs::absolute(location, error).lexically_normal();
    if (error || !fs::is_regular_file(path, error)) return nullptr;
    uri = path.string();
    // A file of the library is the library's song.
    for (const auto& item : snapshot()->allItems()) {
      if (item->data().existsInLibrary && item->data().path == uri) return item;
    }
    details.title = path.stem().string();
    // What the file says of itself, when it says it; the name stands in otherwise.
    if (TagReader::readsExtension(path)) {
      const TagReadResult read = TagReader(options_.readLimits).read(path);
      if (const auto* tags = std::get_if<SongTags>(&read)) {
        if (!tags->title.empty()) details.title = tags->title;
        details.artist = tags->artist;
        details.album = tags->album;
        details.duration = tags->duration;
      }
    }
  }
  try {
    // Throws on a database failure, which the catch below turns into null.
    const OutsideItemRecord record = mainUser_->rememberOutsideItem(uri, details);
    // Queries that include songs outside the library see it from the next state on.
    reloadInBackground();
    // Built straight from the record, so the caller has the item before the background reload
    // lands.
    return scan_->loader.outsideItem(record);
  } catch (const std::exception& failure) {
    Log::error("library", "cannot remember " + uri + ": " + failure.what());
    return nullptr;
  }
}

}  // namespace platform::media
