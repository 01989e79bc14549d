/*
 * Defines the library index's tables and how one song maps to and from a row of `songs`. A single
 * migration creates `songs`, `scan_failures`, `playlists` and `playlist_entries`. The insert and
 * select statements are both built from one ordered list of column names, and that order must
 * match the `Column` enum. `bindSong` and `readSong` walk the same member-pointer tables, so each
 * tag lands in the same column whichever way it travels. Statement parameters count from 1 and
 * result columns from 0, which is why binding goes through `parameter` while reading uses the enum
 * value directly.
 */
#include "platform/media/LibrarySchema.h"

#include <array>

namespace platform::media {
namespace {

using foundation::Date;
using sqlite::Database;
using sqlite::Statement;

// The columns of a song row, in binding and reading order.
namespace col {
// Each value is both a result column index for readSong and, plus one, a parameter number for
// bindSong; ColumnCount is last so it equals the number of columns, 34.
enum Column : int {
  Path,
  FileSize,
  ModifiedNs,
  MediaKind,
  Title,
  SortTitle,
  Artist,
  SortArtist,
  Album,
  SortAlbum,
  AlbumArtist,
  SortAlbumArtist,
  Composer,
  SortComposer,
  Genre,
  Grouping,
  Comments,
  Lyrics,
  Year,
  ReleaseDate,
  TrackNumber,
  TrackCount,
  DiscNumber,
  DiscCount,
  Compilation,
  Explicit,
  Podcast,
  Duration,
  SampleRate,
  Bitrate,
  Channels,
  HasEmbeddedCover,
  TagRating,
  TagPlayCount,
  ColumnCount,
};
}  // namespace col
using col::Column;

// Which column holds which tag: one table for writing and reading alike.
constexpr std::pair<Column, std::string SongTags::*> kTextColumns[] = {
    {col::Title, &SongTags::title},
    {col::SortTitle, &SongTags::sortTitle},
    {col::Artist, &SongTags::artist},
    {col::SortArtist, &SongTags::sortArtist},
    {col::Album, &SongTags::album},
    {col::SortAlbum, &SongTags::sortAlbum},
    {col::AlbumArtist, &SongTags::albumArtist},
    {col::SortAlbumArtist, &SongTags::sortAlbumArtist},
    {col::Composer, &SongTags::composer},
    {col::SortComposer, &SongTags::sortComposer},
    {col::Genre, &SongTags::genre},
    {col::Grouping, &SongTags::grouping},
    {col::Comments, &SongTags::comments},
    {col::Lyrics, &SongTags::lyrics},
};
// These fields are unsigned 32-bit and are widened when bound with bindInt64, so they are stored
// as non-negative integers.
constexpr std::pair<Column, std::uint32_t SongTags::*> kNumberColumns[] = {
    {col::Year, &SongTags::year},
    {col::TrackNumber, &SongTags::trackNumber},
    {col::TrackCount, &SongTags::trackCount},
    {col::DiscNumber, &SongTags::discNumber},
    {col::DiscCount, &SongTags::discCount},
    {col::SampleRate, &SongTags::sampleRate},
    {col::Bitrate, &SongTags::bitrate},
    {col::Channels, &SongTags::channels},
};
// Flags are stored as 0 or 1; readSong treats any nonzero value as true.
constexpr std::pair<Column, bool SongTags::*> kFlagColumns[] = {
    {col::Compilation, &SongTags::compilation},
    {col::Explicit, &SongTags::explicitContent},
    {col::Podcast, &SongTags::podcast},
    {col::HasEmbeddedCover, &SongTags::hasEmbeddedCover},
};

// Position i must name the column of Column value i: columnList builds both the insert and the
// select column order from this array, so any shift here misreads every later column.
constexpr std::array<const char*, col::ColumnCount> kColumnNames = {
    "path",         "file_size",      "modified_ns",  "media_type",
    "title",        "sort_title",     "artist",       "sort_artist",
    "album",        "sort_album",     "album_artist", "sort_album_artist",
    "composer",     "sort_composer",  "genre",        "grouping",
    "comments",     "lyrics",         "year",         "release_date",
    "track_number", "track_count",    "disc_number",  "disc_count",
    "compilation",  "explicit",       "podcast",      "duration",
    "sample_rate",  "bitrate",        "channels",     "has_embedded_cover",
    "tag_rating",   "tag_play_count",
};

// A new SongTags field needs a column here and a migration that adds it.
#if defined(__GLIBCXX__) && defined(__LP64__)
static_assert(sizeof(SongTags) == 544, "SongTags changed: store the new field in the library");
#endif

// In `songs`, only release_date, tag_rating and tag_play_count allow NULL; they hold the optional
// tags, and NULL means the tag is absent. Entries are keyed by (playlist_id, position) and are
// declared to cascade when their playlist row is deleted.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE songs (
  path TEXT PRIMARY KEY NOT NULL,
  file_size INTEGER NOT NULL,
  modified_ns INTEGER NOT NULL,
  media_type INTEGER NOT NULL,
  title TEXT NOT NULL,
  sort_title TEXT NOT NULL,
  artist TEXT NOT NULL,
  sort_artist TEXT NOT NULL,
  album TEXT NOT NULL,
  sort_album TEXT NOT NULL,
  album_artist TEXT NOT NULL,
  sort_album_artist TEXT NOT NULL,
  composer TEXT NOT NULL,
  sort_composer TEXT NOT NULL,
  genre TEXT NOT NULL,
  grouping TEXT NOT NULL,
  comments TEXT NOT NULL,
  lyrics TEXT NOT NULL,
  year INTEGER NOT NULL,
  release_date REAL,
  track_number INTEGER NOT NULL,
  track_count INTEGER NOT NULL,
  disc_number INTEGER NOT NULL,
  disc_count INTEGER NOT NULL,
  compilation INTEGER NOT NULL,
  explicit INTEGER NOT NULL,
  podcast INTEGER NOT NULL,
  duration REAL NOT NULL,
  sample_rate INTEGER NOT NULL,
  bitrate INTEGER NOT NULL,
  channels INTEGER NOT NULL,
  has_embedded_cover INTEGER NOT NULL,
  tag_rating INTEGER,
  tag_play_count INTEGER
);
CREATE TABLE scan_failures (
  path TEXT PRIMARY KEY NOT NULL,
  file_size INTEGER NOT NULL,
  modified_ns INTEGER NOT NULL,
  reason TEXT NOT NULL,
  failed_at REAL NOT NULL
);
CREATE TABLE playlists (
  id INTEGER PRIMARY KEY NOT NULL,
  position INTEGER NOT NULL,
  file_path TEXT NOT NULL,
  name TEXT NOT NULL,
  parent_path TEXT NOT NULL,
  is_folder INTEGER NOT NULL
);
CREATE TABLE playlist_entries (
  playlist_id INTEGER NOT NULL REFERENCES playlists (id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  location TEXT NOT NULL,
  title TEXT,
  PRIMARY KEY (playlist_id, position)
) WITHOUT ROWID;
)sql";

// Joins the names with ", " into "path, file_size, …, tag_play_count", the same text for inserting
// and selecting.
std::string columnList() {
  std::string list;
  for (const char* name : kColumnNames) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// Turns a 0-based column into a 1-based parameter: Path (0) binds ?1 and TagPlayCount (33) binds
// ?34.
int parameter(Column column) {
  return column + 1;
}

// Reads 64 bits and keeps the low 32, so a value written from a uint32_t field comes back
// unchanged.
std::uint32_t readUInt32(const Statement& statement, Column column) {
  return static_cast<std::uint32_t>(statement.columnInt64(column));
}

}  // namespace

// The list is built once, on first call, and shared afterwards; it holds one step, which creates
// the whole version 1 schema.
const sqlite::Migrations& LibrarySchema::migrations() {
  static const sqlite::Migrations migrations = [] {
    sqlite::Migrations steps;
    steps.add("songs, scan failures and playlists", [](Database& db) { db.exec(kVersion1); });
    return steps;
  }();
  return migrations;
}

// Numbers the placeholders ?1 to ?34 in enum order. Because path is the primary key, putting a
// song whose path already exists replaces that row.
const std::string& LibrarySchema::putSongSql() {
  static const std::string sql = [] {
    std::string text = "INSERT OR REPLACE INTO songs (" + columnList() + ") VALUES (";
    for (int i = 1; i <= col::ColumnCount; ++i) {
      if (i > 1) text += ", ";
      text += "?" + std::to_string(i);
    }
    return text + ")";
  }();
  return sql;
}

const std::string& LibrarySchema::selectSongsSql() {
  static const std::string sql = "SELECT " + columnList() + " FROM songs";
  return sql;
}

// Expects a statement prepared from putSongSql.
void LibrarySchema::bindSong(Statement& statement, std::string_view path, const FileStamp& stamp,
                             const SongTags& tags, MediaType mediaType) {
  statement.bindText(parameter(col::Path), path);
  statement.bindUInt64(parameter(col::FileSize), stamp.size);
  statement.bindInt64(parameter(col::ModifiedNs), stamp.modifiedNanoseconds);
  statement.bindInt64(parameter(col::MediaKind), static_cast<std::int64_t>(mediaType));
  for (const auto& [index, field] : kTextColumns)
    statement.bindText(parameter(index), tags.*field);
  for (const auto& [index, field] : kNumberColumns)
    statement.bindInt64(parameter(index), tags.*field);
  for (const auto& [index, field] : kFlagColumns)
    statement.bindInt64(parameter(index), tags.*field ? 1 : 0);
  statement.bindDouble(parameter(col::Duration), tags.duration);
  // Optional tags are bound only when present, matching the nullable columns; readSong turns NULL
  // back into an empty optional.
  if (tags.releaseDate)
    statement.bindDouble(parameter(col::ReleaseDate),
                         tags.releaseDate->timeIntervalSinceReferenceDate());
  if (tags.rating) statement.bindInt64(parameter(col::TagRating), *tags.rating);
  if (tags.playCount) statement.bindUInt64(parameter(col::TagPlayCount), *tags.playCount);
}

// Expects the current row of a statement from selectSongsSql, whose column order is the enum's.
StoredSong LibrarySchema::readSong(const Statement& statement) {
  StoredSong song;
  song.path = statement.columnText(col::Path);
  song.stamp.size = statement.columnUInt64(col::FileSize);
  song.stamp.modifiedNanoseconds = statement.columnInt64(col::ModifiedNs);
  song.mediaType = static_cast<MediaType>(statement.columnInt64(col::MediaKind));
  SongTags& tags = song.tags;
  for (const auto& [index, field] : kTextColumns)
    (tags.*field).assign(statement.columnTextView(index));
  for (const auto& [index, field] : kNumberColumns)
    tags.*field = readUInt32(statement, index);
  for (const auto& [index, field] : kFlagColumns)
    tags.*field = statement.columnInt64(index) != 0;
  tags.duration = statement.columnDouble(col::Duration);
  // The date is stored as seconds since the reference date and rebuilt from that same number.
  if (!statement.isNull(col::ReleaseDate))
    tags.releaseDate = Date(statement.columnDouble(col::ReleaseDate));
  if (!statement.isNull(col::TagRating)) tags.rating = readUInt32(statement, col::TagRating);
  if (!statement.isNull(col::TagPlayCount))
    tags.playCount = statement.columnUInt64(col::TagPlayCount);
  return song;
}

}  // namespace platform::media
