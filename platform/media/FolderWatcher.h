#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::media {

// Watches a folder and every folder below it (inotify) and says when anything in them is
// created, changed, moved or deleted. New folders are watched as they appear. The handler
// runs on the watcher's own thread, once per burst of events read together; the caller
// debounces. When the system's watch limit is reached the rest is logged and left
// unwatched: a later scan still finds every change.
class FolderWatcher {
 public:
  using Handler = std::function<void()>;

  // Starts watching at once. `excluded` folders (and what is below them) are not watched.
  FolderWatcher(std::filesystem::path root, Handler onChange,
                std::vector<std::filesystem::path> excluded = {});
  // Stops the thread; no handler runs after it returns.
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // False when inotify could not be used at all.
  bool isWatching() const noexcept { return inotify_ >= 0; }
  // Folders watched now (for tests and the log). Watcher thread only, or before it starts.
  std::size_t watchedFolderCount() const noexcept { return watchCount_.load(); }

 private:
  void addTree(const std::filesystem::path& folder);
  void addFolder(const std::filesystem::path& folder);
  bool isExcluded(const std::filesystem::path& folder) const;
  void run();

  std::filesystem::path root_;
  Handler onChange_;
  std::vector<std::filesystem::path> excluded_;
  int inotify_ = -1;
  int wake_ = -1;                                           // eventfd that tells the thread to stop
  std::unordered_map<int, std::filesystem::path> folders_;  // watcher thread (and constructor)
  std::atomic<std::size_t> watchCount_{0};
  bool limitLogged_ = false;
  std::thread thread_;
};

}  // namespace platform::media
