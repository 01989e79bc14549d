/*
 * Tests that a list of named schema steps brings a database file up to the newest version. Each
 * added step gets the next version number, starting at 1, and the file's user version records how
 * far it has come. `apply` runs only the steps above the file's version and returns the version it
 * found. A failing step is rolled back, and the error names its version and name. A file newer
 * than the list is refused without any step running.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sqlite/Migrations.h"
#include "platform/sqlite/SqliteError.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::sqlite {
namespace {

using testsupport::TemporaryFolder;

// Reads the schema table for a table of that name; `step` returns true only if a row came back.
bool hasTable(Database& db, const char* name) {
  Statement statement = db.prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
  statement.bindText(1, name);
  return statement.step();
}

// Builds steps 1 ("songs") and 2 ("failures"). When `ran` is given, each step appends its own
// number to it, so a test can see which steps ran and in what order.
Migrations twoSteps(std::vector<int>* ran = nullptr) {
  Migrations migrations;
  migrations
      .add("songs",
           [ran](Database& db) {
             if (ran) ran->push_back(1);
             db.exec("CREATE TABLE songs (path TEXT PRIMARY KEY)");
           })
      .add("failures", [ran](Database& db) {
        if (ran) ran->push_back(2);
        db.exec("CREATE TABLE failures (path TEXT PRIMARY KEY)");
      });
  return migrations;
}

TEST(Migrations, RunsOnlyTheStepsTheFileLacks) {
  testsupport::TemporaryFolder folder;
  const auto path = folder / "a.sqlite";
  {
    Database db(path);
    Migrations first;
    first.add("songs", [](Database& d) { d.exec("CREATE TABLE songs (path TEXT PRIMARY KEY)"); });
    // A new file is at version 0, so `apply` returns 0 and moves the file to 1.
    EXPECT_EQ(first.apply(db), 0);
    EXPECT_EQ(db.userVersion(), 1);
  }
  std::vector<int> ran;
  Database db(path);
  const Migrations migrations = twoSteps(&ran);
  EXPECT_EQ(migrations.latestVersion(), 2);
  // The file is at 1: `apply` returns 1, runs only step 2, and leaves the file at 2.
  EXPECT_EQ(migrations.apply(db), 1);
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_EQ(db.userVersion(), 2);
  EXPECT_TRUE(hasTable(db, "failures"));
  // Up to date: nothing runs.
  EXPECT_EQ(migrations.apply(db), 2);
  // The second `apply` found version 2, the latest, so `ran` still holds only the 2 from before.
  EXPECT_EQ(ran, std::vector<int>{2});
}

// Each case's step 3 first creates table "half" and then fails. Checking that "half" is missing
// afterwards shows the whole step was undone, not only its failing statement.
TEST(Migrations, AFailingStepLeavesTheVersionOfTheLastStepThatSucceeded) {
  struct Case {
    const char* name;
    Migrations::Step failing;
  };
  const Case cases[] = {
      {"SQL error",
       [](Database& db) {
         db.exec("CREATE TABLE half (v)");
         db.exec("INSERT INTO missing VALUES (1)");
       }},
      {"exception of its own",
       [](Database& db) {
         db.exec("CREATE TABLE half (v)");
         throw std::runtime_error("step gave up");
       }},
  };
  for (const Case& c : cases) {
    testsupport::TemporaryFolder folder;
    Database db(folder / "a.sqlite");
    Migrations migrations = twoSteps();
    // Added after `twoSteps`, so this step's version is 3.
    migrations.add("third", c.failing);
    try {
      migrations.apply(db);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const SqliteError& error) {
      EXPECT_EQ(error.kind(), SqliteError::Kind::MigrationFailed) << c.name;
      EXPECT_NE(std::string(error.what()).find("version 3 (third)"), std::string::npos)
          << error.what();
      EXPECT_FALSE(error.isCorrupt());
    }
    // Steps 1 and 2 stay committed, so the version of the last step that succeeded is still there.
    // `inTransaction` being false shows the failed step's transaction was closed.
    EXPECT_EQ(db.userVersion(), 2) << c.name;
    EXPECT_TRUE(hasTable(db, "failures")) << c.name;
    EXPECT_FALSE(hasTable(db, "half")) << c.name;
    EXPECT_FALSE(db.inTransaction()) << c.name;
  }
}

TEST(Migrations, ANewerFileIsRefusedAndNotTouched) {
  testsupport::TemporaryFolder folder;
  const auto path = folder / "a.sqlite";
  {
    Database db(path);
    db.exec("CREATE TABLE future (v)");
    db.setUserVersion(5);
  }
  // The file's bytes, taken once it is closed, so the test can show that refusing it wrote
  // nothing.
  const std::string before = testsupport::readFile(path);
  std::vector<int> ran;
  {
    Database db(path);
    try {
      // Version 5 is above `latestVersion` 2, so `apply` must throw before any step runs.
      twoSteps(&ran).apply(db);
      ADD_FAILURE() << "migrated a newer file";
    } catch (const SqliteError& error) {
      EXPECT_EQ(error.kind(), SqliteError::Kind::NewerSchema);
      EXPECT_NE(std::string(error.what()).find("version 5"), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(testsupport::readFile(path), before);
}

}  // namespace
}  // namespace platform::sqlite
