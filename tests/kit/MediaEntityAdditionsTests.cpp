/*
 * Checks the entity-level helpers that treat songs, collections and playlists alike: their items,
 * liked state, placeholder artwork, per-appearance wrappers and playlist identifiers. Songs and
 * playlists come from the shared fixture. There a RecordingWriter logs each property write passed
 * to it, so a test can count the writes as well as read back the resulting state.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/library/HVTimeListenedObject.h"
#include "kit/library/MediaEntityAdditions.h"
#include "kit/library/MediaPlaylistAdditions.h"
#include "kit/resources/HVKitResources.h"
#include "platform/foundation/UUID.h"
#include "platform/media/Collection.h"
#include "tests/kit/EntityFixture.h"

namespace hvkit {
namespace {

using platform::foundation::Date;
using platform::foundation::Value;
using platform::media::Collection;
using platform::media::Entity;
using platform::media::Grouping;
using platform::media::ItemPtr;
using testing::makePlaylist;
using testing::makeSong;
using testing::RecordingWriter;

TEST(EntityItems, SongsStandForThemselvesAndCollectionsForTheirSongs) {
  const auto first = makeSong({.persistentID = 1});
  const auto second = makeSong({.persistentID = 2});
  const auto album =
      std::make_shared<Collection>(Grouping::Album, 7, std::vector<ItemPtr>{first, second});
  // Duplicates are kept, so the playlist lists its second song twice.
  const auto playlist = makePlaylist({.persistentID = 8}, {second, second});

  EXPECT_EQ(representativeItem(first), first);
  EXPECT_EQ(items(first), (std::vector<ItemPtr>{first}));
  EXPECT_EQ(representativeItem(album), first);
  EXPECT_EQ(items(album), (std::vector<ItemPtr>{first, second}));
  EXPECT_EQ(representativeItem(playlist), second);
  EXPECT_EQ(items(playlist), (std::vector<ItemPtr>{second, second}));

  // An empty collection has no representative item, and null gives null and no items.
  EXPECT_EQ(
      representativeItem(std::make_shared<Collection>(Grouping::Genre, 1, std::vector<ItemPtr>{})),
      nullptr);
  EXPECT_EQ(representativeItem(nullptr), nullptr);
  EXPECT_TRUE(items(nullptr).empty());
}

TEST(FavoriteState, OnlyTwoIsAFavorite) {
  for (const std::uint32_t state : {0U, 1U, 2U, 3U}) {
    auto user = std::make_shared<platform::media::UserState>();
    user->setLikedState(state);
    const auto song = makeSong({.user = user});
    EXPECT_EQ(favoriteState(*song), state);
    // Every state reads back unchanged, but only 2 counts as a favourite.
    EXPECT_EQ(isFavorited(*song), state == 2) << state;
  }
}

TEST(SetFavorite, WritesLikedStateThroughTheLibrary) {
  const auto writer = std::make_shared<RecordingWriter>();
  const auto song = makeSong({.writer = writer});
  setFavorite(*song, kFavoriteStateFavorite);
  ASSERT_EQ(writer->writes.size(), 1U);
  EXPECT_EQ(writer->writes[0].property, "likedState");
  // The favourite constant is written as the unsigned value 2 under the likedState property.
  EXPECT_EQ(writer->writes[0].value, Value(std::uint64_t{2}));
  EXPECT_TRUE(isFavorited(*song));
  setFavorite(*song, kFavoriteStateCleared);
  // Clearing writes 1, not 0.
  EXPECT_EQ(favoriteState(*song), 1U);

  const auto playlist = makePlaylist({.persistentID = 3}, {}, writer);
  setFavorite(*playlist, kFavoriteStateFavorite);
  EXPECT_TRUE(isFavorited(*playlist));
  // Two song writes plus one playlist write make three, so a playlist takes a liked state just as
  // a song does.
  EXPECT_EQ(writer->writes.size(), 3U);
}

TEST(SetFavorite, AnEntityThatCannotTakeItKeepsItsState) {
  const auto writer = std::make_shared<RecordingWriter>();
  const auto song = makeSong({.writer = writer});
  setFavorite(*song, 7);  // refused by the library
  // A refused value leaves the earlier state, 0, in place.
  EXPECT_EQ(favoriteState(*song), 0U);

  const auto lone = makeSong({.persistentID = 0, .inLibrary = false});  // no library at all
  setFavorite(*lone, kFavoriteStateFavorite);
  EXPECT_FALSE(isFavorited(*lone));

  const Collection album(Grouping::Album, 5, {song});  // groupings have no liked state
  setFavorite(album, kFavoriteStateFavorite);
  // Neither the refused value nor the album call leaves a recorded write, and setting the album
  // does not favourite its song.
  EXPECT_TRUE(writer->writes.empty());
  EXPECT_FALSE(isFavorited(*song));
}

TEST(EntityCatalogArtwork, DispatchesToTheEntitysKind) {
  const auto song = makeSong({});
  const Collection album(Grouping::Album, 5, {});
  const auto item = HVKitResources::image("item");
  const auto collection = HVKitResources::image("collection");
  // Through an Entity reference, the call picks the placeholder for the entity's kind: item for a
  // song without a cover, collection for an empty album and folder for a folder playlist.
  EXPECT_EQ(catalogArtworkWithSize(static_cast<const Entity&>(*song), {10, 10}), item);
  EXPECT_EQ(catalogArtworkWithSize(static_cast<const Entity&>(album), {10, 10}), collection);
  EXPECT_EQ(placeholderArtwork(*song), item);
  EXPECT_EQ(placeholderArtwork(album), collection);
  const auto folder = makePlaylist({.persistentID = 2, .isFolder = true});
  EXPECT_EQ(catalogArtworkWithSize(static_cast<const Entity&>(*folder), {10, 10}),
            HVKitResources::image("folder"));
}

TEST(UniqueEntityObject, EachAppearanceHasItsOwnIdentity) {
  const auto song = makeSong({});
  // Each call wraps the same song in a new object with a freshly made UUID string.
  const auto first = uniqueEntityObject(song);
  const auto second = uniqueEntityObject(song);
  EXPECT_EQ(first->entity(), song);
  EXPECT_EQ(second->entity(), song);
  EXPECT_TRUE(platform::foundation::isUUIDString(first->uuid())) << first->uuid();
  EXPECT_NE(first->uuid(), second->uuid());
  EXPECT_NE(first, second);

  // The listened object keeps the entity and the total duration it was given.
  const HVTimeListenedObject listened(song, 491.0);
  EXPECT_EQ(listened.entity(), song);
  EXPECT_EQ(listened.totalDuration(), 491.0);
}

TEST(PlaylistID, CloudIdentifierElsePersistentID) {
  struct Case {
    const char* cloudGlobalID;
    std::uint64_t persistentID;
    const char* expected;
  };
  // A non-empty cloud identifier is returned as it is. Otherwise the persistent ID is written in
  // unsigned decimal, so the largest 64-bit value gives all 20 digits.
  const Case cases[] = {
      {"", 42, "42"},
      {"pl.u-AbC123", 42, "pl.u-AbC123"},
      {"", 18446744073709551615ULL, "18446744073709551615"},  // unsigned, never negative
  };
  for (const auto& c : cases) {
    const auto playlist =
        makePlaylist({.persistentID = c.persistentID, .cloudGlobalID = c.cloudGlobalID});
    EXPECT_EQ(playlistID(*playlist), c.expected);
  }
}

TEST(PlaylistProperties, FolderFlagAndLastModifiedDate) {
  const auto folder = makePlaylist({.persistentID = 1, .isFolder = true});
  const auto changed =
      makePlaylist({.persistentID = 2, .dateModified = Date::fromUnixSeconds(1.7e9)});
  EXPECT_TRUE(shouldDisplayAsFolder(*folder));
  EXPECT_FALSE(shouldDisplayAsFolder(*changed));
  EXPECT_EQ(lastModifiedDate(*changed), Date::fromUnixSeconds(1.7e9));
  // A playlist made without a modification date reports none.
  EXPECT_EQ(lastModifiedDate(*folder), std::nullopt);
}

}  // namespace
}  // namespace hvkit
