/*
 * Tests `Statement` from the prepared handle of `Database`. They check that binding by index or by
 * `:name` and reading columns keep every value type, including unsigned 64-bit patterns, empty
 * values, and text with an embedded NUL. They also check statement lifetime. Leaving scope or
 * calling `reset` starts the statement over with no bindings, so a statement prepared again from
 * the same text comes back clean. Two live statements with the same text run apart, and a moved
 * statement keeps its place. Misuse and SQL errors throw `SqliteError` with a kind and a message
 * that quotes the cause.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sqlite/Database.h"
#include "platform/sqlite/SqliteError.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::sqlite {
namespace {

using testsupport::TemporaryFolder;

using ColumnType = Statement::ColumnType;

class StatementTest : public ::testing::Test {
 protected:
  testsupport::TemporaryFolder folder;
  Database db{folder / "test.sqlite"};
};

// Turns small integers into bytes for blob values. Callers pass only values from 0 to 255.
std::vector<std::byte> bytes(std::initializer_list<int> values) {
  std::vector<std::byte> result;
  for (int v : values)
    result.push_back(static_cast<std::byte>(v));
  return result;
}

TEST_F(StatementTest, SignedAndUnsignedIntegersKeepTheirBits) {
  db.exec("CREATE TABLE t (v INTEGER)");
  // SQLite stores integers as signed 64-bit values, so values from 2^63 up come back right only if
  // the bits are kept. For example, 1ULL << 63 must read back through `columnUInt64` unchanged and
  // still be typed Integer.
  const std::uint64_t unsignedValues[] = {0,
                                          1,
                                          (1ULL << 63) - 1,
                                          1ULL << 63,
                                          (1ULL << 63) + 5,
                                          std::numeric_limits<std::uint64_t>::max()};
  for (std::uint64_t value : unsignedValues) {
    // Emptying the table each round makes the second `step` show that exactly one row matches.
    db.exec("DELETE FROM t");
    Statement insert = db.prepare("INSERT INTO t (v) VALUES (?)");
    insert.bindUInt64(1, value);
    insert.run();
    // A lookup by the same bound value finds the row: the pattern is the key.
    Statement select = db.prepare("SELECT v FROM t WHERE v = ?");
    select.bindUInt64(1, value);
    ASSERT_TRUE(select.step()) << value;
    EXPECT_EQ(select.columnType(0), ColumnType::Integer);
    EXPECT_EQ(select.columnUInt64(0), value);
    EXPECT_FALSE(select.step());
  }
  // The signed values include the extremes, where a conversion that lost a bit would show first.
  const std::int64_t signedValues[] = {std::numeric_limits<std::int64_t>::min(), -1, 0,
                                       std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t value : signedValues) {
    Statement select = db.prepare("SELECT ?");
    select.bindInt64(1, value);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnInt64(0), value);
  }
}

TEST_F(StatementTest, EveryTypeRoundTripsThroughATable) {
  db.exec("CREATE TABLE t (n, i, d, s, b, es, eb)");
  const std::string text = "Sigur R\xC3\xB3s \xE2\x80\x94 \xE3\x81\x82";
  // Three bytes with a NUL in the middle: this checks that text is bound with its length and not
  // cut at the first NUL.
  const std::string withNul("a\0b", 3);
  const std::vector<std::byte> blob = bytes({0, 255, 7, 0});
  {
    Statement insert = db.prepare("INSERT INTO t VALUES (:n, :i, :d, :s, :b, :es, :eb)");
    insert.bindNull(":n");
    insert.bindInt64(":i", -42);
    insert.bindDouble(":d", 0.1);
    insert.bindText(":s", text);
    insert.bindBlob(":b", blob);
    insert.bindText(":es", std::string_view());  // empty, with a null data pointer
    insert.bindBlob(":eb", std::span<const std::byte>());
    insert.run();
    // One row inserted, so `changes` reports 1.
    EXPECT_EQ(db.changes(), 1);
  }
  {
    Statement insert = db.prepare("INSERT INTO t (s) VALUES (?)");
    // This row sets only `s`, so its other columns are NULL. The reads further down rely on that.
    insert.bindText(1, withNul);
    insert.run();
  }
  Statement select = db.prepare("SELECT n, i, d, s, b, es, eb FROM t ORDER BY rowid");
  ASSERT_TRUE(select.step());
  ASSERT_EQ(select.columnCount(), 7);
  EXPECT_TRUE(select.isNull(0));
  EXPECT_EQ(select.columnType(1), ColumnType::Integer);
  EXPECT_EQ(select.columnInt64(1), -42);
  EXPECT_EQ(select.columnType(2), ColumnType::Float);
  // Comparing exactly is fine here, because a stored double comes back with the same bits.
  EXPECT_EQ(select.columnDouble(2), 0.1);
  EXPECT_EQ(select.columnType(3), ColumnType::Text);
  EXPECT_EQ(select.columnText(3), text);
  EXPECT_EQ(select.columnType(4), ColumnType::Blob);
  EXPECT_EQ(select.columnBlob(4), blob);
  // Empty values are values, not NULL.
  EXPECT_EQ(select.columnType(5), ColumnType::Text);
  EXPECT_EQ(select.columnText(5), "");
  EXPECT_EQ(select.columnType(6), ColumnType::Blob);
  EXPECT_TRUE(select.columnBlob(6).empty());
  // The second row: its embedded NUL survives, and its NULL first column reads as "".
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.columnText(3), withNul);
  EXPECT_EQ(select.columnText(0), "");  // NULL reads as empty
  EXPECT_FALSE(select.step());
}

TEST_F(StatementTest, LeavingScopeResetsAndClearsBindings) {
  db.exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2), (3)");
  const char* query = "SELECT v FROM t WHERE v >= ?1 ORDER BY v";
  {
    Statement select = db.prepare(query);
    select.bindInt64(1, 2);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnInt64(0), 2);
    // Left mid-way, with a row pending.
  }
  {
    // The cached statement comes back unbound: "v >= NULL" matches nothing.
    Statement again = db.prepare(query);
    EXPECT_FALSE(again.step());
    // Starts the statement over so the next value is bound to a fresh run. With 1 bound, the first
    // row returned is 1.
    again.reset();
    again.bindInt64(1, 1);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.columnInt64(0), 1);
  }
  // A statement still mid-way would keep the table locked.
  EXPECT_NO_THROW(db.exec("DROP TABLE t"));
}

TEST_F(StatementTest, ResetStartsOverWithoutBindings) {
  db.exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2)");
  Statement select = db.prepare("SELECT count(*), ?1 FROM t");
  select.bindText(1, "x");
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.columnText(1), "x");
  // After `reset`, `?1` reads as NULL while `count(*)` still sees both rows. So `reset` also drops
  // bindings.
  select.reset();
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.columnInt64(0), 2);
  EXPECT_TRUE(select.isNull(1));
}

TEST_F(StatementTest, TheSameTextPreparedTwiceAtOnceRunsIndependently) {
  db.exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2)");
  const char* query = "SELECT v FROM t ORDER BY v";
  Statement outer = db.prepare(query);
  ASSERT_TRUE(outer.step());
  {
    // The same text while `outer` is mid-way must not hand back `outer`'s statement. `inner`
    // starts at row 1 and `outer` then goes on to row 2.
    Statement inner = db.prepare(query);
    ASSERT_TRUE(inner.step());
    EXPECT_EQ(inner.columnInt64(0), 1);
  }
  ASSERT_TRUE(outer.step());
  EXPECT_EQ(outer.columnInt64(0), 2);
}

TEST_F(StatementTest, MoveKeepsTheStatementRunning) {
  db.exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2)");
  Statement first = db.prepare("SELECT v FROM t ORDER BY v");
  ASSERT_TRUE(first.step());
  // The moved-to object carries on from the row already read, so its next `step` gives 2.
  Statement moved = std::move(first);
  ASSERT_TRUE(moved.step());
  EXPECT_EQ(moved.columnInt64(0), 2);
  // Assigning a new statement to the moved-from object makes it usable again.
  first = db.prepare("SELECT 7");
  ASSERT_TRUE(first.step());
  EXPECT_EQ(first.columnInt64(0), 7);
}

TEST_F(StatementTest, MisuseAndErrorsThrowWithClearMessages) {
  db.exec("CREATE TABLE t (v INTEGER NOT NULL)");
  struct Case {
    const char* name;
    std::function<void()> action;
    SqliteError::Kind kind;
    const char* messagePart;
  };
  // Name errors and statement-count errors are Misuse, while SQLite's own errors are Library. The
  // index, syntax and constraint cases expect the message to quote the SQL or the failing
  // constraint.
  const Case cases[] = {
      {"unknown name", [&] { db.prepare("SELECT :a").bindInt64(":b", 1); },
       SqliteError::Kind::Misuse, ":b"},
      {"index out of range", [&] { db.prepare("SELECT ?").bindInt64(2, 1); },
       SqliteError::Kind::Library, "SELECT ?"},
      {"two statements", [&] { db.prepare("SELECT 1; SELECT 2"); }, SqliteError::Kind::Misuse,
       "more than one statement"},
      {"syntax", [&] { db.prepare("SELEC 1"); }, SqliteError::Kind::Library, "SELEC 1"},
      {"constraint", [&] { db.prepare("INSERT INTO t VALUES (NULL)").run(); },
       SqliteError::Kind::Library, "NOT NULL"},
  };
  // Each case must throw, and none may report corruption. The final `prepare` then checks that the
  // failures left the connection working.
  for (const Case& c : cases) {
    try {
      c.action();
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const SqliteError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.name;
      EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos)
          << c.name << ": " << error.what();
      EXPECT_FALSE(error.isCorrupt()) << c.name;
    }
  }
  // A trailing comment is not a second statement, and the failed statements left the
  // connection usable.
  Statement ok = db.prepare("SELECT 1; -- the answer");
  ASSERT_TRUE(ok.step());
  EXPECT_EQ(ok.columnInt64(0), 1);
}

}  // namespace
}  // namespace platform::sqlite
