#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/media/FileStamp.h"

namespace platform::media {

// Lists the files below a folder, depth first in the order the system gives them, with plain
// POSIX calls: at 100,000 files std::filesystem's iterator spends more on building paths
// than the listing itself costs.
//
// Entries whose names begin with '.' are skipped, hidden folders are not entered, and
// neither are the excluded folders (however their path is spelled) nor symbolic links to
// folders. A symbolic link to a file counts as that file. A folder that cannot be read is
// skipped: silently when permission is denied, else with a log line. Runs on the calling
// thread; nothing here throws but for lack of memory.
class FolderWalk {
 public:
  // A regular file found by the walk; valid during the visit only.
  class File {
   public:
    // The walked folder's path joined with the names below it ("Music/Ann/01 One.mp3").
    const std::string& path() const noexcept { return path_; }
    std::string_view name() const noexcept { return name_; }
    // Size and modification time, following a symbolic link; nullopt when the file has
    // vanished since it was listed.
    std::optional<FileStamp> stamp() const;

   private:
    friend class FolderWalk;
    File(const std::string& path, const char* name, int folder) noexcept
        : path_(path), name_(name), folder_(folder) {}
    const std::string& path_;
    const char* name_;  // the last part of the path
    int folder_;        // the open folder that holds the file
  };
  using Visitor = std::function<void(const File&)>;

  explicit FolderWalk(const std::vector<std::filesystem::path>& excluded);

  // Visits every file below `folder`; stops early once `cancel` is set. Returns false, with
  // a log line, when `folder` itself cannot be listed.
  bool run(const std::filesystem::path& folder, const std::atomic<bool>& cancel,
           const Visitor& visit) const;

 private:
  struct Identity {
    dev_t device;
    ino_t inode;
    bool operator==(const Identity&) const = default;
  };
  void walkFolder(int descriptor, std::string& path, const std::atomic<bool>& cancel,
                  const Visitor& visit) const;
  bool isExcluded(int descriptor) const;

  std::vector<Identity> excluded_;
};

}  // namespace platform::media
