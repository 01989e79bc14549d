/*
 * Tests the SQLite wrapper: how a Database is opened, how its errors are classed, and how the
 * Transaction guard begins, commits and rolls back. Each test works on a file in its own temporary
 * folder. Errors are sorted into corruption, meaning the file is not a usable database, and
 * environmental failures such as a missing file or a busy lock. The file-based tests also check
 * that a failed open leaves the file as it was.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/sqlite/Database.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/Transaction.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::sqlite {
namespace {

using testsupport::TemporaryFolder;

// Returns the first column of the first row as text, or empty text when the query yields no row.
std::string textOf(Database& db, const char* sql) {
  Statement statement = db.prepare(sql);
  return statement.step() ? statement.columnText(0) : std::string();
}

// Expects a table named t. A count(*) query always returns one row, so the result of step is not
// checked.
std::int64_t countRows(Database& db) {
  Statement statement = db.prepare("SELECT count(*) FROM t");
  statement.step();
  return statement.columnInt64(0);
}

TEST(Database, OpensInWalModeAndEnforcesForeignKeys) {
  testsupport::TemporaryFolder folder;
  Database db(folder / "a.sqlite");
  // A default open uses write-ahead logging and enforces foreign keys, so inserting a child whose
  // parent 5 does not exist throws.
  EXPECT_EQ(textOf(db, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(textOf(db, "PRAGMA foreign_keys"), "1");
  db.exec(
      "CREATE TABLE parent (id INTEGER PRIMARY KEY);"
      "CREATE TABLE child (parent INTEGER REFERENCES parent(id))");
  EXPECT_THROW(db.exec("INSERT INTO child VALUES (5)"), SqliteError);

  db.exec("INSERT INTO parent (id) VALUES (41); INSERT INTO parent (id) VALUES (42)");
  // Two inserts in one exec leave the row ID of the last, 42; the update then changes both rows.
  EXPECT_EQ(db.lastInsertRowId(), 42);
  db.exec("UPDATE parent SET id = id + 100");
  EXPECT_EQ(db.changes(), 2);
  // An empty result from integrityCheck means no problems were found.
  EXPECT_TRUE(db.integrityCheck().empty());
}

TEST(Database, UserVersionPersistsAcrossConnections) {
  testsupport::TemporaryFolder folder;
  {
    Database db(folder / "a.sqlite");
    EXPECT_EQ(db.userVersion(), 0);
    db.setUserVersion(7);
  }
  // Opened read-only, the stored version can still be read, but any write throws.
  Database reopened(folder / "a.sqlite", {.access = Database::Access::ReadOnly});
  EXPECT_EQ(reopened.userVersion(), 7);
  EXPECT_THROW(reopened.exec("CREATE TABLE t (v)"), SqliteError);
}

TEST(Database, OpeningWhatIsNotADatabaseThrowsAsCorruptAndLeavesItAlone) {
  testsupport::TemporaryFolder folder;
  const auto path = folder / "notes.sqlite";
  const std::string bytes = "These are my notes, not a database. " + std::string(4000, 'x');
  testsupport::writeFile(path, bytes);
  for (auto access : {Database::Access::ReadWrite, Database::Access::ReadOnly}) {
    try {
      Database db(path, {.access = access});
      // Runs a statement so the file is read even if opening alone does not touch it.
      db.integrityCheck();
      ADD_FAILURE() << "opened a text file";
    } catch (const SqliteError& error) {
      EXPECT_TRUE(error.isCorrupt()) << error.what();
      EXPECT_FALSE(error.isEnvironmental());
      // The error names the file, and for both access modes the file's bytes are left unchanged.
      EXPECT_NE(std::string(error.what()).find("notes.sqlite"), std::string::npos);
    }
  }
  EXPECT_EQ(testsupport::readFile(path), bytes);
}

TEST(Database, MissingFileWithoutCreateIsAnEnvironmentalError) {
  testsupport::TemporaryFolder folder;
  try {
    // ReadWrite without create refuses a missing file and does not create it, whereas the default
    // options used in the other tests create one.
    Database db(folder / "missing.sqlite", {.access = Database::Access::ReadWrite});
    ADD_FAILURE() << "opened a missing file";
  } catch (const SqliteError& error) {
    EXPECT_TRUE(error.isEnvironmental()) << error.what();
    EXPECT_FALSE(error.isCorrupt());
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.sqlite"));
}

TEST(Transaction, RollsBackUnlessCommitted) {
  testsupport::TemporaryFolder folder;
  Database db(folder / "a.sqlite");
  db.exec("CREATE TABLE t (v INTEGER)");
  {
    // Leaving the block without a commit rolls back the insert.
    Transaction transaction(db);
    db.exec("INSERT INTO t VALUES (1)");
    EXPECT_TRUE(db.inTransaction());
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(countRows(db), 0);
  {
    Transaction transaction(db);
    db.exec("INSERT INTO t VALUES (1)");
    transaction.commit();
    EXPECT_TRUE(transaction.isCommitted());
  }
  EXPECT_EQ(countRows(db), 1);
  // Left by an exception: rolled back too.
  try {
    // The insert into a missing table throws before the commit, and the guard's destructor rolls
    // back the first insert as well.
    Transaction transaction(db);
    db.exec("INSERT INTO t VALUES (2)");
    db.exec("INSERT INTO nowhere VALUES (3)");
    transaction.commit();
  } catch (const SqliteError&) {
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(countRows(db), 1);
}

TEST(Transaction, DoesNotNest) {
  testsupport::TemporaryFolder folder;
  Database db(folder / "a.sqlite");
  db.exec("CREATE TABLE t (v INTEGER)");
  Transaction outer(db);
  db.exec("INSERT INTO t VALUES (1)");
  // A second transaction on the same connection throws, while the outer one carries on and
  // commits.
  EXPECT_THROW(Transaction inner(db), SqliteError);
  // The failed inner one did not end the outer one.
  EXPECT_TRUE(db.inTransaction());
  outer.commit();
  EXPECT_EQ(countRows(db), 1);
}

TEST(Transaction, ImmediateTransactionFailsAsBusyWhileAnotherConnectionWrites) {
  testsupport::TemporaryFolder folder;
  Database first(folder / "a.sqlite");
  // A zero busy timeout makes the second writer fail at once instead of waiting for the lock.
  Database second(folder / "a.sqlite", {.busyTimeout = std::chrono::milliseconds(0)});
  first.exec("CREATE TABLE t (v INTEGER)");
  Transaction writing(first);
  try {
    Transaction other(second);
    ADD_FAILURE() << "two writers at once";
  } catch (const SqliteError& error) {
    EXPECT_TRUE(error.isEnvironmental()) << error.what();
  }
  // Readers still see the last committed state.
  first.exec("INSERT INTO t VALUES (1)");
  // Under write-ahead logging the reader sees the last committed state, 0 rows, until the writer
  // commits.
  EXPECT_EQ(countRows(second), 0);
  writing.commit();
  EXPECT_EQ(countRows(second), 1);
}

}  // namespace
}  // namespace platform::sqlite
