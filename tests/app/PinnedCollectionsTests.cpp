/*
 * Checks HVMediaSortingManager::pinnedCollections, which filters a given list of collections down
 * to the ones pinned under a given grouping, using pins made through the StoreTest fixture's
 * library. names() maps each collection to the album tag of its first item, so that results can be
 * compared as plain strings.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/HVMediaSortingManager.h"
#include "app/store/PinStore.h"
#include "platform/media/Query.h"
#include "tests/app/PinStoreFixture.h"

namespace orvane {
namespace {

namespace media = platform::media;

std::vector<std::string> names(const std::vector<media::CollectionPtr>& collections) {
  std::vector<std::string> out;
  // Reads the album tag of the first item, so every collection passed here must hold at least one
  // item.
  for (const auto& collection : collections)
    out.push_back(collection->items().front()->data().tags.album);
  return out;
}

using PinnedCollections = testing::StoreTest;

TEST_F(PinnedCollections, KeepsThePinnedOfTheGroupingInInputOrderOnce) {
  const auto albums = media::Query::albums(library).collections();
  ASSERT_EQ(albums.size(), 2u);
  EXPECT_TRUE(HVMediaSortingManager::pinnedCollections(albums, media::Grouping::Album).empty());

  togglePinnedState(albums[1]);
  togglePinnedState(albums[0]);
  // albums[1] appears twice. The result keeps only its first occurrence, and it follows the input
  // order rather than the order the albums were pinned.
  const std::vector<media::CollectionPtr> listed = {albums[1], albums[0], albums[1]};
  EXPECT_EQ(names(HVMediaSortingManager::pinnedCollections(listed, media::Grouping::Album)),
            names({albums[1], albums[0]}));
  // Pins of another grouping do not count, even for the same identifiers.
  EXPECT_TRUE(HVMediaSortingManager::pinnedCollections(listed, media::Grouping::Artist).empty());

  togglePinnedState(albums[1]);
  // The unpin is drained before the check, as in the store tests, so that the removal has been
  // applied.
  loop->runUntilIdle();
  EXPECT_EQ(names(HVMediaSortingManager::pinnedCollections(albums, media::Grouping::Album)),
            names({albums[0]}));
}

TEST_F(PinnedCollections, PlaylistsArePinnedUnderTheirOwnGrouping) {
  const auto playlists = media::Query::playlists(library).collections();
  togglePinnedState(playlists.at(1));
  const auto pinned =
      HVMediaSortingManager::pinnedCollections(playlists, media::Grouping::Playlist);
  ASSERT_EQ(pinned.size(), 1u);
  // Compared with isEqual rather than by pointer, so the returned entry only has to describe the
  // same playlist.
  EXPECT_TRUE(pinned.front()->isEqual(*playlists.at(1)));
}

}  // namespace
}  // namespace orvane
