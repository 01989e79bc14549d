// Writing playlist files; reading them is in PlaylistFile.cpp.

#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/Log.h"
#include "platform/media/PlaylistFile.h"

namespace platform::media {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Bytes below 0x20 and DEL count as control characters. Bytes from 0x80 up, such as those of UTF-8
// characters, do not, because the comparison is on the unsigned value.
bool isControl(char c) noexcept {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// Writes "%" and the byte's two uppercase hex digits. A tab (0x09) becomes "%09". The unsigned
// cast makes a byte like 0xC3 give "%C3" rather than a negative index into kHex.
void appendEscaped(std::string& text, char c) {
  const auto byte = static_cast<unsigned char>(c);
  text += '%';
  text += kHex[byte >> 4];
  text += kHex[byte & 0xF];
}

// A path as a file:// URL: everything but unreserved characters and "/" escaped.
std::string fileUrl(std::string_view path) {
  std::string url = "file://";
  for (const char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += c;
    } else {
      appendEscaped(url, c);
    }
  }
  return url;
}

// Whether reading the path back from its own line would change it.
bool needsUrl(std::string_view path) noexcept {
  for (const char c : path) {
    if (isControl(c)) return true;
  }
  // Besides control characters, an empty path or one that begins or ends with a space or tab also
  // qualifies.
  return path.empty() || path.front() == ' ' || path.front() == '\t' || path.back() == ' ' ||
         path.back() == '\t';
}

std::string locationLine(const PlaylistEntry& entry) {
  if (entry.kind == PlaylistEntry::Kind::Url) {
    std::string url;
    for (const char c : entry.location) {
      if (isControl(c)) {
        appendEscaped(url, c);
      } else {
        url += c;
      }
    }
    return url;
  }
  if (entry.location.starts_with('/')) {
    return needsUrl(entry.location) ? fileUrl(entry.location) : entry.location;
  }
  // An empty location also lands here, because needsUrl is true for it, so it is left out.
  if (needsUrl(entry.location)) return {};
  // A relative name starting with "#" would read as a comment.
  return entry.location.starts_with('#') ? "./" + entry.location : entry.location;
}

// Reads errno, so callers must take it before close() or unlink() can overwrite it; write()
// captures `why` first for that reason.
std::string systemError() {
  return std::strerror(errno);
}

// write() may store fewer bytes than asked, so this loops until all are written. A call
// interrupted by a signal (EINTR) is retried. A zero-byte result counts as failure, so the loop
// cannot spin forever.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file beside `file`, named so that it cannot collide with another writer's.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  std::random_device entropy;
  // Each attempt tries a hidden name such as ".list.m3u8.tmp-3F0A91C2". O_EXCL makes a name that
  // already exists fail with EEXIST, which means try again; any other error returns -1 at once
  // with errno set. After 16 collisions it gives up with errno still EEXIST.
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string suffix = ".tmp-";
    for (int i = 0; i < 8; ++i)
      suffix += kHex[entropy() & 0xF];
    temporary = file.parent_path() / ("." + file.filename().string() + suffix);
    // 0666 before the umask, as any new file of the user's.
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

}  // namespace

std::string PlaylistFile::format(std::span<const PlaylistEntry> entries) {
  std::string text = "#EXTM3U\n";
  for (const auto& entry : entries) {
    const std::string location = locationLine(entry);
    if (location.empty()) {
      foundation::Log::warning("playlists",
                               "left out an entry that one line cannot hold: " + entry.location);
      continue;
    }
    // A duration that is absent, negative, NaN or infinite is written as -1. Any other value is
    // rounded to the nearest second, so 241.6 becomes 242.
    const long seconds = entry.duration && *entry.duration >= 0 && std::isfinite(*entry.duration)
                             ? std::lround(*entry.duration)
                             : -1;
    // The title is copied because the entry is const. Replacing control characters keeps the
    // #EXTINF text on its one line.
    std::string title = entry.title;
    for (char& c : title) {
      if (isControl(c)) c = ' ';
    }
    text += "#EXTINF:" + std::to_string(seconds) + "," + title + "\n";
    text += location + "\n";
  }
  return text;
}

void PlaylistFile::write(const std::filesystem::path& file,
                         std::span<const PlaylistEntry> entries) {
  // Formatting happens before any file is created, so a failure while formatting leaves nothing
  // behind.
  const std::string text = format(entries);
  std::filesystem::path temporary;
  const int descriptor = createTemporary(file, temporary);
  if (descriptor < 0) throw PlaylistFileError::unwritable(file, systemError());

  // A rewritten playlist keeps the permissions it had.
  struct stat existing {};
  // When `file` does not exist yet, stat() fails and the temporary keeps the mode open() gave it.
  // The result of fchmod() is ignored.
  if (::stat(file.c_str(), &existing) == 0) ::fchmod(descriptor, existing.st_mode & 07777);

  // The data is flushed before the rename, so the name never points at content that is not yet on
  // disk. On failure only the temporary is removed; `file` is untouched.
  if (!writeAll(descriptor, text) || ::fsync(descriptor) != 0) {
    const std::string why = systemError();
    ::close(descriptor);
    ::unlink(temporary.c_str());
    throw PlaylistFileError::unwritable(file, why);
  }
  // close() can report a write error that was deferred. rename() then replaces `file` in one step.
  if (::close(descriptor) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
    const std::string why = systemError();
    ::unlink(temporary.c_str());
    throw PlaylistFileError::unwritable(file, why);
  }
  // The rename itself reaches the disk with the folder.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // A failure to open or sync the folder is ignored: by then `file` already holds the new content,
  // so nothing is thrown.
  if (const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
}

}  // namespace platform::media
