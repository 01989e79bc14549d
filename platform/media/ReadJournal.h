#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::media {

// The tag reader's crash guard. Before a file is parsed its path is written to the
// journal file and flushed to disk; after, it is cleared. A path still written there
// when the journal is next opened was being read when the program crashed or was
// killed, so that file is listed as having failed before and is not read again. The
// list itself lives in the same file and survives any number of restarts.
//
// The file is ours alone: unreadable lines in it are ignored with a log line, and a
// journal that cannot be written leaves the guard working for this run only (also
// logged). Nothing here throws except for lack of memory. Callable from any thread;
// every member takes the one lock, `mutex_`.
class ReadJournal {
 public:
  enum class Outcome {
    Finished,  // the read ended, well or badly: the path is cleared
    Hung,      // the read was abandoned for taking too long: the path joins the list
  };

  // How far a path is pushed before a read begins.
  enum class Durability {
    // To the disk (fdatasync): the guard holds even when the whole system goes down
    // mid-read. Costs a disk flush per file, a few milliseconds on common disks.
    Disk,
    // To the system only (write): survives the program crashing, hanging or being killed,
    // which is all a file can do to a reader; not a power loss while a file is read.
    System,
  };

  // Where the journal lives in the program's data folder.
  static std::filesystem::path defaultLocation(const std::filesystem::path& dataFolder);

  // Opens the journal at `file`, creating it (and its folder) when missing, and moves
  // every path left being read by the previous run to the list.
  explicit ReadJournal(std::filesystem::path file, Durability durability = Durability::Disk);
  ~ReadJournal();
  ReadJournal(const ReadJournal&) = delete;
  ReadJournal& operator=(const ReadJournal&) = delete;

  // Whether `path` crashed or hung the reader in an earlier run (or hung it in this one).
  bool failedBefore(const std::filesystem::path& path) const;
  // Every such path, in byte order.
  std::vector<std::filesystem::path> failedPaths() const;

  // Writes `path` down, as durably as the journal was asked to, before it returns.
  // Several reads may be under way at once, from different threads.
  void beginReading(const std::filesystem::path& path);
  // Clears `path` again (one beginReading() each). A process crash keeps what was
  // written; only a power loss in between can leave a path that did nothing wrong
  // listed, which forget() undoes.
  void endReading(const std::filesystem::path& path, Outcome outcome);

  // Takes `path` off the list, so that it is read again (after the file changed, say).
  void forget(const std::filesystem::path& path);

 private:
  // The unlocked steps take the caller's lock to show that it is held.
  void load(const std::unique_lock<std::mutex>& lock);
  void rewrite(const std::unique_lock<std::mutex>& lock);
  void rewriteReadingLines(const std::unique_lock<std::mutex>& lock);
  void giveUpWriting(const std::unique_lock<std::mutex>& lock, std::string_view why);

  const std::filesystem::path file_;
  const Durability durability_;
  mutable std::mutex mutex_;
  std::set<std::string> failed_;      // native paths; guarded by mutex_
  std::vector<std::string> reading_;  // native paths being read; guarded by mutex_
  int descriptor_ = -1;               // the open journal, or -1; guarded by mutex_
  std::uint64_t listLength_ = 0;      // bytes of the header and list lines; guarded by mutex_
  std::uint64_t readingLength_ = 0;   // bytes of the lines after them; guarded by mutex_
};

}  // namespace platform::media
