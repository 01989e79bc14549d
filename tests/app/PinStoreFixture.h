#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/store/HVCoreDataManager.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/Query.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/media/SnapshotFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane::testing {

// The shared store in a fresh temporary data folder, with a small library of two albums and
// two playlists, private contexts running inline and a virtual main loop.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    platform::media::testing::SnapshotBuilder builder;
    builder.song("One", "Ann", "First Album");
    builder.song("Two", "Ann", "First Album");
    builder.song("Three", "Bo", "Second Album");
    builder.playlist({.persistentID = 0, .name = "Alpha without identity"}, {0});
    builder.playlist({.persistentID = 77, .name = "Mine", .cloudGlobalID = "pl.u-mine"}, {1, 2});
    library = std::make_shared<platform::media::testing::FixedSnapshot>(builder.build());
    configureManager();
  }
  ~StoreTest() override { HVCoreDataManager::resetSharedData(); }

  // Points the shared manager at this test's folder and library; also a restart.
  void configureManager() {
    HVCoreDataManager::resetSharedData();
    HVCoreDataManager::configure({.storeFolder = folder.path(),
                                  .library = library,
                                  .queueMode = platform::foundation::SerialQueue::Mode::Inline});
  }
  // Closes the store and opens it again, as a new launch would.
  void restart() {
    loop->runUntilIdle();
    configureManager();
  }

  platform::media::CollectionPtr album(std::size_t index) const {
    return platform::media::Query::albums(library).collections().at(index);
  }
  platform::media::PlaylistPtr playlist(std::size_t index) const {
    return std::static_pointer_cast<const platform::media::Playlist>(
        platform::media::Query::playlists(library).collections().at(index));
  }

  testsupport::TemporaryFolder folder;
  platform::foundation::VirtualMainLoop loop;
  std::shared_ptr<const platform::media::SnapshotSource> library;
};

}  // namespace orvane::testing
