#include "platform/media/DatabaseFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>
#include <time.h>

#include "platform/foundation/Log.h"
#include "platform/sqlite/SqliteError.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using sqlite::Database;
using sqlite::SqliteError;

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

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
std::optional<std::string> inspect(const fs::path& path, const sqlite::Migrations& migrations) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  if (auto problem = headerProblem(path)) return problem;
  try {
    Database look(path, {.access = Database::Access::ReadOnly});
    const std::vector<std::string> problems = look.integrityCheck();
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

}  // namespace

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

  std::optional<std::string> damage = inspect(path, migrations);
  if (!damage) {
    try {
      return {openAndMigrate(path, migrations, durability), std::nullopt};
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
