/*
 * Keeps the records of a StoreModel in one SQLite file, with one table per entity keyed by Z_PK.
 * The constructor opens the file, checks its integrity and format version, then matchSchemaToModel
 * creates missing tables, adds missing columns with their defaults, rejects changed column types
 * and seeds nextKeys_ from each table's largest key. fetch, save and batchDelete build SQL in the
 * entity's attribute order, bind values through bindValue and read them back through column, so a
 * record's values line up with entity.attributes. Public calls that touch database_ or nextKeys_
 * take mutex_, and SqliteError is turned into StoreError before it leaves the store.
 */
#include "platform/store/SqliteStore.h"

#include <cstdio>
#include <system_error>

#include "platform/foundation/Log.h"
#include "platform/sqlite/Migrations.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/Transaction.h"
#include "platform/store/StoreError.h"

namespace platform::store {

using sqlite::SqliteError;

namespace {

// Names come from the model, which allows identifiers only; quoting keeps keywords safe.
std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

const char* declaredType(AttributeType type) noexcept {
  switch (type) {
    case AttributeType::String:
      return "TEXT";
    case AttributeType::Date:
      return "DATE";
    case AttributeType::Integer64:
      return "INT64";
    case AttributeType::Boolean:
      return "BOOLEAN";
    case AttributeType::Data:
      return "BLOB";
  }
  return "BLOB";
}

// A default as an SQL literal, for ALTER TABLE on files made before the attribute existed.
std::string literal(const AttributeValue& value) {
  // Each single quote is doubled inside the literal, so it's becomes 'it''s'.
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::string out = "'";
    for (const char c : *text) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out + "'";
  }
  if (const auto* date = std::get_if<foundation::Date>(&value)) {
    char buffer[64];
    // %.17g prints enough significant digits for the double to read back unchanged, which is the
    // same seconds value that bindValue stores for dates.
    std::snprintf(buffer, sizeof buffer, "%.17g", date->timeIntervalSinceReferenceDate());
    return buffer;
  }
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "1" : "0";
  // Each byte becomes two hex digits, high nibble first: bytes 0x0A and 0xFF give X'0AFF'.
  if (const auto* data = std::get_if<Bytes>(&value)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "X'";
    for (const std::byte b : *data) {
      out += kHex[std::to_integer<int>(b) >> 4];
      out += kHex[std::to_integer<int>(b) & 0xf];
    }
    return out + "'";
  }
  // A monostate default gives NULL, so the added column starts empty.
  return "NULL";
}

// Binds by the alternative the value holds, not by the column's type. Booleans go in as 0 or 1 and
// dates as seconds since the reference date, the same forms that literal writes and that column
// reads back.
void bindValue(sqlite::Statement& statement, int index, const AttributeValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    statement.bindText(index, *text);
  } else if (const auto* date = std::get_if<foundation::Date>(&value)) {
    statement.bindDouble(index, date->timeIntervalSinceReferenceDate());
  } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
    statement.bindInt64(index, *number);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    statement.bindInt64(index, *flag ? 1 : 0);
  } else if (const auto* data = std::get_if<Bytes>(&value)) {
    statement.bindBlob(index, *data);
  } else {
    statement.bindNull(index);
  }
}

// Reads by the model's type, so a null cell comes back as monostate whatever the type, and any
// non-zero integer reads as true for a Boolean.
AttributeValue column(const sqlite::Statement& statement, int index, AttributeType type) {
  if (statement.isNull(index)) return {};
  switch (type) {
    case AttributeType::String:
      return statement.columnText(index);
    case AttributeType::Date:
      return foundation::Date(statement.columnDouble(index));
    case AttributeType::Integer64:
      return statement.columnInt64(index);
    case AttributeType::Boolean:
      return statement.columnInt64(index) != 0;
    case AttributeType::Data:
      return statement.columnBlob(index);
  }
  return {};
}

// "WHERE …" for a predicate, with its arguments. IS rather than = so that null finds null.
std::string whereClause(const EntityDescription& entity,
                        const std::optional<StorePredicate>& predicate,
                        std::vector<AttributeValue>& arguments) {
  // No predicate gives no clause, so every row matches.
  if (!predicate) return {};
  const auto index = entity.indexOf(predicate->attribute);
  if (!index) {
    throw StoreError::invalidRequest("\"" + entity.name + "\" has no attribute \"" +
                                     predicate->attribute + "\"");
  }
  const AttributeType type = entity.attributes[*index].type;
  for (const auto& value : predicate->values) {
    if (!fits(value, type)) {
      throw StoreError::invalidRequest("a value of the wrong kind for \"" + entity.name + "." +
                                       predicate->attribute + "\"");
    }
  }
  // Values are checked with fits before any SQL is built. EqualTo needs exactly one value, while
  // other comparisons may list several.
  if (predicate->comparison == StorePredicate::Comparison::EqualTo &&
      predicate->values.size() != 1) {
    throw StoreError::invalidRequest("an equality needs exactly one value");
  }
  // An empty value list matches nothing, because WHERE 0 is always false.
  if (predicate->values.empty()) return " WHERE 0";
  // Values {a, b} on attribute x give WHERE ("x" IS ? OR "x" IS ?), with a and b appended to
  // arguments in that order, so they bind as placeholders 1 and 2.
  std::string clause = " WHERE (";
  for (std::size_t i = 0; i < predicate->values.size(); ++i) {
    if (i > 0) clause += " OR ";
    clause += quoted(predicate->attribute) + " IS ?";
    arguments.push_back(predicate->values[i]);
  }
  return clause + ")";
}

}  // namespace

// A failure in open() leaves the constructor by throwing, so a store that was built has database_
// set.
SqliteStore::SqliteStore(const std::filesystem::path& path, std::shared_ptr<const StoreModel> model)
    : path_(path), model_(std::move(model)) {
  open();
}

void SqliteStore::open() {
  std::error_code error;
  // Making the folder first lets a store be created where no folder exists yet. A failure here
  // becomes CannotOpen before SQLite is touched.
  std::filesystem::create_directories(path_.parent_path(), error);
  if (error) throw StoreError::cannotOpen(path_, error.message());

  try {
    database_.emplace(path_, sqlite::Database::Options{});
    // Only the first problem reported goes into the Damaged error.
    const auto problems = database_->integrityCheck();
    if (!problems.empty()) throw StoreError::damaged(path_, problems.front());
    const int found = database_->userVersion();
    // A file whose user_version is above kFormatVersion is refused before any migration or schema
    // change can write to it.
    if (found > kFormatVersion) throw StoreError::newerSchema(path_, found, kFormatVersion);
    sqlite::Migrations format;
    // The format-1 step does nothing to the database; tables and columns come from
    // matchSchemaToModel instead.
    format.add("store format 1", [](sqlite::Database&) {});
    format.apply(*database_);
    matchSchemaToModel();
  } catch (const SqliteError& failure) {
    database_.reset();
    // The SqliteError does not carry the version it found, so kFormatVersion + 1 is reported in
    // its place.
    if (failure.kind() == SqliteError::Kind::NewerSchema) {
      // Another program moved the file on between our look and our lock.
      throw StoreError::newerSchema(path_, kFormatVersion + 1, kFormatVersion);
    }
    if (failure.isCorrupt()) throw StoreError::damaged(path_, failure.what());
    throw StoreError::cannotOpen(path_, failure.what());
  } catch (...) {
    database_.reset();
    throw;
  }
}

// All schema changes and key seeding for every entity happen inside one Transaction that is
// committed only at the end, so a throw partway skips the commit.
void SqliteStore::matchSchemaToModel() {
  sqlite::Database& db = *database_;
  sqlite::Transaction transaction(db);
  for (const auto& entity : model_->entities()) {
    std::map<std::string, std::string> columns;  // name -> declared type
    {
      auto info = db.prepare("SELECT name, type FROM pragma_table_info(?1)");
      info.bindText(1, entity.name);
      while (info.step())
        columns.emplace(info.columnText(0), info.columnText(1));
    }
    if (columns.empty()) {
      std::string sql = "CREATE TABLE " + quoted(entity.name) + " (Z_PK INTEGER PRIMARY KEY";
      for (const auto& attribute : entity.attributes)
        sql += ", " + quoted(attribute.name) + " " + declaredType(attribute.type);
      db.exec(sql + ")");
    } else {
      for (const auto& attribute : entity.attributes) {
        const auto found = columns.find(attribute.name);
        if (found == columns.end()) {
          // New columns take the attribute's default, so rows written before the attribute existed
          // read that default rather than null. Columns the model no longer names are left
          // untouched.
          db.exec("ALTER TABLE " + quoted(entity.name) + " ADD COLUMN " + quoted(attribute.name) +
                  " " + declaredType(attribute.type) + " DEFAULT " +
                  literal(attribute.defaultValue));
        } else if (found->second != declaredType(attribute.type)) {
          // Declared types must match exactly. For example, a column stored as TEXT for an
          // attribute the model now gives as Integer64 (INT64) stops the open.
          throw StoreError::modelMismatch(
              path_, entity.name + "." + attribute.name,
              "stored as " + found->second + ", the model says " + declaredType(attribute.type));
        }
      }
    }
    // Keys are counted in memory from the table's largest Z_PK, so if the rows go up to 41, the
    // next key handed out is 42.
    auto maximum = db.prepare("SELECT max(Z_PK) FROM " + quoted(entity.name));
    maximum.step();
    nextKeys_[entity.name] = maximum.columnInt64(0) + 1;
  }
  transaction.commit();
}

// Keys come from the in-memory counter rather than from SQLite, so a caller knows a record's key
// before save inserts it. The counter still advances when that insert is never saved.
std::int64_t SqliteStore::newPrimaryKey(const EntityDescription& entity) {
  std::lock_guard lock(mutex_);
  return nextKeys_[entity.name]++;
}

std::vector<StoreRecord> SqliteStore::lockedFetch(const EntityDescription& entity,
                                                  const std::string& where,
                                                  const std::vector<AttributeValue>& arguments) {
  std::string sql = "SELECT Z_PK";
  for (const auto& attribute : entity.attributes)
    sql += ", " + quoted(attribute.name);
  sql += " FROM " + quoted(entity.name) + where + " ORDER BY Z_PK";
  std::vector<StoreRecord> records;
  try {
    auto statement = database_->prepare(sql);
    for (std::size_t i = 0; i < arguments.size(); ++i)
      bindValue(statement, static_cast<int>(i + 1), arguments[i]);
    while (statement.step()) {
      StoreRecord record{statement.columnInt64(0), {}};
      record.values.reserve(entity.attributes.size());
      for (std::size_t i = 0; i < entity.attributes.size(); ++i)
        record.values.push_back(
            column(statement, static_cast<int>(i + 1), entity.attributes[i].type));
      records.push_back(std::move(record));
    }
  } catch (const SqliteError& failure) {
    // A read error maps to Damaged when SQLite reports corruption, and to CannotOpen otherwise.
    if (failure.isCorrupt()) throw StoreError::damaged(path_, failure.what());
    throw StoreError::cannotOpen(path_, failure.what());
  }
  return records;
}

std::vector<StoreRecord> SqliteStore::fetch(const EntityDescription& entity,
                                            const std::optional<StorePredicate>& predicate) {
  std::vector<AttributeValue> arguments;
  // The clause is built and checked before locking, so an invalid request throws without waiting
  // on other threads.
  const std::string where = whereClause(entity, predicate, arguments);
  std::lock_guard lock(mutex_);
  return lockedFetch(entity, where, arguments);
}

std::optional<StoreRecord> SqliteStore::fetch(const EntityDescription& entity,
                                              std::int64_t primaryKey) {
  std::lock_guard lock(mutex_);
  auto records = lockedFetch(entity, " WHERE Z_PK = ?", {AttributeValue(primaryKey)});
  if (records.empty()) return std::nullopt;
  return std::move(records.front());
}

void SqliteStore::save(const StoreChanges& changes) {
  // An empty change set returns without locking or opening a transaction.
  if (changes.empty()) return;
  std::lock_guard lock(mutex_);
  sqlite::Database& db = *database_;
  try {
    // Inserts run first, then updates, then deletes, all in one transaction. Any SqliteError
    // before the commit becomes SaveFailed.
    sqlite::Transaction transaction(db);
    for (const auto& insert : changes.inserts) {
      std::string sql = "INSERT INTO " + quoted(insert.entity->name) + " (Z_PK";
      std::string places = "?";
      for (const auto& attribute : insert.entity->attributes) {
        sql += ", " + quoted(attribute.name);
        places += ", ?";
      }
      auto statement = db.prepare(sql + ") VALUES (" + places + ")");
      // Z_PK takes placeholder 1, so insert.values[i] binds to placeholder i + 2 in attribute
      // order.
      statement.bindInt64(1, insert.primaryKey);
      for (std::size_t i = 0; i < insert.values.size(); ++i)
        bindValue(statement, static_cast<int>(i + 2), insert.values[i]);
      statement.run();
    }
    for (const auto& update : changes.updates) {
      // An update with no values is skipped, because an empty SET list would not be valid SQL.
      if (update.values.empty()) continue;
      std::string sql = "UPDATE " + quoted(update.entity->name) + " SET ";
      for (std::size_t i = 0; i < update.values.size(); ++i) {
        if (i > 0) sql += ", ";
        // Each pair names its attribute by index into entity->attributes. For example, {(2, v),
        // (0, w)} gives SET c2 = ?, c0 = ?, binds v and w, then binds the key at placeholder 3.
        sql += quoted(update.entity->attributes[update.values[i].first].name) + " = ?";
      }
      auto statement = db.prepare(sql + " WHERE Z_PK = ?");
      int index = 1;
      for (const auto& [attribute, value] : update.values)
        bindValue(statement, index++, value);
      statement.bindInt64(index, update.primaryKey);
      statement.run();
    }
    for (const auto& removal : changes.deletes) {
      auto statement =
          db.prepare("DELETE FROM " + quoted(removal.entity->name) + " WHERE Z_PK = ?");
      statement.bindInt64(1, removal.primaryKey);
      statement.run();
    }
    transaction.commit();
  } catch (const SqliteError& failure) {
    throw StoreError::saveFailed(path_, failure.what());
  }
}

// With no predicate, every row of the table is deleted. changes() is read right after the DELETE
// and before the commit, so it counts only this statement's rows.
std::int64_t SqliteStore::batchDelete(const EntityDescription& entity,
                                      const std::optional<StorePredicate>& predicate) {
  std::vector<AttributeValue> arguments;
  const std::string where = whereClause(entity, predicate, arguments);
  std::lock_guard lock(mutex_);
  try {
    sqlite::Transaction transaction(*database_);
    auto statement = database_->prepare("DELETE FROM " + quoted(entity.name) + where);
    for (std::size_t i = 0; i < arguments.size(); ++i)
      bindValue(statement, static_cast<int>(i + 1), arguments[i]);
    statement.run();
    const std::int64_t deleted = database_->changes();
    transaction.commit();
    return deleted;
  } catch (const SqliteError& failure) {
    throw StoreError::saveFailed(path_, failure.what());
  }
}

}  // namespace platform::store
