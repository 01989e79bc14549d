/*
 * Keeps the user's listening data in SQLite: each song row has a random non-zero 64-bit id and
 * either a library path or, for items outside the library, a store URI with display details. Both
 * open functions apply the same migrations with full durability. identities and assignIdentities
 * map paths to ids, the loaders read counts, ratings and liked states back, and the setters and
 * recorders update one row by id, reporting whether a row changed. Playlist liked states live in
 * their own table, keyed by playlist key.
 */
#include "platform/media/UserDatabase.h"

#include <limits>
#include <stdexcept>

#include "platform/sqlite/Migrations.h"
#include "platform/sqlite/Transaction.h"

namespace platform::media {
namespace {

using foundation::Date;
using sqlite::Database;
using sqlite::Statement;

// Library songs have a path; items outside the library a store identifier (their URI)
// and the details shown for them. Ids are uint64 bit patterns.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE songs (
  id INTEGER PRIMARY KEY NOT NULL CHECK (id != 0),
  path TEXT UNIQUE,
  store_id TEXT UNIQUE,
  title TEXT,
  artist TEXT,
  album TEXT,
  duration REAL,
  date_added REAL NOT NULL,
  play_count INTEGER NOT NULL DEFAULT 0,
  last_played REAL,
  skip_count INTEGER NOT NULL DEFAULT 0,
  last_skipped REAL,
  rating INTEGER NOT NULL DEFAULT 0 CHECK (rating BETWEEN 0 AND 5),
  liked_state INTEGER NOT NULL DEFAULT 0 CHECK (liked_state IN (0, 1, 2)),
  initial_counts_imported INTEGER NOT NULL DEFAULT 0,
  CHECK ((path IS NULL) != (store_id IS NULL))
);
CREATE TABLE playlist_liked_states (
  playlist_key TEXT PRIMARY KEY NOT NULL,
  liked_state INTEGER NOT NULL CHECK (liked_state IN (0, 1, 2))
);
)sql";

// Built once on first use; its only step runs kVersion1, creating both tables.
const sqlite::Migrations& migrations() {
  static const sqlite::Migrations migrations = [] {
    sqlite::Migrations steps;
    steps.add("song identities, listening records and liked playlists",
              [](Database& db) { db.exec(kVersion1); });
    return steps;
  }();
  return migrations;
}

constexpr const char* kRecordColumns =
    "id, date_added, play_count, last_played, skip_count, last_skipped, rating, liked_state";
constexpr int kRecordColumnCount = 8;

// A NULL column, such as last_played for a song never played, reads as nullopt.
std::optional<Date> optionalDate(const Statement& statement, int column) {
  if (statement.isNull(column)) return std::nullopt;
  return Date(statement.columnDouble(column));
}

// Reads kRecordColumns starting at column 0.
UserSongRecord readRecord(const Statement& statement) {
  // The casts rely on the table's CHECK constraints keeping rating in 0..5 and liked_state in
  // 0..2.
  UserSongRecord record;
  record.id = statement.columnUInt64(0);
  record.dateAdded = Date(statement.columnDouble(1));
  record.playCount = statement.columnUInt64(2);
  record.lastPlayed = optionalDate(statement, 3);
  record.skipCount = statement.columnUInt64(4);
  record.lastSkipped = optionalDate(statement, 5);
  record.rating = static_cast<std::uint32_t>(statement.columnInt64(6));
  record.likedState = static_cast<LikedState>(statement.columnInt64(7));
  return record;
}

std::string outsideItemQuery(const char* where) {
  return std::string("SELECT ") + kRecordColumns +
         ", store_id, title, artist, album, duration FROM songs WHERE " + where;
}

OutsideItemRecord readOutsideItem(const Statement& statement) {
  OutsideItemRecord item;
  item.user = readRecord(statement);
  // The outside-item columns follow the record columns, which is why outsideItemQuery lists
  // kRecordColumns first.
  item.storeID = statement.columnText(kRecordColumnCount);
  item.details.title = statement.columnText(kRecordColumnCount + 1);
  item.details.artist = statement.columnText(kRecordColumnCount + 2);
  item.details.album = statement.columnText(kRecordColumnCount + 3);
  item.details.duration = statement.columnDouble(kRecordColumnCount + 4);
  return item;
}

// For reserving room before a full read: the count is cheap beside the rows themselves.
std::size_t countOf(Database& database, const char* sql) {
  // Assumes the query returns a row, as count(*) always does.
  Statement count = database.prepare(sql);
  count.step();
  return static_cast<std::size_t>(count.columnInt64(0));
}

void checkLikedState(LikedState state) {
  // The switch has no default, so any value outside the three named states falls through to the
  // throw.
  switch (state) {
    case LikedState::None:
    case LikedState::Cleared:
    case LikedState::Favourite:
      return;
  }
  throw std::invalid_argument("liked state " + std::to_string(static_cast<std::uint32_t>(state)) +
                              " is not 0, 1 or 2");
}

void checkRating(std::uint32_t rating, std::uint32_t lowest) {
  // `lowest` is 0 for setRating, where 0 clears the rating, and 1 for imports.
  if (rating < lowest || rating > 5)
    throw std::invalid_argument("rating " + std::to_string(rating) + " is not " +
                                std::to_string(lowest) + " to 5");
}

void bindOptionalText(Statement& statement, int index, const std::string& text) {
  // An unbound parameter is NULL in SQLite, so coalesce in rememberOutsideItem keeps the stored
  // value.
  if (text.empty()) return;  // stays NULL: keep the known value
  statement.bindText(index, text);
}

}  // namespace

UserDatabase UserDatabase::open(const std::filesystem::path& path,
                                foundation::RandomSource& random) {
  // Listening history cannot be rebuilt: every commit goes to the disk before returning.
  DatabaseFile::Opened opened = DatabaseFile::open(path, migrations(), Database::Durability::Full);
  // The damage report from opening is passed on; openChecked has none to pass.
  return UserDatabase(std::move(opened.database), std::move(opened.damage), random);
}

UserDatabase UserDatabase::openChecked(const std::filesystem::path& path,
                                       foundation::RandomSource& random) {
  return UserDatabase(DatabaseFile::openChecked(path, migrations(), Database::Durability::Full),
                      std::nullopt, random);
}

std::uint64_t UserDatabase::unusedID() {
  Statement taken = database_.prepare("SELECT 1 FROM songs WHERE id = ?");
  while (true) {
    // Adding 1 turns a draw of 0 into 1, keeping clear of the CHECK (id != 0); a taken id just
    // leads to another draw.
    const std::uint64_t id = random_->uniformBelow(std::numeric_limits<std::uint64_t>::max()) + 1;
    taken.bindUInt64(1, id);
    if (!taken.step()) return id;
    // Reset before rebinding so the statement runs again for the next candidate.
    taken.reset();
  }
}

bool UserDatabase::runWrite(Statement& statement) {
  statement.run();
  // changes() counts rows the last statement touched, so false means no row matched.
  return database_.changes() > 0;
}

std::unordered_map<std::string, SongIdentity> UserDatabase::identities() {
  std::unordered_map<std::string, SongIdentity> result;
  // Only library songs have a path; outside items are left out.
  result.reserve(countOf(database_, "SELECT count(*) FROM songs WHERE path IS NOT NULL"));
  Statement select =
      database_.prepare("SELECT path, id, date_added FROM songs WHERE path IS NOT NULL");
  while (select.step()) {
    result.emplace(select.columnText(0),
                   SongIdentity{select.columnUInt64(1), Date(select.columnDouble(2))});
  }
  return result;
}

std::vector<SongIdentity> UserDatabase::assignIdentities(
    std::span<const IdentityRequest> requests) {
  std::vector<SongIdentity> result;
  result.reserve(requests.size());
  // A path repeated in `requests` gets the same id twice, since the second lookup sees the row the
  // first one inserted.
  sqlite::Transaction transaction(database_);
  for (const IdentityRequest& request : requests) {
    Statement find = database_.prepare("SELECT id, date_added FROM songs WHERE path = ?");
    find.bindText(1, request.path);
    if (find.step()) {
      // An existing row keeps its stored date_added; the request's date is used only for new rows.
      result.push_back({find.columnUInt64(0), Date(find.columnDouble(1))});
      continue;
    }
    const std::uint64_t id = unusedID();
    Statement insert =
        database_.prepare("INSERT INTO songs (id, path, date_added) VALUES (?, ?, ?)");
    insert.bindUInt64(1, id);
    insert.bindText(2, request.path);
    insert.bindDouble(3, request.dateAdded.timeIntervalSinceReferenceDate());
    insert.run();
    result.push_back({id, request.dateAdded});
  }
  transaction.commit();
  return result;
}

std::unordered_map<std::string, UserSongRecord> UserDatabase::loadSongRecords() {
  std::unordered_map<std::string, UserSongRecord> records;
  records.reserve(countOf(database_, "SELECT count(*) FROM songs WHERE path IS NOT NULL"));
  Statement select = database_.prepare(std::string("SELECT ") + kRecordColumns +
                                       ", path FROM songs WHERE path IS NOT NULL");
  while (select.step())
    records.emplace(select.columnText(kRecordColumnCount), readRecord(select));
  return records;
}

bool UserDatabase::setRating(std::uint64_t id, std::uint32_t rating) {
  // 0 is allowed here and clears the rating; anything above 5 throws before the database is
  // touched.
  checkRating(rating, 0);
  Statement update = database_.prepare("UPDATE songs SET rating = ? WHERE id = ?");
  update.bindInt64(1, rating);
  update.bindUInt64(2, id);
  return runWrite(update);
}

bool UserDatabase::setLikedState(std::uint64_t id, LikedState state) {
  checkLikedState(state);
  Statement update = database_.prepare("UPDATE songs SET liked_state = ? WHERE id = ?");
  update.bindInt64(1, static_cast<std::int64_t>(state));
  update.bindUInt64(2, id);
  return runWrite(update);
}

bool UserDatabase::recordPlay(std::uint64_t id, Date when) {
  // The increment happens in SQL, so no read is needed; an unknown id changes nothing and returns
  // false.
  Statement update = database_.prepare(
      "UPDATE songs SET play_count = play_count + 1, last_played = ? WHERE id = ?");
  update.bindDouble(1, when.timeIntervalSinceReferenceDate());
  update.bindUInt64(2, id);
  return runWrite(update);
}

bool UserDatabase::recordSkip(std::uint64_t id, Date when) {
  Statement update = database_.prepare(
      "UPDATE songs SET skip_count = skip_count + 1, last_skipped = ? WHERE id = ?");
  update.bindDouble(1, when.timeIntervalSinceReferenceDate());
  update.bindUInt64(2, id);
  return runWrite(update);
}

bool UserDatabase::importInitialCounts(std::uint64_t id, std::optional<std::uint32_t> rating,
                                       std::optional<std::uint64_t> playCount) {
  // Here the lowest allowed rating is 1, since an import only ever replaces a rating of 0.
  if (rating) checkRating(*rating, 1);
  Statement update = database_.prepare(
      "UPDATE songs SET "
      "rating = CASE WHEN rating = 0 AND :rating IS NOT NULL THEN :rating ELSE rating END, "
      "play_count = CASE WHEN play_count = 0 AND :plays IS NOT NULL THEN :plays "
      "ELSE play_count END, "
      "initial_counts_imported = 1 "
      "WHERE id = :id AND initial_counts_imported = 0");
  // Unbound named parameters stay NULL, so an absent value leaves its column alone while the flag
  // is still set. Example: stored rating 4 and play_count 0, imported 2 and 37 plays, gives rating
  // 4 and 37 plays; a second call changes nothing and returns false.
  if (rating) update.bindInt64(":rating", *rating);
  if (playCount) update.bindUInt64(":plays", *playCount);
  update.bindUInt64(":id", id);
  return runWrite(update);
}

OutsideItemRecord UserDatabase::rememberOutsideItem(std::string_view uri,
                                                    const OutsideItemDetails& details,
                                                    Date firstSeen) {
  if (uri.empty()) throw std::invalid_argument("an item outside the library needs its URI");
  sqlite::Transaction transaction(database_);
  {
    Statement update = database_.prepare(
        "UPDATE songs SET title = coalesce(?1, title), artist = coalesce(?2, artist), "
        "album = coalesce(?3, album), duration = coalesce(?4, duration) WHERE store_id = ?5");
    // Empty texts and a duration of 0 or less stay unbound, so they never overwrite stored
    // details.
    bindOptionalText(update, 1, details.title);
    bindOptionalText(update, 2, details.artist);
    bindOptionalText(update, 3, details.album);
    if (details.duration > 0) update.bindDouble(4, details.duration);
    update.bindText(5, uri);
    // SQLite counts a matched row as changed even when coalesce keeps every value, so only an
    // unknown URI reaches the insert.
    if (!runWrite(update)) {
      const std::uint64_t id = unusedID();
      Statement insert = database_.prepare(
          "INSERT INTO songs (id, store_id, title, artist, album, duration, date_added) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)");
      insert.bindUInt64(1, id);
      insert.bindText(2, uri);
      insert.bindText(3, details.title);
      insert.bindText(4, details.artist);
      insert.bindText(5, details.album);
      // A new item without a positive duration gets 0 rather than NULL.
      insert.bindDouble(6, details.duration > 0 ? details.duration : 0);
      insert.bindDouble(7, firstSeen.timeIntervalSinceReferenceDate());
      insert.run();
    }
  }
  Statement select = database_.prepare(outsideItemQuery("store_id = ?"));
  select.bindText(1, uri);
  // Read back inside the transaction so the record carries the merged details along with the row's
  // id and counts.
  if (!select.step()) throw std::logic_error("an outside item vanished while it was stored");
  OutsideItemRecord record = readOutsideItem(select);
  // Reset before commit so no statement is still reading when the transaction ends.
  select.reset();
  transaction.commit();
  return record;
}

std::vector<OutsideItemRecord> UserDatabase::outsideItems() {
  std::vector<OutsideItemRecord> items;
  // Ordered by URI so the list comes back in a stable order.
  Statement select = database_.prepare(outsideItemQuery("store_id IS NOT NULL ORDER BY store_id"));
  while (select.step())
    items.push_back(readOutsideItem(select));
  return items;
}

LikedState UserDatabase::playlistLikedState(std::string_view playlistKey) {
  Statement select =
      database_.prepare("SELECT liked_state FROM playlist_liked_states WHERE playlist_key = ?");
  select.bindText(1, playlistKey);
  // A playlist without a row reads as None.
  return select.step() ? static_cast<LikedState>(select.columnInt64(0)) : LikedState::None;
}

void UserDatabase::setPlaylistLikedState(std::string_view playlistKey, LikedState state) {
  checkLikedState(state);
  // The upsert replaces an existing state, keeping one row per playlist key.
  Statement upsert = database_.prepare(
      "INSERT INTO playlist_liked_states (playlist_key, liked_state) VALUES (?, ?) "
      "ON CONFLICT (playlist_key) DO UPDATE SET liked_state = excluded.liked_state");
  upsert.bindText(1, playlistKey);
  upsert.bindInt64(2, static_cast<std::int64_t>(state));
  upsert.run();
}

}  // namespace platform::media
