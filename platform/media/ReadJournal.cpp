/*
 * Keeps a file of paths whose reading crashed or hung, so later runs can skip them. The file holds
 * a header, "failed" lines, then "reading" lines for paths being read now. beginReading appends a
 * reading line after those, and endReading cuts the file back to the end of the failed list and
 * writes the remaining reading lines. On Hung, endReading adds the path to failed_ and replaces
 * the whole file through a temporary and a rename. At load, reading lines left by an earlier run
 * become failed paths. Every public member holds mutex_; helpers take the lock as proof that it is
 * held. After a write error the journal keeps working in memory.
 */
#include "platform/media/ReadJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/Log.h"

namespace platform::media {
namespace {

using foundation::Log;

constexpr std::string_view kLogCategory = "tags";
constexpr std::string_view kHeader = "orvane read journal 1\n";
constexpr std::string_view kFailedPrefix = "failed ";
constexpr std::string_view kReadingPrefix = "reading ";
// The journal holds paths only; anything larger is not one of ours.
constexpr std::size_t kMaxJournalBytes = 16 << 20;

// Paths may hold any byte but "/" and NUL; line breaks and "%" are escaped as %XX.
std::string escaped(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x20 and "%" are escaped, and all others are kept. "a%b\n" becomes "a%25b%0A".
    if (byte < 0x20 || c == '%') {
      text += '%';
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    } else {
      text += c;
    }
  }
  return text;
}

int hexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string path;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A raw control byte means the line is damaged, so the path is rejected.
    if (byte < 0x20) return std::nullopt;
    if (text[i] != '%') {
      path += text[i];
      continue;
    }
    // Two hex digits must follow "%": "ab%4" is rejected, while "%41" (i = 0, size 3) passes.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high << 4 | low);
    i += 2;
  }
  // An empty path, or one holding NUL (written as "%00"), is rejected.
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

// pwrite() writes at an explicit offset, so the descriptor's file position does not matter. The
// offset advances past each partial write.
bool writeAll(int descriptor, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t written =
        ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

// Works for any container of strings, such as the failed set or the reading list; each path
// becomes prefix, escaped path and "\n".
std::string lines(std::string_view prefix, const auto& paths) {
  std::string text;
  for (const std::string& path : paths) {
    text += prefix;
    text += escaped(path);
    text += '\n';
  }
  return text;
}

std::string systemError() {
  return std::strerror(errno);
}

}  // namespace

std::filesystem::path ReadJournal::defaultLocation(const std::filesystem::path& dataFolder) {
  return dataFolder / "read-journal";
}

ReadJournal::ReadJournal(std::filesystem::path file, Durability durability)
    : file_(std::move(file)), durability_(durability) {
  // The helpers require the lock, so the constructor takes it too.
  std::unique_lock lock(mutex_);
  load(lock);
  // Paths from the previous run's leftover reading lines are in failed_ by now. The rewrite stores
  // them as failed lines, writes no reading lines and opens descriptor_ for later appends.
  rewrite(lock);
}

ReadJournal::~ReadJournal() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool ReadJournal::failedBefore(const std::filesystem::path& path) const {
  std::lock_guard lock(mutex_);
  // Lookup compares the exact path string, with no normalization, so "a/../b" and "b" differ.
  return failed_.contains(path.native());
}

std::vector<std::filesystem::path> ReadJournal::failedPaths() const {
  std::lock_guard lock(mutex_);
  return {failed_.begin(), failed_.end()};
}

void ReadJournal::beginReading(const std::filesystem::path& path) {
  std::unique_lock lock(mutex_);
  // The path is recorded in memory even when the file cannot be written, so later rewrites still
  // include it.
  reading_.push_back(path.native());
  if (descriptor_ < 0) return;
  const std::string line = std::string(kReadingPrefix) + escaped(path.native()) + '\n';
  // The line goes right after the failed list and the current reading lines. With Durability::Disk
  // it is synced before reading starts, so a crash during the read still finds it.
  if (!writeAll(descriptor_, line, listLength_ + readingLength_) ||
      (durability_ == Durability::Disk && ::fdatasync(descriptor_) != 0)) {
    giveUpWriting(lock, systemError());
    return;
  }
  readingLength_ += line.size();
}

void ReadJournal::endReading(const std::filesystem::path& path, Outcome outcome) {
  std::unique_lock lock(mutex_);
  // Only the first matching entry is removed; a path begun twice keeps one entry.
  const auto found = std::find(reading_.begin(), reading_.end(), path.native());
  if (found != reading_.end()) reading_.erase(found);
  // A hung path is added to the failed list, which needs a full rewrite. Its reading line
  // disappears because it has left reading_.
  if (outcome == Outcome::Hung) {
    failed_.insert(path.native());
    rewrite(lock);
  } else {
    // Only the reading lines change, and they are rewritten without a sync.
    rewriteReadingLines(lock);
  }
}

void ReadJournal::forget(const std::filesystem::path& path) {
  std::unique_lock lock(mutex_);
  // The file is rewritten only when a path was actually removed.
  if (failed_.erase(path.native()) > 0) rewrite(lock);
}

void ReadJournal::load(const std::unique_lock<std::mutex>&) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  // Any error in getting the size, such as a missing file, leaves the journal empty.
  if (error) return;  // a first run
  if (size > kMaxJournalBytes) {
    Log::warning(kLogCategory, "the read journal " + file_.string() +
                                   " is far too large to be ours; starting a new one");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  std::string content(static_cast<std::size_t>(size), '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  // If the file has shrunk since its size was taken, the content is cut to what was read.
  content.resize(static_cast<std::size_t>(in.gcount()));

  std::size_t ignored = 0;
  std::string_view rest = content;
  // Without the header, the content is still parsed line by line, and the missing header counts as
  // one ignored line.
  if (rest.starts_with(kHeader)) {
    rest.remove_prefix(kHeader.size());
  } else if (!rest.empty()) {
    ++ignored;
  }
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // A line without its break was cut short by a crash while writing it.
    const std::string_view line = rest.substr(0, end);
    // Drops the line together with its break.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (end == std::string_view::npos) {
      ++ignored;
      continue;
    }
    std::optional<std::string> path;
    if (line.starts_with(kFailedPrefix)) {
      path = unescaped(line.substr(kFailedPrefix.size()));
      if (path) failed_.insert(*path);
    } else if (line.starts_with(kReadingPrefix)) {
      path = unescaped(line.substr(kReadingPrefix.size()));
      // A leftover reading line means the reader never finished that path. The warning is logged
      // only once for each newly failed path.
      if (path && failed_.insert(*path).second) {
        Log::warning(kLogCategory, "the reader crashed or hung on " + *path +
                                       " in an earlier run; it will not be read again");
      }
    }
    // Lines with an unknown prefix or a bad escape are counted here.
    if (!path) ++ignored;
  }
  if (ignored > 0) {
    Log::warning(kLogCategory, "ignored " + std::to_string(ignored) +
                                   " unreadable line(s) in the read journal " + file_.string());
  }
}

void ReadJournal::rewrite(const std::unique_lock<std::mutex>& lock) {
  const std::string list = std::string(kHeader) + lines(kFailedPrefix, failed_);
  const std::string readingLines = lines(kReadingPrefix, reading_);

  // A new file that replaces the old one whole: a crash leaves one or the other.
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // A fixed temporary name; O_TRUNC discards any leftover from a crash during an earlier rewrite.
  const std::filesystem::path temporary = file_.string() + ".new";
  const int descriptor =
      ::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    giveUpWriting(lock, systemError());
    return;
  }
  // The content is flushed before the rename, so the journal's name always points at a complete
  // file.
  if (!writeAll(descriptor, list + readingLines, 0) || ::fsync(descriptor) != 0 ||
      ::rename(temporary.c_str(), file_.c_str()) != 0) {
    const std::string why = systemError();
    ::close(descriptor);
    ::unlink(temporary.c_str());
    giveUpWriting(lock, why);
    return;
  }
  // The descriptor now belongs to the journal's own name.
  if (const int folder = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  // Lengths are recorded for later offsets. With no failed paths, listLength_ is the 22-byte
  // header, so the first reading line is written at offset 22.
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = descriptor;
  listLength_ = list.size();
  readingLength_ = readingLines.size();
}

void ReadJournal::rewriteReadingLines(const std::unique_lock<std::mutex>& lock) {
  if (descriptor_ < 0) return;
  const std::string readingLines = lines(kReadingPrefix, reading_);
  // Cuts the file back to the end of the failed list, then writes the current reading lines after
  // it.
  if (::ftruncate(descriptor_, static_cast<off_t>(listLength_)) != 0 ||
      !writeAll(descriptor_, readingLines, listLength_)) {
    giveUpWriting(lock, systemError());
    return;
  }
  readingLength_ = readingLines.size();
}

// Once the descriptor is closed, beginReading and rewriteReadingLines stop writing. A later
// rewrite, from a hung read or from forget, opens a new file and tries again.
void ReadJournal::giveUpWriting(const std::unique_lock<std::mutex>&, std::string_view why) {
  Log::error(kLogCategory, "cannot write the read journal " + file_.string() + " (" +
                               std::string(why) +
                               "); files that crash the reader will be read again next time");
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace platform::media
