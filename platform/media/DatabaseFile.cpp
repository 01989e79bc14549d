#include "platform/media/DatabaseFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>

#include "platform/foundation/Log.h"
#include "platform/sqlite/SqliteError.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using sqlite::Database;
using sqlite::SqliteError;

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
// Beside a file closed cleanly: its state then (see recordCleanClose).
constexpr const char* kCleanCloseSuffix = "-clean";

fs::path withSuffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// The reason the file cannot be a database at all, judged by its first bytes.
std::optional<std::string> headerProblem(const fs::path& path) {
  const auto size = fs::file_size(path);
  // SQLite treats an empty file as a new, empty database.
  if (size == 0) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  // Unreadable is not damaged: say so instead of moving the file.
  if (!in.is_open())
    throw fs::filesystem_error("cannot read", path,
                               std::make_error_code(std::errc::permission_denied));
  constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the first 16 bytes of a database
  std::array<char, sizeof(kMagic)> header{};
  in.read(header.data(), header.size());
  if (static_cast<std::size_t>(in.gcount()) < header.size() ||
      std::memcmp(header.data(), kMagic, sizeof(kMagic)) != 0)
    return std::string("the file is not an SQLite database");
  if (size < 100)
    return "the file is too short to be a database (" + std::to_string(size) + " bytes)";
  return std::nullopt;
}

// Looks at an existing file without changing it. Returns why it is damaged, or nothing
// when it is sound. Throws for a newer schema and for trouble outside the file.
std::optional<std::string> inspect(const fs::path& path, const sqlite::Migrations& migrations,
                                   bool checkIntegrity) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  if (auto problem = headerProblem(path)) return problem;
  try {
    Database look(path, {.access = Database::Access::ReadOnly});
    const std::vector<std::string> problems =
        checkIntegrity ? look.integrityCheck() : std::vector<std::string>();
    if (!problems.empty()) {
      std::string reason = "the integrity check failed: " + problems.front();
      if (problems.size() > 1)
        reason += " (and " + std::to_string(problems.size() - 1) + " more problems)";
      return reason;
    }
    const int version = look.userVersion();
    if (version > migrations.latestVersion())
      throw SqliteError::newerSchema(path.string(), version, migrations.latestVersion());
  } catch (const SqliteError& error) {
    if (error.isCorrupt()) return std::string(error.what());
    throw;
  }
  return std::nullopt;
}

Database openAndMigrate(const fs::path& path, const sqlite::Migrations& migrations,
                        Database::Durability durability) {
  Database database(path, {.access = Database::Access::ReadWriteCreate, .durability = durability});
  migrations.apply(database);
  return database;
}

bool isDamage(const SqliteError& error) {
  if (error.isEnvironmental()) return false;
  return error.isCorrupt() || error.kind() == SqliteError::Kind::MigrationFailed;
}

bool anyExists(const fs::path& path) {
  if (fs::exists(fs::symlink_status(path))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(fs::symlink_status(withSuffix(path, suffix)))) return true;
  }
  return false;
}

void renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  const int error = errno;
  // File systems without the flag: check, then rename. The name was free a moment ago.
  if (error == EINVAL || error == ENOSYS) {
    if (fs::exists(fs::symlink_status(to)))
      throw fs::filesystem_error("will not replace", from, to,
                                 std::make_error_code(std::errc::file_exists));
    fs::rename(from, to);
    return;
  }
  throw fs::filesystem_error("cannot move aside", from, to,
                             std::error_code(error, std::generic_category()));
}

std::string timestamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

// The file's identity and last change, as written in its clean-close mark: any write to it,
// or its replacement, changes one of them.
std::optional<std::string> fileState(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::to_string(info.st_dev) + ' ' + std::to_string(info.st_ino) + ' ' +
         std::to_string(info.st_size) + ' ' + std::to_string(info.st_mtim.tv_sec) + '.' +
         std::to_string(info.st_mtim.tv_nsec) + ' ' + std::to_string(info.st_ctim.tv_sec) + '.' +
         std::to_string(info.st_ctim.tv_nsec);
}

// Changes still in the write-ahead log, not in the file itself.
bool walHoldsChanges(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(withSuffix(path, "-wal"), error);
  return !error && size > 0;
}

// Whether the file is as a clean close left it. Removes the mark: from here on the file
// may change, and a crash must not leave it trusted.
bool takeCleanCloseMark(const fs::path& path) {
  const fs::path mark = withSuffix(path, kCleanCloseSuffix);
  std::string recorded;
  {
    std::ifstream in(mark);
    if (!in.is_open()) return false;
    std::getline(in, recorded);
  }
  std::error_code ignored;
  fs::remove(mark, ignored);
  if (walHoldsChanges(path)) return false;
  const auto state = fileState(path);
  return state && *state == recorded;
}

}  // namespace

void DatabaseFile::recordCleanClose(const fs::path& path) noexcept {
  try {
    if (walHoldsChanges(path)) return;
    const auto state = fileState(path);
    if (!state) return;
    std::ofstream out(withSuffix(path, kCleanCloseSuffix), std::ios::trunc);
    out << *state << '\n';
  } catch (...) {
    // Only a check skipped next time is lost.
  }
}

fs::path DatabaseFile::moveAside(const fs::path& path, std::chrono::system_clock::time_point when) {
  const std::string base = path.filename().string() + ".damaged-" + timestamp(when);
  fs::path target = path.parent_path() / base;
  for (int attempt = 2; anyExists(target); ++attempt)
    target = path.parent_path() / (base + "-" + std::to_string(attempt));

  renameWithoutReplacing(path, target);
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(path, suffix);
    if (fs::exists(fs::symlink_status(companion)))
      renameWithoutReplacing(companion, withSuffix(target, suffix));
  }
  return target;
}

DatabaseFile::Opened DatabaseFile::open(const fs::path& path, const sqlite::Migrations& migrations,
                                        Database::Durability durability) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());

  const bool trusted = takeCleanCloseMark(path);
  std::optional<std::string> damage = inspect(path, migrations, !trusted);
  if (!damage) {
    try {
      return {openAndMigrate(path, migrations, durability), std::nullopt, !trusted};
    } catch (const SqliteError& error) {
      if (!isDamage(error)) throw;
      damage = error.what();
    }
  }

  const fs::path movedTo = moveAside(path, std::chrono::system_clock::now());
  foundation::Log::warning("database", path.string() + " is damaged (" + *damage +
                                           "); moved it to " + movedTo.string() +
                                           " and started a new one");
  return {openAndMigrate(path, migrations, durability), DatabaseDamage{movedTo, *damage}};
}

Database DatabaseFile::openChecked(const fs::path& path, const sqlite::Migrations& migrations,
                                   Database::Durability durability) {
  return openAndMigrate(path, migrations, durability);
}

}  // namespace platform::media
