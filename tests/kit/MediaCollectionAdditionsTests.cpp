/*
 * Checks the collection helpers that choose a cover, a sort key, a wrapper and a grouping for a
 * media collection. Each test builds songs through the songs helper, which gives each song its
 * album and artwork in list order, so item order alone decides which album is met first.
 * SolidArtwork counts its renders, which lets a test prove that a cover was drawn once or never.
 * Tile layout is checked by reading single pixels at each quadrant's corners.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/library/MediaCollectionAdditions.h"
#include "kit/resources/HVKitResources.h"
#include "platform/media/Query.h"
#include "tests/kit/EntityFixture.h"
#include "tests/platform/media/SnapshotFixture.h"

namespace hvkit {
namespace {

using platform::graphics::Image;
using platform::graphics::Pixel;
using platform::media::Collection;
using platform::media::Grouping;
using platform::media::ItemPtr;
using platform::media::PlaylistData;
using platform::media::SongTags;
using testing::makePlaylist;
using testing::makeSong;
using testing::opaque;
using testing::SolidArtwork;

const Pixel kRed = opaque(255, 0, 0);
const Pixel kGreen = opaque(0, 255, 0);
const Pixel kBlue = opaque(0, 0, 255);
const Pixel kYellow = opaque(255, 255, 0);
const Pixel kPurple = opaque(128, 0, 128);

// One song per entry: its album and its cover (none when the colour is absent).
struct Cover {
  std::uint64_t album;
  // A null pointer gives the song no artwork at all, while a SolidArtwork built from std::nullopt
  // is artwork whose render fails and is still counted.
  std::shared_ptr<SolidArtwork> artwork;
};

std::vector<ItemPtr> songs(const std::vector<Cover>& covers) {
  std::vector<ItemPtr> result;
  // Counting from 1 keeps every generated persistent ID distinct and non-zero.
  std::uint64_t id = 1;
  for (const auto& cover : covers)
    result.push_back(
        makeSong({.persistentID = id++, .albumID = cover.album, .artwork = cover.artwork}));
  return result;
}

std::shared_ptr<SolidArtwork> art(Pixel color) {
  return std::make_shared<SolidArtwork>(color);
}

TEST(TiledArtwork, FourOrMoreAlbumsTileTheFirstFourInItemOrder) {
  const auto red = art(kRed), green = art(kGreen), blue = art(kBlue), yellow = art(kYellow),
             purple = art(kPurple);
  const auto redAgain = art(kRed);
  // Five albums; the first album comes back before the fourth, and the fifth is never
  // needed.
  const Collection genre(
      Grouping::Genre, 9,
      songs({{10, red}, {20, green}, {10, redAgain}, {30, blue}, {40, yellow}, {50, purple}}));
  // At scale 1 the 40 by 30 image splits into four 20 by 15 quadrants. They are filled in row
  // order from the first four distinct album IDs met: 10, 20, 30 and 40.
  const Image tile = tiledArtworkWithSize(genre, {40, 30}, 1.0);
  ASSERT_EQ(tile.pixelWidth(), 40);
  ASSERT_EQ(tile.pixelHeight(), 30);
  struct Probe {
    int x, y;
    Pixel expected;
  };
  // Each quadrant is probed at its top-left and bottom-right pixels; green, for example, spans x
  // 20 to 39 and y 0 to 14, so a one-pixel shift in the split fails.
  const Probe probes[] = {
      {0, 0, kRed},   {19, 14, kRed},  {20, 0, kGreen},   {39, 14, kGreen},
      {0, 15, kBlue}, {19, 29, kBlue}, {20, 15, kYellow}, {39, 29, kYellow},
  };
  for (const auto& p : probes)
    EXPECT_EQ(tile.pixelAt(p.x, p.y), p.expected) << p.x << "," << p.y;
  // One render per album, none past the fourth.
  EXPECT_EQ(red->renders(), 1);
  // Album 10 already has its cover from its first song, so its later song is never drawn.
  EXPECT_EQ(redAgain->renders(), 0);
  EXPECT_EQ(yellow->renders(), 1);
  EXPECT_EQ(purple->renders(), 0);
}

TEST(TiledArtwork, FewerThanFourAlbumsShowTheFirstCover) {
  const auto red = art(kRed);
  const Collection artist(
      Grouping::Artist, 9,
      songs({{10, red}, {20, art(kGreen)}, {30, art(kBlue)}, {20, art(kYellow)}}));
  // Only three distinct albums appear (10, 20 and 30, with 20 repeated), so no grid is drawn and
  // the first song's cover is returned. 16 points at scale 2 give 32 pixels, and the bottom-right
  // pixel 31,31 is still red.
  const Image cover = tiledArtworkWithSize(artist, {16, 16}, 2.0);
  EXPECT_EQ(cover.pixelWidth(), 32);  // the first cover as rendered at the size asked
  EXPECT_EQ(cover.pixelAt(31, 31), kRed);
  // The image keeps the scale that was asked for.
  EXPECT_EQ(cover.scale(), 2.0);
}

TEST(TiledArtwork, AlbumsWithoutCoversDoNotCount) {
  // Album 20's first song cannot be decoded; its second one gives the album its cover.
  // Songs without an album (ID 0) share one tile.
  const auto broken = std::make_shared<SolidArtwork>(std::nullopt);
  const Collection composer(Grouping::Composer, 9,
                            songs({{0, art(kRed)},
                                   {20, broken},
                                   {30, nullptr},
                                   {0, art(kPurple)},
                                   {20, art(kGreen)},
                                   {40, art(kBlue)},
                                   {50, art(kYellow)}}));
  // Albums count in this order: 0 (red, from its first song), 20 (green, after the failed render),
  // 40 (blue) and 50 (yellow). Album 30 has no artwork, and purple is never used because album 0
  // already has its tile. At 2 by 2 and scale 1, each quadrant is one pixel.
  const Image tile = tiledArtworkWithSize(composer, {2, 2}, 1.0);
  EXPECT_EQ(tile.pixelAt(0, 0), kRed);
  EXPECT_EQ(tile.pixelAt(1, 0), kGreen);
  EXPECT_EQ(tile.pixelAt(0, 1), kBlue);
  EXPECT_EQ(tile.pixelAt(1, 1), kYellow);
  // The failing artwork is tried exactly once before the next song of album 20 supplies the cover.
  EXPECT_EQ(broken->renders(), 1);
}

TEST(TiledArtwork, PlaceholdersForFoldersAndCollectionsWithoutCovers) {
  const Image folder = HVKitResources::image("folder");
  const Image collection = HVKitResources::image("collection");
  ASSERT_FALSE(folder.isEmpty());
  ASSERT_NE(folder, collection);

  const auto red = art(kRed);
  const auto covered = songs({{10, red}, {20, art(kGreen)}, {30, art(kBlue)}, {40, art(kYellow)}});
  // Every song in the folder has a cover, yet both functions return the folder image.
  const auto playlistFolder = makePlaylist({.persistentID = 3, .isFolder = true}, covered);
  EXPECT_EQ(tiledArtworkWithSize(*playlistFolder, {40, 40}), folder);
  EXPECT_EQ(catalogArtworkWithSize(*playlistFolder, {40, 40}), folder);
  // Zero renders shows the folder image is chosen without drawing any song's cover.
  EXPECT_EQ(red->renders(), 0);

  // An empty collection, and one whose covers are all missing or fail to render, both fall back to
  // the collection image.
  EXPECT_EQ(tiledArtworkWithSize(Collection(Grouping::Album, 1, {}), {40, 40}), collection);
  const Collection uncovered(
      Grouping::Album, 1,
      songs({{10, nullptr}, {10, std::make_shared<SolidArtwork>(std::nullopt)}}));
  EXPECT_EQ(tiledArtworkWithSize(uncovered, {40, 40}), collection);
}

TEST(CollectionCatalogArtwork, AQueriedCollectionShowsItsCachedCover) {
  // The first colour is what a render draws, and the second is the cover handed back without
  // rendering, as the expectations below show.
  const auto cached = std::make_shared<SolidArtwork>(kRed, kBlue);
  const auto items = songs({{10, cached}});
  const auto query =
      std::make_shared<platform::media::Query>(platform::media::Query::albums(nullptr));
  const Collection queried(Grouping::Album, 10, items, query);
  // Blue with zero renders shows the stored cover was used as it is.
  EXPECT_EQ(catalogArtworkWithSize(queried, {4, 4}, 1.0).pixelAt(0, 0), kBlue);
  EXPECT_EQ(cached->renders(), 0);

  // Without the query, or without a cached cover, the tile rules decide.
  const Collection made(Grouping::Album, 10, items);
  EXPECT_EQ(catalogArtworkWithSize(made, {4, 4}, 1.0).pixelAt(0, 0), kRed);
  const Collection uncached(Grouping::Album, 10, songs({{10, art(kGreen)}}), query);
  // A one-colour SolidArtwork offers no stored cover here, so even with the query the render path
  // gives green.
  EXPECT_EQ(catalogArtworkWithSize(uncached, {4, 4}, 1.0).pixelAt(0, 0), kGreen);
}

TEST(CollectionKeys, ReadTheRepresentativeItemsNames) {
  platform::media::testing::SnapshotBuilder builder;
  SongTags& first = builder.song("Song", "The Artist", "...Album!");
  first.sortArtist = "Artist, The";
  first.albumArtist = "Various";
  first.composer = "Bach";
  first.sortComposer = "Bach, J. S.";
  first.genre = "(Classical)";
  first.sortAlbumArtist = "";
  builder.song("Other", "Nobody", "Nothing").genre = "Pop";
  const auto snapshot = builder.build();
  // The keys come from the representative item, the first song, so the second song's names never
  // appear.
  const Collection collection(Grouping::Album, 1, snapshot->allItems());

  // Punctuation is trimmed at both ends: ...Album! becomes Album, (Classical) becomes Classical,
  // and the final full stop of Bach, J. S. goes.
  EXPECT_EQ(alphabeticalAlbumKey(collection), "Album");
  // A non-empty sort name wins over the plain name.
  EXPECT_EQ(alphabeticalArtistKey(collection), "Artist, The");
  // The empty sortAlbumArtist falls back to albumArtist.
  EXPECT_EQ(alphabeticalAlbumArtistKey(collection), "Various");
  EXPECT_EQ(alphabeticalComposerKey(collection), "Bach, J. S");
  EXPECT_EQ(alphabeticalGenreKey(collection), "Classical");

  const Collection empty(Grouping::Genre, 2, {});
  // With no representative item, every key reads as a question mark.
  for (const auto& key : {alphabeticalAlbumKey(empty), alphabeticalArtistKey(empty),
                          alphabeticalAlbumArtistKey(empty), alphabeticalComposerKey(empty),
                          alphabeticalGenreKey(empty)})
    EXPECT_EQ(key, "?");
}

TEST(InitWithMediaEntity, PassesCollectionsThroughAndWrapsSongs) {
  const auto album = std::make_shared<Collection>(Grouping::Album, 5, songs({{5, nullptr}}));
  // A collection comes back as the same object, and a playlist is passed through the same way.
  EXPECT_EQ(initWithMediaEntity(album), album);
  const auto playlist = makePlaylist({.persistentID = 8});
  EXPECT_EQ(initWithMediaEntity(playlist), playlist);

  const auto song = makeSong({.persistentID = 12});
  // A song is wrapped in a new one-item collection that names it as its representative item.
  const auto wrapped = initWithMediaEntity(song);
  ASSERT_NE(wrapped, nullptr);
  ASSERT_EQ(wrapped->items().size(), 1U);
  EXPECT_EQ(wrapped->items().front(), song);
  EXPECT_EQ(wrapped->representativeItem(), song);

  // Null input still gives a non-null collection, with no items.
  const auto none = initWithMediaEntity(nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->items().empty());
}

TEST(MediaGrouping, IsTheCollectionsGroupingAndAlwaysPlaylistForPlaylists) {
  EXPECT_EQ(mediaGrouping(Collection(Grouping::Composer, 1, {})), Grouping::Composer);
  EXPECT_EQ(mediaGrouping(Collection(Grouping::Title, 1, {})), Grouping::Title);
  const auto playlist = makePlaylist({.persistentID = 4, .isFolder = true});
  EXPECT_EQ(mediaGrouping(*playlist), Grouping::Playlist);
  // Seen through a Collection reference, the playlist still reports Playlist, so the grouping
  // follows the object's dynamic type and not the reference type.
  EXPECT_EQ(mediaGrouping(static_cast<const Collection&>(*playlist)), Grouping::Playlist);
}

}  // namespace
}  // namespace hvkit
