/*
 * Keeps an inotify watch on the root folder and on every folder below it, and calls the handler
 * when any watched folder reports an event. The constructor sets up the inotify and eventfd
 * descriptors, watches the existing tree and then starts the thread. run() then waits on both
 * descriptors and adds watches for folders as they appear. The folders_ map from watch descriptor
 * to path is written by the constructor before the thread starts, and by the thread alone after
 * that. The destructor signals the eventfd and joins the thread before it closes either
 * descriptor.
 */
#include "platform/media/FolderWatcher.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/foundation/Log.h"

namespace platform::media {
namespace fs = std::filesystem;
using foundation::Log;

namespace {

// IN_ONLYDIR makes inotify_add_watch fail on anything that is not a folder. IN_DELETE_SELF is here
// so that a deleted folder's watch ends with IN_IGNORED, which run() uses to forget it.
constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_DELETE_SELF | IN_ATTRIB | IN_ONLYDIR;

}  // namespace

FolderWatcher::FolderWatcher(fs::path root, Handler onChange, std::vector<fs::path> excluded)
    : root_(std::move(root)), onChange_(std::move(onChange)), excluded_(std::move(excluded)) {
  inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // When either descriptor fails, both are closed and left at -1, and no thread starts.
  // isWatching() then reports false, and the destructor's join and close are skipped.
  if (inotify_ < 0 || wake_ < 0) {
    Log::warning("watcher", std::string("cannot watch the music folder: ") + std::strerror(errno));
    if (inotify_ >= 0) close(inotify_);
    if (wake_ >= 0) close(wake_);
    inotify_ = wake_ = -1;
    return;
  }
  // The tree is watched before the thread starts, so folders_ is never written by two threads at
  // once.
  addTree(root_);
  thread_ = std::thread([this] { run(); });
}

FolderWatcher::~FolderWatcher() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    // Writing 1 to the eventfd makes poll() in run() return with the wake descriptor readable, and
    // run() then returns. The result is ignored because a failed write would leave nothing else to
    // try.
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    thread_.join();
  }
  if (inotify_ >= 0) close(inotify_);
  if (wake_ >= 0) close(wake_);
}

// fs::equivalent compares the file identity, not the spelling, so "a/../b" matches "b". A path
// that cannot be checked, such as a missing one, sets the error and counts as not excluded.
bool FolderWatcher::isExcluded(const fs::path& folder) const {
  for (const auto& excluded : excluded_) {
    std::error_code error;
    if (fs::equivalent(folder, excluded, error)) return true;
  }
  return false;
}

void FolderWatcher::addFolder(const fs::path& folder) {
  const int watch = inotify_add_watch(inotify_, folder.c_str(), kEvents);
  if (watch < 0) {
    if (errno == ENOSPC && !limitLogged_) {
      limitLogged_ = true;
      Log::warning("watcher",
                   "the system's limit of watched folders is reached; changes in "
                   "further folders are found by the next scan");
    }
    return;
  }
  // inotify returns the same watch descriptor when a folder is watched twice, so the count rises
  // only for a descriptor not already in folders_.
  if (folders_.emplace(watch, folder).second) watchCount_.fetch_add(1);
}

void FolderWatcher::addTree(const fs::path& folder) {
  if (isExcluded(folder)) return;
  addFolder(folder);
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // A symbolic link to a folder is not watched, so that a link loop or a link out of the tree
    // adds no watches.
    if (!it->is_directory(error) || it->is_symlink(error)) continue;
    const std::string name = it->path().filename().string();
    if ((!name.empty() && name.front() == '.') || isExcluded(it->path())) {
      // Stops the iterator from descending into a hidden or excluded folder, so nothing below it
      // is watched either.
      it.disable_recursion_pending();
      continue;
    }
    addFolder(it->path());
  }
}

void FolderWatcher::run() {
  alignas(inotify_event) char buffer[16 * 1024];
  pollfd descriptors[2] = {{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}};
  for (;;) {
    if (poll(descriptors, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Log::warning("watcher", std::string("stopped watching: ") + std::strerror(errno));
      return;
    }
    // A stop request ends the thread at once, even with inotify events still waiting, so no
    // handler runs after the destructor's join.
    if (descriptors[1].revents != 0) return;
    bool changed = false;
    for (;;) {
      // The descriptor is non-blocking, so the read returns -1 once the queue is drained. This
      // loop therefore empties the whole queue before the handler runs.
      const ssize_t length = read(inotify_, buffer, sizeof buffer);
      if (length <= 0) break;
      for (ssize_t offset = 0; offset < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        // Each record is the fixed header followed by len bytes of name, padding included. For
        // example, a 16-byte header with len 16 moves the offset by 32.
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        changed = true;
        // IN_IGNORED arrives when a watch ends, for example when its folder is deleted. The
        // descriptor is dropped, and the count falls only if the descriptor was still in folders_.
        if (event->mask & IN_IGNORED) {
          if (folders_.erase(event->wd) > 0) watchCount_.fetch_sub(1);
          continue;
        }
        const bool newFolder =
            (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO));
        if (newFolder && event->len > 0) {
          if (const auto parent = folders_.find(event->wd); parent != folders_.end()) {
            // The whole new subtree is watched, because a folder moved in, or filled before its
            // watch took hold, may already hold folders of its own.
            addTree(parent->second / event->name);
          }
        }
      }
    }
    // Runs once per drained batch of events, however many records that batch held.
    if (changed && onChange_) onChange_();
  }
}

}  // namespace platform::media
