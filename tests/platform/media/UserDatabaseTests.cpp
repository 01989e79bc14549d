/*
 * Exercises the user database that stores song identities, play and skip counts, ratings, liked
 * states, outside items and playlist states in a SQLite file. Most tests write through one
 * UserDatabase and then reopen the file, proving the values were stored rather than held in
 * memory. A scripted random source replaces the seeded one where ID collisions must be forced. The
 * last two tests damage or age the file on disk and check that it is moved aside or refused, and
 * never removed or rewritten.
 */
#include <deque>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/UserDatabase.h"
#include "platform/sqlite/SqliteError.h"
#include "tests/platform/media/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::media {
namespace {

namespace fs = std::filesystem;
using foundation::Date;
using testsupport::readFile;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

// Hands out the given values in order, then counts up from a high number.
class ScriptedRandom final : public foundation::RandomSource {
 public:
  explicit ScriptedRandom(std::deque<std::uint64_t> values) : values_(std::move(values)) {}
  // Records the bound of every draw so a test can check the range the database asks for.
  std::uint64_t uniformBelow(std::uint64_t bound) override {
    lastBound = bound;
    // Once the script runs out, values count up from next_, so extra draws never repeat each
    // other.
    if (values_.empty()) return next_++;
    const std::uint64_t value = values_.front();
    values_.pop_front();
    return value;
  }
  std::uint64_t lastBound = 0;

 private:
  std::deque<std::uint64_t> values_;
  std::uint64_t next_ = 1'000'000;
};

class UserDatabaseTest : public ::testing::Test {
 protected:
  // Each call opens a new connection on the same file, so a reopened database must read what an
  // earlier one wrote.
  UserDatabase open() { return UserDatabase::open(path, random); }
  // Assigns one identity with date added 1 and returns its ID; a path that already exists gets its
  // stored ID back.
  std::uint64_t songID(UserDatabase& db, const std::string& songPath) {
    const IdentityRequest request{songPath, Date(1)};
    return db.assignIdentities({&request, 1}).at(0).persistentID;
  }

  TemporaryFolder folder;
  fs::path path = folder / "userdata.sqlite";
  // A fixed seed keeps the drawn IDs the same from run to run.
  foundation::SeededRandomSource random{20261212};
};

TEST_F(UserDatabaseTest, IdentitiesAreKeptByPathAcrossReopening) {
  std::vector<SongIdentity> first;
  {
    UserDatabase db = open();
    EXPECT_FALSE(db.damage());
    const std::vector<IdentityRequest> requests = {{"/m/a.mp3", Date(10)}, {"/m/b.mp3", Date(20)}};
    first = db.assignIdentities(requests);
  }
  ASSERT_EQ(first.size(), 2U);
  EXPECT_NE(first[0].persistentID, first[1].persistentID);
  EXPECT_EQ(first[0].dateAdded, Date(10));

  // A fresh connection, opened after the first was destroyed at the end of the block.
  UserDatabase db = open();
  EXPECT_EQ(db.identities(), (std::unordered_map<std::string, SongIdentity>{
                                 {"/m/a.mp3", first[0]}, {"/m/b.mp3", first[1]}}));
  // b keeps its ID and date added whatever date is asked; c is new; a repeated path in one
  // call gets one identity.
  const std::vector<IdentityRequest> again = {
      {"/m/b.mp3", Date(99)}, {"/m/c.mp3", Date(30)}, {"/m/c.mp3", Date(31)}};
  const std::vector<SongIdentity> second = db.assignIdentities(again);
  ASSERT_EQ(second.size(), 3U);
  EXPECT_EQ(second[0], first[1]);
  EXPECT_EQ(second[1].dateAdded, Date(30));
  EXPECT_EQ(second[2], second[1]);
  EXPECT_EQ(db.identities().size(), 3U);
}

TEST_F(UserDatabaseTest, IdentitiesAreNonZeroAndUniqueEvenWhenTheGeneratorRepeats) {
  // IDs are 1 + the drawn value: 0 gives 1; the second 0 collides and is drawn again.
  const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
  // The draws trace as follows. a takes 0, giving 1. b takes 0, giving 1, which is taken, then top
  // − 1, giving top. c takes 0 and top − 1, both taken, then 41, giving 42.
  ScriptedRandom scripted({0, 0, top - 1, 0, top - 1, 41});
  UserDatabase db = UserDatabase::open(path, scripted);
  const std::vector<IdentityRequest> requests = {
      {"/m/a", Date(1)}, {"/m/b", Date(1)}, {"/m/c", Date(1)}};
  const std::vector<SongIdentity> ids = db.assignIdentities(requests);
  // The bound is the maximum value, so 1 plus any value below it stays in range and never wraps to
  // 0.
  EXPECT_EQ(scripted.lastBound, top);
  ASSERT_EQ(ids.size(), 3U);
  EXPECT_EQ(ids[0].persistentID, 1U);
  EXPECT_EQ(ids[1].persistentID, top);  // above 2^63, kept exactly
  EXPECT_EQ(ids[2].persistentID, 42U);
  // Outside items share the same ID space.
  ScriptedRandom again({0, top - 1, 6});
  // On reopening, 0 → 1 and top − 1 → top collide with stored song IDs, so the outside item takes
  // 6 + 1 = 7; collisions are checked against what is on disk.
  UserDatabase reopened = UserDatabase::open(path, again);
  EXPECT_EQ(reopened.rememberOutsideItem("https://radio.example/a", {}).user.id, 7U);
  EXPECT_EQ(reopened.identities().at("/m/b").persistentID, top);
}

TEST_F(UserDatabaseTest, PlaysSkipsRatingsAndLikesAreWrittenAtOnce) {
  std::uint64_t id = 0;
  {
    UserDatabase db = open();
    id = songID(db, "/m/a.mp3");
    // A just-assigned song has only its ID and date added; every count, date and state is at its
    // default.
    const UserSongRecord fresh = db.loadSongRecords().at("/m/a.mp3");
    EXPECT_EQ(fresh, (UserSongRecord{.id = id, .dateAdded = Date(1)}));

    // Two plays count 2 and keep the later date; the skip is counted separately with its own date.
    EXPECT_TRUE(db.recordPlay(id, Date(100)));
    EXPECT_TRUE(db.recordPlay(id, Date(200)));
    EXPECT_TRUE(db.recordSkip(id, Date(150)));
    EXPECT_TRUE(db.setRating(id, 5));
    EXPECT_TRUE(db.setLikedState(id, LikedState::Favourite));
  }
  UserDatabase db = open();
  const UserSongRecord expected{.id = id,
                                .dateAdded = Date(1),
                                .playCount = 2,
                                .lastPlayed = Date(200),
                                .skipCount = 1,
                                .lastSkipped = Date(150),
                                .rating = 5,
                                .likedState = LikedState::Favourite};
  EXPECT_EQ(db.loadSongRecords().at("/m/a.mp3"), expected);

  // Unknown records and invalid values change nothing.
  const std::uint64_t unknown = id + 1;
  // The ID one past a known song belongs to no record, so each write reports false.
  EXPECT_FALSE(db.recordPlay(unknown, Date(1)));
  EXPECT_FALSE(db.recordSkip(unknown, Date(1)));
  EXPECT_FALSE(db.setRating(unknown, 3));
  EXPECT_FALSE(db.setLikedState(unknown, LikedState::Cleared));
  // Out-of-range values throw rather than return false, and the reload that follows shows nothing
  // was written.
  EXPECT_THROW(db.setRating(id, 6), std::invalid_argument);
  EXPECT_THROW(db.setLikedState(id, static_cast<LikedState>(3)), std::invalid_argument);
  EXPECT_EQ(db.loadSongRecords().at("/m/a.mp3"), expected);
  EXPECT_EQ(db.loadSongRecords().size(), 1U);

  // Zero is a valid rating and clears it.
  EXPECT_TRUE(db.setRating(id, 0));
  EXPECT_TRUE(db.setLikedState(id, LikedState::Cleared));
  EXPECT_EQ(db.loadSongRecords().at("/m/a.mp3").rating, 0U);
  EXPECT_EQ(db.loadSongRecords().at("/m/a.mp3").likedState, LikedState::Cleared);
}

TEST_F(UserDatabaseTest, CountsFromTagsAreImportedOnceAndNeverOverTheUsersOwn) {
  // Each case first gives a song its own values, then offers tag values. A nonzero own rating or
  // own play count keeps its field, and a missing tag value leaves the field at 0.
  struct Case {
    const char* name;
    std::uint32_t ownRating;
    std::uint64_t ownPlays;
    std::optional<std::uint32_t> tagRating;
    std::optional<std::uint64_t> tagPlays;
    std::uint32_t expectedRating;
    std::uint64_t expectedPlays;
  };
  const Case cases[] = {
      {"both taken", 0, 0, 4, 10, 4, 10},
      {"only a rating in the tags", 0, 0, 2, std::nullopt, 2, 0},
      {"the user's rating stays", 3, 0, 5, 7, 3, 7},
      {"the user's plays stay", 0, 2, 1, 50, 1, 2},
  };
  UserDatabase db = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t id = songID(db, std::string("/m/") + c.name);
    // A rating of 0 is allowed, so the cases without an own rating still make this call.
    db.setRating(id, c.ownRating);
    for (std::uint64_t i = 0; i < c.ownPlays; ++i)
      db.recordPlay(id, Date(5));
    EXPECT_TRUE(db.importInitialCounts(id, c.tagRating, c.tagPlays));
    UserSongRecord record = db.loadSongRecords().at(std::string("/m/") + c.name);
    EXPECT_EQ(record.rating, c.expectedRating);
    EXPECT_EQ(record.playCount, c.expectedPlays);

    // The user clears the rating; a later scan offering the tags again changes nothing.
    db.setRating(id, 0);
    // The import happens once per song: after the first call it returns false, even though the
    // user has since cleared the rating.
    EXPECT_FALSE(db.importInitialCounts(id, 5, 99));
    record = db.loadSongRecords().at(std::string("/m/") + c.name);
    EXPECT_EQ(record.rating, 0U);
    EXPECT_EQ(record.playCount, c.expectedPlays);
  }
  // An unknown ID imports nothing.
  EXPECT_FALSE(db.importInitialCounts(12345, 3, 3));
  // A tag rating of 0 is present but is not a star count, so it throws; an absent rating is passed
  // as std::nullopt.
  EXPECT_THROW(db.importInitialCounts(songID(db, "/m/x"), 0, 1), std::invalid_argument);
}

TEST_F(UserDatabaseTest, OutsideItemsAreKnownByTheirURI) {
  const std::string uri = "https://radio.example/live.mp3";
  UserDatabase db = open();
  const std::uint64_t libraryID = songID(db, "/m/a.mp3");

  // The details follow the field order of OutsideItemDetails; the last two are empty text and a
  // length of 0.
  const OutsideItemRecord first =
      db.rememberOutsideItem(uri, {"Live", "Station", "", 0}, Date(300));
  EXPECT_NE(first.user.id, 0U);
  EXPECT_NE(first.user.id, libraryID);
  EXPECT_EQ(first.storeID, uri);
  EXPECT_EQ(first.user.dateAdded, Date(300));
  EXPECT_EQ(first.details, (OutsideItemDetails{"Live", "Station", "", 0}));

  EXPECT_TRUE(db.recordPlay(first.user.id, Date(400)));
  EXPECT_TRUE(db.setLikedState(first.user.id, LikedState::Favourite));
  // Seen again with other details: same record, known details kept where none are given.
  const OutsideItemRecord second =
      db.rememberOutsideItem(uri, {"", "", "Evening Show", 245.5}, Date(900));
  EXPECT_EQ(second.user.id, first.user.id);
  EXPECT_EQ(second.user.dateAdded, Date(300));
  // Empty text and zero fields in the new details keep the stored values, while given fields fill
  // in. The plays and likes recorded earlier are carried over.
  EXPECT_EQ(second.details, (OutsideItemDetails{"Live", "Station", "Evening Show", 245.5}));
  EXPECT_EQ(second.user.playCount, 1U);
  EXPECT_EQ(second.user.likedState, LikedState::Favourite);

  db.rememberOutsideItem("file:///tmp/other.ogg", {"Other", "", "", 0});
  // Read through a new connection. The item remembered last comes first, so the order is not
  // insertion order.
  const std::vector<OutsideItemRecord> items = open().outsideItems();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0].storeID, "file:///tmp/other.ogg");
  EXPECT_EQ(items[1], second);
  // They are not library songs.
  EXPECT_EQ(db.loadSongRecords().size(), 1U);
  // Outside items stay out of both the song records and the path identities.
  EXPECT_EQ(db.identities().size(), 1U);
  // An empty URI is refused with an exception.
  EXPECT_THROW(db.rememberOutsideItem("", {}), std::invalid_argument);
}

TEST_F(UserDatabaseTest, PlaylistLikedStatesByKey) {
  {
    UserDatabase db = open();
    // A key never set reads as None; Cleared is stored as its own state, distinct from None.
    EXPECT_EQ(db.playlistLikedState("pl.u-abc"), LikedState::None);
    db.setPlaylistLikedState("pl.u-abc", LikedState::Favourite);
    db.setPlaylistLikedState("42", LikedState::Favourite);
    db.setPlaylistLikedState("42", LikedState::Cleared);
    // An out-of-range liked state throws and leaves the stored Cleared in place.
    EXPECT_THROW(db.setPlaylistLikedState("42", static_cast<LikedState>(7)), std::invalid_argument);
  }
  UserDatabase db = open();
  EXPECT_EQ(db.playlistLikedState("pl.u-abc"), LikedState::Favourite);
  EXPECT_EQ(db.playlistLikedState("42"), LikedState::Cleared);
  EXPECT_EQ(db.playlistLikedState("43"), LikedState::None);
}

TEST_F(UserDatabaseTest, ADamagedFileIsMovedAsideReportedAndNeverDeleted) {
  // A real user database whose middle pages were overwritten.
  {
    UserDatabase db = open();
    std::vector<IdentityRequest> requests;
    // 2000 long paths make the file large enough that pages past the first 8 KiB hold rows, so
    // overwriting them damages data while the header stays readable.
    for (int i = 0; i < 2000; ++i)
      requests.push_back({"/m/song-with-a-long-path-name-" + std::to_string(i), Date(i)});
    db.assignIdentities(requests);
  }
  std::string bytes = readFile(path);
  ASSERT_GT(bytes.size(), 40000U);
  // Fills the bytes from offset 8192 up to 4096 before the end with a repeating pattern, leaving
  // the header and the last 4096 bytes as they were.
  for (std::size_t i = 8192; i < bytes.size() - 4096; ++i)
    bytes[i] = static_cast<char>(i * 7);
  writeFile(path, bytes);
  // Removing the write-ahead log and shared-memory files makes the next open read only the damaged
  // main file.
  fs::remove(path.string() + "-wal");
  fs::remove(path.string() + "-shm");

  platform::testing::LogCapture log;
  UserDatabase db = open();
  ASSERT_TRUE(db.damage().has_value());
  // The moved file keeps every damaged byte, and it stays in the database's own folder.
  EXPECT_EQ(readFile(db.damage()->movedTo), bytes);
  EXPECT_EQ(db.damage()->movedTo.parent_path(), folder.path());
  ASSERT_FALSE(log.lines().empty());
  // The first log line names the moved file.
  EXPECT_NE(log.lines()[0].find(db.damage()->movedTo.filename().string()), std::string::npos);
  // After the damaged file is moved aside, the database starts empty and still hands out IDs.
  EXPECT_TRUE(db.identities().empty());
  EXPECT_NE(songID(db, "/m/new"), 0U);
}

TEST_F(UserDatabaseTest, ANewerFileIsRefusedUntouched) {
  {
    // A raw connection writes a schema version above any this UserDatabase knows.
    sqlite::Database raw(path);
    raw.exec("CREATE TABLE songs_v9 (id INTEGER)");
    raw.setUserVersion(9);
  }
  const std::string before = readFile(path);
  try {
    open();
    ADD_FAILURE() << "opened a newer user database";
  } catch (const sqlite::SqliteError& error) {
    EXPECT_EQ(error.kind(), sqlite::SqliteError::Kind::NewerSchema);
  }
  // The refusal must leave the file byte-for-byte unchanged and create no damaged copy, unlike the
  // damage path.
  EXPECT_EQ(readFile(path), before);
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace platform::media
