/*
 * Tests DatabaseFile, which opens a SQLite file under a Migrations schema. When the file is
 * damaged or a migration fails, it moves the file and its companion files aside under a
 * timestamped name, opens a fresh database in its place, reports this in Opened::damage and logs
 * one line. openChecked is meant for further connections: instead of moving anything, it throws.
 * recordCleanClose leaves a mark that lets the next open skip the full integrity check, which
 * shows in Opened::checked, but only while the file still matches that mark. Files with a newer
 * schema, and failures of the machine, come back as SqliteError and leave the file where it is.
 */
#include <chrono>
#include <functional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/media/DatabaseFile.h"
#include "platform/sqlite/SqliteError.h"
#include "tests/platform/media/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using sqlite::Database;
using sqlite::SqliteError;
using sqlite::Statement;
using testsupport::readFile;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

// The Migrations object is built once and shared by every test and every open, so latestVersion
// means the same thing everywhere it is compared.
const sqlite::Migrations& notesSchema() {
  static const sqlite::Migrations migrations = [] {
    sqlite::Migrations steps;
    steps.add("notes", [](Database& db) { db.exec("CREATE TABLE notes (text TEXT NOT NULL)"); });
    return steps;
  }();
  return migrations;
}

// Makes pseudo-random bytes that depend only on size and seed. Each byte takes bits 16 to 23 of a
// linear congruential state. Because the output repeats for the same arguments, a test can call it
// again to get the expected bytes instead of keeping a copy.
std::string randomBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1103515245U + 12345U;
    byte = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// A sound database of some pages, checkpointed into the main file.
std::string soundDatabaseBytes(const fs::path& scratch) {
  {
    // The database is closed when this block ends, before the file is read, so the bytes returned
    // are the finished file and no further writes land in it.
    Database db(scratch);
    notesSchema().apply(db);
    db.exec("CREATE TABLE filler (v BLOB)");
    // Writing 64 blobs of 3000 bytes, about 192000 bytes, plus an index makes the file span many
    // pages. That lets the halving and noise cases damage pages well past the first one.
    for (int i = 0; i < 64; ++i)
      db.exec("INSERT INTO filler VALUES (randomblob(3000))");
    db.exec("CREATE INDEX filler_v ON filler (v)");
  }
  return readFile(scratch);
}

// Passes only when the connection can insert, sits at the newest schema version and reports no
// integrity problems.
void expectUsable(Database& db) {
  db.exec("INSERT INTO notes VALUES ('fresh')");
  EXPECT_EQ(db.userVersion(), notesSchema().latestVersion());
  EXPECT_TRUE(db.integrityCheck().empty());
}

TEST(DatabaseFile, DamagedFilesAreMovedAsideWithTheirBytesAndAFreshOneOpens) {
  TemporaryFolder scratch;
  const std::string sound = soundDatabaseBytes(scratch / "sound.sqlite");
  ASSERT_GT(sound.size(), 64U * 1024);
  // The first 100 bytes are the SQLite file header, so this file starts out looking valid while
  // every page after it is noise.
  std::string validHeaderThenNoise = sound.substr(0, 100) + randomBytes(sound.size() - 100, 7);

  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"random bytes", randomBytes(20000, 3)},
      {"a few bytes", "SQLite"},
      {"a valid header, then noise", validHeaderThenNoise},
      {"truncated to half", sound.substr(0, sound.size() / 2)},
      {"truncated inside the first page", sound.substr(0, 1000)},
  };
  // The file moved aside keeps its name, followed by ".damaged-", eight digits of date and six of
  // time, with no counter suffix on a first move.
  const std::regex movedName(R"(library\.sqlite\.damaged-\d{8}-\d{6})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const fs::path path = folder / "library.sqlite";
    writeFile(path, c.bytes);
    // The log capture starts before the open, so the single line it must hold is the one this open
    // wrote about the move.
    platform::testing::LogCapture log;

    DatabaseFile::Opened opened =
        DatabaseFile::open(path, notesSchema(), Database::Durability::Normal);

    // This is an ASSERT, so the dereferences of damage below never touch an empty optional.
    ASSERT_TRUE(opened.damage.has_value());
    const fs::path& movedTo = opened.damage->movedTo;
    EXPECT_EQ(movedTo.parent_path(), folder.path());
    EXPECT_TRUE(std::regex_match(movedTo.filename().string(), movedName)) << movedTo;
    // The moved file keeps the exact damaged bytes, so it can still be looked at later.
    EXPECT_EQ(readFile(movedTo), c.bytes);
    EXPECT_FALSE(opened.damage->reason.empty());
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines()[0].find(movedTo.string()), std::string::npos) << log.lines()[0];
    expectUsable(opened.database);
  }
}

TEST(DatabaseFile, AFurtherConnectionNeverMovesTheFileAside) {
  TemporaryFolder folder;
  const fs::path path = folder / "userdata.sqlite";
  DatabaseFile::Opened first = DatabaseFile::open(path, notesSchema(), Database::Durability::Full);
  ASSERT_FALSE(first.damage.has_value());
  // The second connection opens the file the first already holds, and they share one database: the
  // row inserted through the second shows up in the first's count.
  Database second = DatabaseFile::openChecked(path, notesSchema(), Database::Durability::Full);
  second.exec("INSERT INTO notes VALUES ('from the second')");
  Statement count = first.database.prepare("SELECT count(*) FROM notes");
  ASSERT_TRUE(count.step());
  EXPECT_EQ(count.columnInt64(0), 1);

  // A file that is not a database is refused, and stays where it is.
  const fs::path noise = folder / "noise.sqlite";
  writeFile(noise, randomBytes(20000, 5));
  // For openChecked, a damaged file is an error for the caller, not something to repair.
  EXPECT_ANY_THROW(DatabaseFile::openChecked(noise, notesSchema(), Database::Durability::Full));
  // Calling randomBytes again with the same size and seed gives the original content to compare
  // against.
  EXPECT_EQ(readFile(noise), randomBytes(20000, 5));
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

// Only the main file and a -wal file exist here; the WAL must move with the main file and take the
// moved name plus "-wal", so it cannot be replayed into the fresh database.
TEST(DatabaseFile, CompanionFilesMoveWithTheDamagedFile) {
  TemporaryFolder folder;
  const fs::path path = folder / "userdata.sqlite";
  const std::string main = randomBytes(8192, 11);
  const std::string wal = randomBytes(5000, 12);
  writeFile(path, main);
  writeFile(fs::path(path.string() + "-wal"), wal);

  DatabaseFile::Opened opened = DatabaseFile::open(path, notesSchema(), Database::Durability::Full);

  ASSERT_TRUE(opened.damage.has_value());
  const std::string moved = opened.damage->movedTo.string();
  EXPECT_EQ(readFile(moved), main);
  EXPECT_EQ(readFile(moved + "-wal"), wal);
  expectUsable(opened.database);
}

// The file is left at user version 0, but notes already exists with a different column. The first
// migration step fails, and open moves the file aside as it would for damage.
TEST(DatabaseFile, AFailedMigrationCountsAsDamage) {
  TemporaryFolder folder;
  const fs::path path = folder / "library.sqlite";
  {
    // Version 0 yet holding a table the first step creates: the step fails.
    Database db(path);
    db.exec("CREATE TABLE notes (other INTEGER); INSERT INTO notes VALUES (1)");
  }
  DatabaseFile::Opened opened = DatabaseFile::open(path, notesSchema(), Database::Durability::Full);
  ASSERT_TRUE(opened.damage.has_value());
  // The reason names the version of the step that failed.
  EXPECT_NE(opened.damage->reason.find("version 1"), std::string::npos) << opened.damage->reason;
  // Opened read-only, so checking the moved file cannot change it; it still holds its original
  // row.
  Database moved(opened.damage->movedTo, {.access = Database::Access::ReadOnly});
  Statement old = moved.prepare("SELECT other FROM notes");
  ASSERT_TRUE(old.step());
  EXPECT_EQ(old.columnInt64(0), 1);
  expectUsable(opened.database);
}

TEST(DatabaseFile, SoundAndEmptyFilesOpenAsTheyAre) {
  TemporaryFolder folder;
  // The parent folders do not exist yet; open must create them and must not take their absence as
  // damage.
  const fs::path path = folder / "deep" / "er" / "library.sqlite";
  {
    DatabaseFile::Opened created =
        DatabaseFile::open(path, notesSchema(), Database::Durability::Full);
    EXPECT_FALSE(created.damage);
    created.database.exec("INSERT INTO notes VALUES ('kept')");
  }
  DatabaseFile::Opened reopened =
      DatabaseFile::open(path, notesSchema(), Database::Durability::Full);
  EXPECT_FALSE(reopened.damage);
  Statement select = reopened.database.prepare("SELECT text FROM notes");
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.columnText(0), "kept");

  // A zero-byte file counts as a new, empty database: it gets migrated in place and is not moved
  // aside.
  writeFile(folder / "empty.sqlite", "");
  DatabaseFile::Opened empty =
      DatabaseFile::open(folder / "empty.sqlite", notesSchema(), Database::Durability::Full);
  EXPECT_FALSE(empty.damage);
  expectUsable(empty.database);
}

// The check reads the whole file; a file left as a clean close left it is trusted once, and
// anything that may have changed it brings the check back.
TEST(DatabaseFile, AFileClosedCleanlyIsCheckedAgainOnlyOnceItMayHaveChanged) {
  // afterClose runs between recordCleanClose and the next open, and checked says whether that open
  // should run the full check.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> afterClose;  // runs between the close and the open
    bool checked;
  };
  const Case cases[] = {
      {"untouched", [](const fs::path&) {}, false},
      {"written to by another connection",
       [](const fs::path& path) {
         Database other(path);
         other.exec("INSERT INTO notes VALUES ('later')");
       },
       true},
      {"its mark taken by an earlier open, as a crash leaves it",
       [](const fs::path& path) {
         // The Opened made here is destroyed at the end of this statement without recordCleanClose
         // being called, so the next open finds no mark to trust.
         DatabaseFile::open(path, notesSchema(), Database::Durability::Normal);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const fs::path path = folder / "library.sqlite";
    // The temporary Opened, and so its connection, is destroyed at the end of this statement,
    // before the mark is recorded on the next line.
    DatabaseFile::open(path, notesSchema(), Database::Durability::Normal)
        .database.exec("INSERT INTO notes VALUES ('kept')");
    DatabaseFile::recordCleanClose(path);
    c.afterClose(path);

    DatabaseFile::Opened opened =
        DatabaseFile::open(path, notesSchema(), Database::Durability::Normal);
    EXPECT_EQ(opened.checked, c.checked);
    EXPECT_FALSE(opened.damage);
    Statement select = opened.database.prepare("SELECT text FROM notes LIMIT 1");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnText(0), "kept");
  }
}

// Nothing is trusted that the mark does not describe: changes still in the write-ahead log,
// or a file damaged after its clean close, which is then found and moved aside.
TEST(DatabaseFile, ACleanCloseMarkNeverHidesChangesOrDamage) {
  TemporaryFolder folder;
  const fs::path path = folder / "library.sqlite";
  {
    DatabaseFile::Opened opened =
        DatabaseFile::open(path, notesSchema(), Database::Durability::Normal);
    opened.database.exec("INSERT INTO notes VALUES ('in the log')");
    // The connection is still open here, so the mark is recorded while the insert may still sit in
    // the write-ahead log. The next open must therefore check the file.
    DatabaseFile::recordCleanClose(path);  // too early: the log still holds the insert
  }
  EXPECT_TRUE(DatabaseFile::open(path, notesSchema(), Database::Durability::Normal).checked);

  const std::string sound = soundDatabaseBytes(folder / "sound.sqlite");
  writeFile(path, sound);
  // The mark is recorded for the sound bytes, and the file is then changed behind its back.
  DatabaseFile::recordCleanClose(path);
  std::string damaged = sound;
  // Replaces 4096 bytes in the middle of the file, leaving its size and header unchanged. The open
  // below must still run the check, find the damage and move the file aside.
  damaged.replace(sound.size() / 2, 4096, randomBytes(4096, 11));
  writeFile(path, damaged);
  platform::testing::LogCapture log;
  DatabaseFile::Opened opened =
      DatabaseFile::open(path, notesSchema(), Database::Durability::Normal);
  EXPECT_TRUE(opened.checked);
  ASSERT_TRUE(opened.damage.has_value());
  EXPECT_EQ(readFile(opened.damage->movedTo), damaged);
}

// A file whose user version is above latestVersion is refused with the NewerSchema kind, and its
// bytes stay exactly as they were.
TEST(DatabaseFile, NewerAndUnopenableFilesAreRefusedAndLeftAlone) {
  TemporaryFolder folder;
  const fs::path newer = folder / "newer.sqlite";
  {
    Database db(newer);
    db.exec("CREATE TABLE future (v)");
    // Setting the version one past the newest the schema knows makes the file look as if newer
    // code wrote it.
    db.setUserVersion(notesSchema().latestVersion() + 1);
  }
  const std::string before = readFile(newer);
  try {
    DatabaseFile::open(newer, notesSchema(), Database::Durability::Full);
    ADD_FAILURE() << "opened a newer file";
  } catch (const SqliteError& error) {
    EXPECT_EQ(error.kind(), SqliteError::Kind::NewerSchema) << error.what();
  }
  EXPECT_EQ(readFile(newer), before);

  // A folder where the file should be: a problem of the machine, not damage.
  const fs::path folderInTheWay = folder / "library.sqlite";
  // A directory at the database path must raise an error that isEnvironmental reports as true,
  // rather than being moved aside as damage.
  fs::create_directory(folderInTheWay);
  try {
    DatabaseFile::open(folderInTheWay, notesSchema(), Database::Durability::Full);
    ADD_FAILURE() << "opened a folder";
  } catch (const SqliteError& error) {
    EXPECT_TRUE(error.isEnvironmental()) << error.what();
  }
  EXPECT_TRUE(fs::is_directory(folderInTheWay));
  // Nothing was moved aside.
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

// moveAside takes its time as an argument, so the stamp in the name is predictable here.
TEST(DatabaseFile, MovingAsideNeverReplacesAnEarlierDamagedFile) {
  TemporaryFolder folder;
  const fs::path path = folder / "library.sqlite";
  // Tests run with TZ=UTC, so local time is UTC here.
  const auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 12} +
                    std::chrono::hours(13) + std::chrono::minutes(5) + std::chrono::seconds(1);
  writeFile(path, "first");
  // The stamp is the date as eight digits, then a dash, then the time as six digits.
  const fs::path first = DatabaseFile::moveAside(path, when);
  EXPECT_EQ(first.filename(), "library.sqlite.damaged-20261212-130501");
  writeFile(path, "second");
  writeFile(path.string() + "-shm", "second shm");
  // A second move with the same stamp gets "-2" appended instead of replacing the first. Its -shm
  // companion follows under that same name, and neither original path is left behind.
  const fs::path second = DatabaseFile::moveAside(path, when);
  EXPECT_EQ(second.filename(), "library.sqlite.damaged-20261212-130501-2");
  EXPECT_EQ(readFile(first), "first");
  EXPECT_EQ(readFile(second), "second");
  EXPECT_EQ(readFile(second.string() + "-shm"), "second shm");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path.string() + "-shm"));
}

}  // namespace
}  // namespace platform::media
