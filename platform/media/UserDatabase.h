#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/RandomSource.h"
#include "platform/media/DatabaseFile.h"
#include "platform/media/OutsideItemRecord.h"
#include "platform/media/SongIdentity.h"
#include "platform/media/UserSongRecord.h"
#include "platform/sqlite/Database.h"

namespace platform::media {

// The user database (userdata.sqlite): what only the user's listening makes. Song identities
// by path (persistent IDs and dates added), play and skip counts with their last dates,
// ratings and liked states, items outside the library that the user played or liked, and
// playlists' liked states. It cannot be rebuilt, so it is never deleted or overwritten: a
// damaged file is moved aside and reported.
//
// Every write is one short transaction, committed and on disk when the call returns. One
// connection: use it from one thread at a time (the main thread, for the writes that follow
// the user's actions). Failures throw sqlite::SqliteError; invalid arguments throw
// std::invalid_argument before anything is written.
class UserDatabase {
 public:
  // Opens or creates the database at `path`. A damaged file is moved aside and a fresh one
  // created: damage() then says where the old file went, and the caller must tell the user.
  // `random` makes the persistent IDs; it must outlive the database and is used on the
  // database's thread. Throws as DatabaseFile::open does.
  static UserDatabase open(const std::filesystem::path& path,
                           foundation::RandomSource& random = foundation::RandomSource::system());
  // A further connection to the file that open() has just opened, while that connection stays
  // open: the file is not checked again (see DatabaseFile::openChecked).
  static UserDatabase openChecked(
      const std::filesystem::path& path,
      foundation::RandomSource& random = foundation::RandomSource::system());

  const std::optional<DatabaseDamage>& damage() const noexcept { return damage_; }

  // The identity of every library song known by path.
  std::unordered_map<std::string, SongIdentity> identities();
  // Gives each path without an identity a new unique non-zero random ID and the requested
  // date added; paths that have one keep it. One transaction. Returns the identities in the
  // order of `requests`.
  std::vector<SongIdentity> assignIdentities(std::span<const IdentityRequest> requests);

  // The records of every library song, by path: each holds the song's identity too (its
  // id and date added), so a whole library's are read in one pass.
  std::unordered_map<std::string, UserSongRecord> loadSongRecords();

  // The writes below take a record's id (UserSongRecord::id) and return false, writing
  // nothing, when no record has it.
  // `rating` is 0 (unrated) to 5; anything else throws std::invalid_argument.
  bool setRating(std::uint64_t id, std::uint32_t rating);
  // Throws std::invalid_argument for a value outside LikedState.
  bool setLikedState(std::uint64_t id, LikedState state);
  // Play count + 1 and last played = `when`.
  bool recordPlay(std::uint64_t id, foundation::Date when);
  // Skip count + 1 and last skipped = `when`.
  bool recordSkip(std::uint64_t id, foundation::Date when);
  // Takes the rating and play count found in a file's tags, once per song: each is taken only
  // while the song has none of its own, and later calls for the same song do nothing (so a
  // rating the user cleared does not come back). Returns whether this call was the one.
  // A rating outside 1 to 5 throws std::invalid_argument.
  bool importInitialCounts(std::uint64_t id, std::optional<std::uint32_t> rating,
                           std::optional<std::uint64_t> playCount);

  // Finds or creates the record of an item outside the library by its URI. Non-empty
  // details replace the known ones; empty ones keep them. `firstSeen` is the date added of a
  // new record. An empty URI throws std::invalid_argument.
  OutsideItemRecord rememberOutsideItem(std::string_view uri, const OutsideItemDetails& details,
                                        foundation::Date firstSeen = foundation::Date::now());
  // Every item outside the library, by URI order.
  std::vector<OutsideItemRecord> outsideItems();

  // A playlist's liked state by its key; None when never set.
  LikedState playlistLikedState(std::string_view playlistKey);
  // Throws std::invalid_argument for a value outside LikedState.
  void setPlaylistLikedState(std::string_view playlistKey, LikedState state);

  const std::filesystem::path& path() const noexcept { return database_.path(); }

 private:
  UserDatabase(sqlite::Database database, std::optional<DatabaseDamage> damage,
               foundation::RandomSource& random)
      : database_(std::move(database)), damage_(std::move(damage)), random_(&random) {}
  std::uint64_t unusedID();
  bool runWrite(sqlite::Statement& statement);

  sqlite::Database database_;
  std::optional<DatabaseDamage> damage_;
  foundation::RandomSource* random_;
};

}  // namespace platform::media
