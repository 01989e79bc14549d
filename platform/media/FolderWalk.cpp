/*
 * Walks a folder tree depth-first through directory descriptors and calls the visitor for each
 * regular file, counting symbolic links to regular files as regular files. Names starting with a
 * dot are skipped, links to folders are not entered, and excluded folders are matched by device
 * and inode. The cancel flag is checked before each entry. One path string is grown and trimmed in
 * place across the recursion.
 */
#include "platform/media/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/Log.h"

namespace platform::media {
namespace {

// O_DIRECTORY makes the open fail on anything that is not a folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

void logCannotList(const std::string& path, int error) {
  foundation::Log::warning("scanner", "cannot list " + path + ": " + std::strerror(error));
}

}  // namespace

std::optional<FileStamp> FolderWalk::File::stamp() const {
  struct stat info {};
  // Stats the entry relative to its folder's descriptor, following links, so a link reports its
  // target's size and time.
  if (::fstatat(folder_, name_, &info, 0) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.modifiedNanoseconds =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  return stamp;
}

FolderWalk::FolderWalk(const std::vector<std::filesystem::path>& excluded) {
  for (const auto& folder : excluded) {
    struct stat info {};
    // Folders that cannot be stat'd are dropped. Matching by device and inode catches any spelling
    // of the same folder.
    if (::stat(folder.c_str(), &info) == 0) excluded_.push_back({info.st_dev, info.st_ino});
  }
}

bool FolderWalk::isExcluded(int descriptor) const {
  if (excluded_.empty()) return false;
  struct stat info {};
  // A folder that cannot be stat'd is treated as not excluded.
  if (::fstat(descriptor, &info) != 0) return false;
  return std::find(excluded_.begin(), excluded_.end(), Identity{info.st_dev, info.st_ino}) !=
         excluded_.end();
}

bool FolderWalk::run(const std::filesystem::path& folder, const std::atomic<bool>& cancel,
                     const Visitor& visit) const {
  // Returns false only when the top folder cannot be opened; trouble further down is logged and
  // skipped.
  std::string path = folder.string();
  const int descriptor = ::open(path.c_str(), kFolderFlags);
  if (descriptor < 0) {
    logCannotList(path, errno);
    return false;
  }
  // The trailing slash lets names be appended directly: "/music" becomes "/music/".
  if (path.back() != '/') path += '/';
  walkFolder(descriptor, path, cancel, visit);
  return true;
}

// Takes `descriptor` and closes it. `path` ends with '/' and is as it was on return.
void FolderWalk::walkFolder(int descriptor, std::string& path, const std::atomic<bool>& cancel,
                            const Visitor& visit) const {
  // On success the stream owns the descriptor and closedir closes it; on failure it must be closed
  // here.
  DIR* folder = ::fdopendir(descriptor);
  if (folder == nullptr) {
    logCannotList(path, errno);
    ::close(descriptor);
    return;
  }
  const std::size_t base = path.size();
  while (!cancel.load()) {
    // Resetting errno tells the end of the listing (null with errno 0) apart from a read error.
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      if (errno != 0) logCannotList(path, errno);
      break;
    }
    const std::string_view name = entry->d_name;
    if (name.front() == '.') continue;  // hidden, and "." and ".."
    unsigned char type = entry->d_type;
    // The stat does not follow links, so a link is still seen as a link below.
    if (type == DT_UNKNOWN) {  // some file systems leave it to stat
      struct stat info {};
      if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = static_cast<unsigned char>(IFTODT(info.st_mode));
    }
    if (type == DT_LNK) {
      struct stat info {};
      // Only links to regular files are visited. Links to folders are never entered, so the walk
      // cannot loop through them.
      if (::fstatat(::dirfd(folder), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
        continue;  // dangling, or a link to a folder: not entered
      type = DT_REG;
    }
    path.resize(base);
    path += name;
    if (type == DT_DIR) {
      // O_NOFOLLOW makes the open fail if the entry has become a link since its type was read.
      // Permission errors are skipped without a log line.
      const int child = ::openat(::dirfd(folder), entry->d_name, kFolderFlags | O_NOFOLLOW);
      if (child < 0) {
        if (errno != EACCES) logCannotList(path, errno);
        continue;
      }
      if (isExcluded(child)) {
        ::close(child);
        continue;
      }
      path += '/';
      // The inner call trims path back to "…/name/", and the resize at the top of the next
      // iteration drops the rest.
      walkFolder(child, path, cancel, visit);
    } else if (type == DT_REG) {
      visit(File(path, entry->d_name, ::dirfd(folder)));
    }
  }
  // Restores path to its length on entry, as callers rely on.
  path.resize(base);
  ::closedir(folder);
}

}  // namespace platform::media
