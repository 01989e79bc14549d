/*
 * Tests HVCoreDataManager, the process-wide holder of one persistent store file in the data folder
 * and its main context. The fixture base supplies the folder, the virtual main loop, a media
 * library and pin helpers. openFile opens a second container on the same file, so it sees only
 * what has reached disk. Saves and deletes reach the main context at once but are written on a
 * later main-queue turn, so tests run the loop until idle before checking the file. Loading the
 * store also turns old PinnedQuery records into pins, and a store that fails to load or save ends
 * the process with exit code 1.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/model/CollectionAdditions.h"
#include "app/store/HVCoreDataManager.h"
#include "app/store/PinObject.h"
#include "app/store/PinStore.h"
#include "app/store/PinnedQuery.h"
#include "app/store/PlaylistPreferenceObject.h"
#include "platform/media/Query.h"
#include "platform/sqlite/Database.h"
#include "platform/store/PersistentContainer.h"
#include "tests/app/PinStoreFixture.h"

namespace orvane {
namespace {

using platform::foundation::Date;
using platform::media::PropertyPredicate;
using platform::media::Query;
using platform::store::Bytes;
using platform::store::PersistentContainer;
using ::testing::UnorderedElementsAre;

class HVCoreDataManagerTest : public testing::StoreTest {
 protected:
  // A second connection to the store file, as another launch would see it.
  std::unique_ptr<PersistentContainer> openFile() {
    // Uses the manager's own managed object model so both connections read the same schema; each
    // call opens a new connection, so every count reflects the file at that moment.
    auto container = std::make_unique<PersistentContainer>("Orvane", folder.path(),
                                                           HVCoreDataManager::managedObjectModel());
    container->loadPersistentStores({});
    return container;
  }
};

TEST_F(HVCoreDataManagerTest, OneStoreNamedOrvaneInTheDataFolder) {
  auto& manager = HVCoreDataManager::sharedData();
  // sharedData hands out the same manager each time, and that manager keeps one container.
  EXPECT_EQ(&manager, &HVCoreDataManager::sharedData());
  EXPECT_EQ(manager.persistentContainer(), manager.persistentContainer());
  EXPECT_EQ(manager.persistentContainer()->storeFile(), folder / "Orvane.sqlite");
  EXPECT_TRUE(std::filesystem::exists(folder / "Orvane.sqlite"));
  EXPECT_EQ(manager.mainContext(), manager.persistentContainer()->viewContext());
  // On a fresh store all three entities start empty.
  for (const auto& request : {PinObject::fetchRequest(), PlaylistPreferenceObject::fetchRequest(),
                              PinnedQuery::fetchRequest()})
    EXPECT_EQ(manager.mainContext()->count(request), 0u) << request.entityName;
}

TEST_F(HVCoreDataManagerTest, SaveMainContextWritesOnALaterMainQueueTurn) {
  auto preference = preferenceObject(playlist(1));
  preference->setSortType(3);
  HVCoreDataManager::sharedData().saveMainContext();
  // Right after saveMainContext the file still has no preference record; only after the loop turns
  // is it written, and the main context then reports no changes.
  EXPECT_EQ(openFile()->viewContext()->count(PlaylistPreferenceObject::fetchRequest()), 0u);
  loop->runUntilIdle();
  const auto stored = openFile()->viewContext()->fetch(PlaylistPreferenceObject::fetchRequest());
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(PlaylistPreferenceObject(stored[0]).sortType(), 3);
  EXPECT_FALSE(HVCoreDataManager::sharedData().mainContext()->hasChanges());
}

TEST_F(HVCoreDataManagerTest, DeleteObjectWithIDRemovesTheRecordThroughTheMainContext) {
  auto main = HVCoreDataManager::sharedData().mainContext();
  auto kept = PinObject::insert(*main);
  auto gone = PinObject::insert(*main);
  gone->setIdentifier("gone");
  main->save();

  // The record leaves the main context at once, but the file keeps both records until the loop
  // runs.
  HVCoreDataManager::deleteObjectWithID(gone->objectID());
  // Handed to the main context at once, written on the main queue.
  EXPECT_EQ(main->existingObject(gone->objectID()), nullptr);
  EXPECT_EQ(openFile()->viewContext()->count(PinObject::fetchRequest()), 2u);
  loop->runUntilIdle();
  EXPECT_EQ(openFile()->viewContext()->count(PinObject::fetchRequest()), 1u);
  EXPECT_NE(openFile()->viewContext()->existingObject(kept->objectID()), nullptr);

  // A record that is already gone is no error.
  HVCoreDataManager::deleteObjectWithID(gone->objectID());
  loop->runUntilIdle();
  EXPECT_EQ(openFile()->viewContext()->count(PinObject::fetchRequest()), 1u);
}

TEST_F(HVCoreDataManagerTest, PinnedQueriesBecomePinsAndThoseThatFindNothingAreDropped) {
  const Date oldDate(1000);
  {
    // The old records are written through a separate connection that closes at the end of this
    // block, before the manager first loads the store.
    auto container = openFile();
    auto context = container->viewContext();
    auto add = [&](auto fill) {
      auto record = PinnedQuery::insert(*context);
      record->setDateCreated(oldDate);
      fill(*record);
    };
    // Four old records: an album by persistent id, a playlist by persistent id 77, an album title
    // that no album has, and bytes that do not form a complete query.
    add([&](PinnedQuery& record) {
      Query query = Query::albums(library);
      query.addFilterPredicate(
          PropertyPredicate::equalTo("albumPersistentID", album(1)->persistentID()));
      record.setMediaQuery(query);
    });
    add([&](PinnedQuery& record) {
      Query query = Query::playlists(library);
      query.addFilterPredicate(PropertyPredicate::equalTo("playlistPersistentID", 77u));
      record.setMediaQuery(query);
    });
    add([&](PinnedQuery& record) {
      Query query = Query::albums(library);
      query.addFilterPredicate(PropertyPredicate::equalTo("albumTitle", "No Such Album"));
      record.setMediaQuery(query);
    });
    add([](PinnedQuery& record) {
      // The JSON text has no closing brace, so the stored query cannot be read.
      const std::string text = "{\"grouping\": 1, \"predicates\": 5";
      Bytes bytes;
      for (const char c : text)
        bytes.push_back(static_cast<std::byte>(c));
      record.setMediaQuery(bytes);
    });
    context->save();
  }

  // Asking for the main context loads the store; the conversion then runs when the loop turns.
  HVCoreDataManager::sharedData().mainContext();
  loop->runUntilIdle();

  auto stored = openFile()->viewContext();
  EXPECT_EQ(stored->count(PinnedQuery::fetchRequest()), 0u);
  std::vector<std::pair<std::string, std::int64_t>> pins;
  for (const auto& object : stored->fetch(PinObject::fetchRequest())) {
    const PinObject pin(object);
    pins.emplace_back(pin.identifier(), pin.mediaGrouping());
    EXPECT_GT(pin.dateCreated(), oldDate);
  }
  // Only the album and playlist records become pins, with groupings 1 and 6; the title that finds
  // nothing and the unreadable bytes leave no pin, and no PinnedQuery record remains.
  EXPECT_THAT(pins,
              UnorderedElementsAre(std::pair<std::string, std::int64_t>(pinnableID(*album(1)), 1),
                                   std::pair<std::string, std::int64_t>("pl.u-mine", 6)));
  EXPECT_TRUE(isPinned(album(1)));
  EXPECT_FALSE(isPinned(album(0)));

  // The next launch finds nothing left to convert.
  restart();
  // After a restart nothing is converted again, so the two pins are neither lost nor doubled.
  HVCoreDataManager::sharedData().mainContext();
  loop->runUntilIdle();
  EXPECT_EQ(openFile()->viewContext()->count(PinObject::fetchRequest()), 2u);
}

// In both cases the manager must exit with code 1 and an error naming the store file, and the file
// must stay byte for byte as it was.
TEST(HVCoreDataManagerDeathTest, AStoreThatCannotBeLoadedStopsTheProgramAndIsKept) {
  struct Case {
    const char* name;
    std::string storeBytes;
    bool newerSchema;
  };
  const Case cases[] = {
      {"not a database", "these bytes are no database at all\n", false},
      {"from a newer version", "", true},
  };
  for (const auto& c : cases) {
    testsupport::TemporaryFolder folder;
    const auto file = folder / "Orvane.sqlite";
    // A real SQLite file whose user version is set to 7 marks a schema newer than the model.
    if (c.newerSchema) {
      platform::sqlite::Database database(file);
      database.setUserVersion(7);
    } else {
      testsupport::writeFile(file, c.storeBytes);
    }
    const std::string before = testsupport::readFile(file);
    // Resetting before configuring makes the next sharedData call open this case's folder;
    // resetting again afterwards keeps this manager away from later tests.
    HVCoreDataManager::resetSharedData();
    HVCoreDataManager::configure({.storeFolder = folder.path(),
                                  .queueMode = platform::foundation::SerialQueue::Mode::Inline});
    EXPECT_EXIT(HVCoreDataManager::sharedData().mainContext(), ::testing::ExitedWithCode(1),
                "Unresolved error .*Orvane\\.sqlite")
        << c.name;
    EXPECT_EQ(testsupport::readFile(file), before) << c.name;
    HVCoreDataManager::resetSharedData();
  }
}

TEST(HVCoreDataManagerDeathTest, AFailedMainContextSaveStopsTheProgram) {
  testsupport::TemporaryFolder folder;
  HVCoreDataManager::resetSharedData();
  HVCoreDataManager::configure(
      {.storeFolder = folder.path(), .queueMode = platform::foundation::SerialQueue::Mode::Inline});
  // The loop and the manager are created inside the death-test statement, so the exit happens in
  // the code under test.
  EXPECT_EXIT(
      {
        platform::foundation::VirtualMainLoop loop;
        auto& manager = HVCoreDataManager::sharedData();
        PinObject::insert(*manager.mainContext())->setIdentifier("42");
        // Another program removes the table under the open store.
        platform::sqlite::Database(folder / "Orvane.sqlite").exec("DROP TABLE PinObject");
        manager.saveMainContext();
        loop->runUntilIdle();
      },
      ::testing::ExitedWithCode(1), "Unresolved error .*could not be saved");
  HVCoreDataManager::resetSharedData();
}

}  // namespace
}  // namespace orvane
