/*
 * Tests how collections get the ID used for pinning, and which playlists count as editable. A
 * collection uses its cloud library identifier when one is set and otherwise its decimal
 * persistent ID. A playlist always uses `playlistID`, even when passed as a plain `Collection`.
 * Editability is checked against a table of cloud global IDs.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/model/CollectionAdditions.h"
#include "kit/library/MediaPlaylistAdditions.h"
#include "tests/kit/EntityFixture.h"

namespace orvane {
namespace {

using hvkit::testing::makePlaylist;
using platform::foundation::Value;
using platform::media::Collection;
using platform::media::Grouping;

// A collection from a cloud library, which names itself by a library-wide identifier.
class CloudCollection final : public Collection {
 public:
  // An album collection with no items whose only addition is the cloud identifier.
  CloudCollection(std::uint64_t persistentID, std::string cloudID)
      : Collection(Grouping::Album, persistentID, {}), cloudID_(std::move(cloudID)) {}
  // Only the one cloud key is answered here; every other key goes to the base class.
  Value valueForKey(std::string_view key) const override {
    if (key == "multiverseIdentifier.cloudUniversalLibraryId") return Value(cloudID_);
    return Collection::valueForKey(key);
  }

 private:
  std::string cloudID_;
};

TEST(PinnableID, CloudLibraryIdentifierElsePersistentID) {
  EXPECT_EQ(pinnableID(Collection(Grouping::Artist, 1234567890123ULL, {})), "1234567890123");
  EXPECT_EQ(pinnableID(Collection(Grouping::Genre, 0, {})), "0");
  EXPECT_EQ(pinnableID(CloudCollection(42, "l.AbCdEf")), "l.AbCdEf");
  // An empty cloud identifier falls back to the persistent ID.
  EXPECT_EQ(pinnableID(CloudCollection(42, "")), "42");
}

TEST(PinnableID, APlaylistIsPinnedByItsPlaylistID) {
  struct Case {
    const char* cloudGlobalID;
    const char* expected;
  };
  // An empty cloud global ID gives the persistent ID, 42.
  const Case cases[] = {{"", "42"}, {"pl.u-Mine", "pl.u-Mine"}, {"pl.Catalog", "pl.Catalog"}};
  for (const auto& c : cases) {
    const auto playlist = makePlaylist({.persistentID = 42, .cloudGlobalID = c.cloudGlobalID});
    EXPECT_EQ(hvkit::playlistID(*playlist), c.expected);
    EXPECT_EQ(pinnableID(*playlist), c.expected);
    // Seen as a plain collection, it is still pinned as a playlist.
    EXPECT_EQ(pinnableID(static_cast<const Collection&>(*playlist)), c.expected);
  }
}

TEST(IsEditable, OnlyPlaylistsMadeInTheProgram) {
  struct Case {
    const char* cloudGlobalID;
    bool expected;
  };
  const Case cases[] = {
      {"pl.u-3fA9", true}, {"pl.u", true}, {"pl.Catalog", false}, {"", false}, {"PL.U-x", false},
  };
  for (const auto& c : cases) {
    const auto playlist = makePlaylist({.persistentID = 1, .cloudGlobalID = c.cloudGlobalID});
    EXPECT_EQ(isEditable(*playlist), c.expected) << c.cloudGlobalID;
  }
}

}  // namespace
}  // namespace orvane
