/*
 * Tests the media entity types. An Item wraps shared ItemData and UserState and answers
 * valueForKey with typed Values, giving absent for untagged or unknown keys. Collection and
 * Playlist answer the same interface, and Collection forwards most keys to its first item.
 * Entities compare by kind and identity rather than by object, which EntityHash and EntityEqual
 * carry into hashed sets. Writes go through an optional PropertyWriter, and NameKey's hashes are
 * fixed because the identifiers built from them are stored.
 */
#include <unordered_set>

#include <gtest/gtest.h>

#include "platform/media/Collection.h"
#include "platform/media/Item.h"
#include "platform/media/NameKey.h"
#include "platform/media/Playlist.h"
#include "platform/media/PropertyWriter.h"

namespace platform::media {
namespace {

using foundation::Value;

// Builds an Item with fixed tags and no PropertyWriter, so a write through it has nowhere to go.
// Each call makes new objects, standing in for a rescan.
ItemPtr makeItem(std::uint64_t id, std::string storeID = {}, bool inLibrary = true) {
  auto data = std::make_shared<ItemData>();
  data->persistentID = id;
  data->playbackStoreID = std::move(storeID);
  data->existsInLibrary = inLibrary;
  data->tags.title = "Song";
  data->tags.year = 1999;
  data->tags.duration = 245.5;
  return std::make_shared<Item>(std::move(data), std::make_shared<UserState>());
}

TEST(Item, ReadsPropertiesWithTheirTypes) {
  const auto item = makeItem(42);
  // Identifiers and years come back as uint64 and durations as double; the comparisons below check
  // the type as well as the value.
  EXPECT_EQ(item->valueForKey("persistentID"), Value(std::uint64_t{42}));
  EXPECT_EQ(item->valueForKey("title"), Value("Song"));
  EXPECT_TRUE(item->valueForKey("artist").isAbsent());  // untagged
  EXPECT_EQ(item->valueForKey("year"), Value(std::uint64_t{1999}));
  EXPECT_EQ(item->valueForKey("playbackDuration"), Value(245.5));
  EXPECT_TRUE(item->valueForKey("releaseDate").isAbsent());
  EXPECT_TRUE(item->valueForKey("lastPlayedDate").isAbsent());
  // Both spellings of the key must read the same flag.
  EXPECT_EQ(item->valueForKey("cloudItem"), item->valueForKey("isCloudItem"));
  EXPECT_EQ(item->valueForKey("likedState"), Value(std::uint64_t{0}));
  EXPECT_TRUE(item->valueForKey("noSuchProperty").isAbsent());
}

TEST(Item, EqualityFollowsIdentityNotTheObject) {
  // A rescan makes new objects for the same songs.
  EXPECT_TRUE(makeItem(5)->isEqual(*makeItem(5)));
  EXPECT_FALSE(makeItem(5)->isEqual(*makeItem(6)));
  // Outside the library, the store identifier decides; two absent ones differ.
  EXPECT_TRUE(makeItem(0, "file:///a.mp3", false)->isEqual(*makeItem(0, "file:///a.mp3", false)));
  // With no library ID and no store identifier, two items never match, yet an item still equals
  // itself (next lines), so equality is not a plain comparison of fields.
  EXPECT_FALSE(makeItem(0, "", false)->isEqual(*makeItem(0, "", false)));
  const auto lone = makeItem(0, "", false);
  EXPECT_TRUE(lone->isEqual(*lone));

  // The set hashes and compares through the entity, so a new object for the same song is found.
  std::unordered_set<std::shared_ptr<const Entity>, EntityHash, EntityEqual> set;
  set.insert(makeItem(5));
  EXPECT_TRUE(set.contains(makeItem(5)));
  // Same ID, different kind: not the same entity.
  EXPECT_FALSE(
      set.contains(std::make_shared<Collection>(Grouping::Album, 5, std::vector<ItemPtr>{})));
}

TEST(Item, WritesGoThroughTheLibraryOrNowhere) {
  // Stands in for the library's writer. It records the property name, stores the liked state in
  // the item's shared UserState and accepts the write; playlist writes it refuses.
  struct Recorder final : PropertyWriter {
    std::string property;
    bool writeItemProperty(const Item& item, std::string_view p, const Value& v) override {
      property = std::string(p);
      item.sharedUser()->setLikedState(static_cast<std::uint32_t>(v.uint64Or(0)));
      return true;
    }
    bool writePlaylistProperty(const Playlist&, std::string_view, const Value&) override {
      return false;
    }
  };
  const auto lone = makeItem(1);
  // With no writer attached, setValue fails, and the write is never applied to the item alone.
  EXPECT_FALSE(lone->setValue(Value(2U), "likedState"));

  auto recorder = std::make_shared<Recorder>();
  auto data = std::make_shared<ItemData>();
  auto user = std::make_shared<UserState>();
  Item item(data, user, recorder);
  // Both items share one ItemData and one UserState, so a write through one shows through the
  // other.
  Item rescanned(data, user, recorder);  // another snapshot's copy of the same song
  EXPECT_TRUE(item.setValue(Value(2U), "likedState"));
  EXPECT_EQ(recorder->property, "likedState");
  EXPECT_EQ(rescanned.valueForKey("likedState"), Value(std::uint64_t{2}));
}

TEST(Collection, ForwardsToItsRepresentativeItem) {
  // The representative is the first item in the list, id 1, while the album keeps its own id of
  // 77.
  Collection album(Grouping::Album, 77, {makeItem(1), makeItem(2)});
  EXPECT_EQ(album.valueForKey("persistentID"), Value(std::uint64_t{77}));
  EXPECT_EQ(album.valueForKey("groupingType"), Value(std::int64_t{1}));
  EXPECT_EQ(album.valueForKey("multiverseIdentifier.cloudUniversalLibraryId"), Value(""));
  EXPECT_EQ(album.valueForKey("title"), Value("Song"));
  // Keys that belong to one song are not forwarded to the group.
  EXPECT_TRUE(album.valueForKey("likedState").isAbsent());  // a group has no liked state
  EXPECT_EQ(album.representativeItem()->persistentID(), 1U);
  // An empty collection has no representative and gives nullptr.
  EXPECT_EQ(Collection(Grouping::Genre, 1, {}).representativeItem(), nullptr);
}

TEST(Playlist, ReadsItsOwnProperties) {
  auto data = std::make_shared<PlaylistData>();
  data->persistentID = 42;
  data->name = "Mine";
  data->cloudGlobalID = "pl.u-abc";
  Playlist playlist(data, {makeItem(1)}, std::make_shared<UserState>());
  EXPECT_EQ(playlist.valueForKey("name"), Value("Mine"));
  EXPECT_EQ(playlist.valueForKey("isEditable"), Value(true));
  EXPECT_EQ(playlist.valueForKey("groupingType"), Value(std::int64_t{6}));
  EXPECT_EQ(playlist.valueForKey("playlistPersistentID"), Value(std::uint64_t{42}));
  EXPECT_TRUE(playlist.valueForKey("dateCreated").isAbsent());
  // A Collection with the playlist grouping and the same id is still a different kind of entity,
  // so the two are not equal.
  EXPECT_FALSE(playlist.isEqual(Collection(Grouping::Playlist, 42, {})));
}

// Names made only of whitespace hash to 0 like empty ones. Trailing spaces are ignored and case
// folding covers the accented capital, but accents still count.
TEST(NameKey, HashesAreStableCaseInsensitiveAndZeroForNoName) {
  EXPECT_EQ(nameHash(""), 0U);
  EXPECT_EQ(nameHash("   "), 0U);
  EXPECT_EQ(nameHash("Beyoncé"), nameHash("BEYONCÉ "));
  EXPECT_NE(nameHash("Beyoncé"), nameHash("Beyonce"));
  // Fixed value: IDs are stored and must not change between versions.
  EXPECT_EQ(nameHash("abba"), 0xfc14b683ee05161bULL);
  EXPECT_EQ(albumHash("", "Artist", "", false), 0U);
  // The first argument wins as artist when it is not empty, and an empty album name gives 0
  // whatever the artist.
  EXPECT_EQ(albumHash("", "Artist", "Album", false), albumHash("Artist", "Other", "ALBUM", false));
  // A compilation without album artist stays one album whatever each song's artist.
  EXPECT_EQ(albumHash("", "A", "Hits", true), albumHash("", "B", "Hits", true));
  // The fields are kept apart in the hash, so moving a letter from one field to the next changes
  // the result.
  EXPECT_NE(albumHash("ab", "", "c", false), albumHash("a", "", "bc", false));
}

}  // namespace
}  // namespace platform::media
