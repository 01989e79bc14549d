#include "platform/foundation/DamagedFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace platform::foundation {
namespace {

std::string timestamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames without replacing: 0 on success, else an errno value (EEXIST when taken).
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A filesystem without no-replace renames: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // No hard links either: check, then rename (a race with another writer is possible here).
  std::error_code code;
  if (std::filesystem::exists(to, code)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::filesystem::path> moveDamagedFileAside(
    const std::filesystem::path& path, std::string* error,
    std::chrono::system_clock::time_point when) {
  const std::string base = path.string() + ".damaged-" + timestamp(when);
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    std::filesystem::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    const int result = renameNoReplace(path, target);
    if (result == 0) return target;
    if (result != EEXIST) {
      if (error != nullptr) *error = std::strerror(result);
      return std::nullopt;
    }
  }
  if (error != nullptr) *error = "no free name beside the file";
  return std::nullopt;
}

}  // namespace platform::foundation
