/*
 * Replaces a file's contents so that readers see either the old file or the new one. The data goes
 * into a fresh temporary file beside the target, is flushed and closed, and is then renamed over
 * the target, which POSIX rename does in one step. An existing target's permission bits are
 * carried over. A failing step removes the temporary file and reports the step with errno's text
 * through the optional error string.
 */
#include "platform/foundation/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::foundation {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const noexcept { return fd_; }
  // Closes now, reporting the error that a deferred write may only show here.
  bool close() noexcept {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

std::string reason(const char* step, int number) {
  return std::string(step) + ": " + std::strerror(number);
}

bool writeAll(int fd, std::string_view contents) noexcept {
  while (!contents.empty()) {
    // write may take only part; the rest is written from where it stopped, EINTR repeats the call,
    // and errno is left for the caller to report.
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens a new file named after `path` that no one else is using.
int createTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix = ".tmp-";
    // Eight hex digits from one random draw, lowest nibble first: 0x1234abcd gives
    // ".tmp-dcba4321".
    for (unsigned bits = device(), i = 0; i < 8; ++i, bits >>= 4)
      suffix += kDigits[bits & 0xF];
    temporary = path;
    temporary += suffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes a taken name fail with EEXIST, the only error that earns another try; any other
    // error returns -1 with errno set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error) {
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) return fail(error, "creating " + folder.string() + ": " + code.message());

  std::filesystem::path temporary;
  FileDescriptor file(createTemporary(path, temporary));
  if (file.get() < 0) return fail(error, reason("creating a temporary file", errno));

  struct stat existing {};
  bool ok = true;
  std::string problem;
  // Copies permission, setuid, setgid and sticky bits; when stat fails, as with no target yet, the
  // new file keeps 0666 narrowed by the umask.
  if (::stat(path.c_str(), &existing) == 0 && ::fchmod(file.get(), existing.st_mode & 07777) != 0) {
    ok = false;
    problem = reason("keeping the file's permissions", errno);
  }
  if (ok && !writeAll(file.get(), contents)) {
    ok = false;
    problem = reason("writing", errno);
  }
  // Flushed before the rename so the new name never points at data not yet on disk.
  if (ok && ::fsync(file.get()) != 0) {
    ok = false;
    problem = reason("flushing to disk", errno);
  }
  if (ok && !file.close()) {
    ok = false;
    problem = reason("closing", errno);
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    problem = reason("renaming into place", errno);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return fail(error, problem);
  }

  // The rename is only durable once the folder is flushed; the new file is in place already,
  // so a failure here is not reported as a failed write.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

}  // namespace platform::foundation
