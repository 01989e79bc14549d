/*
 * Exercises pin and playlist-preference storage through the StoreTest fixture, which supplies
 * albums, playlists, a run loop, a restart step and helpers such as togglePinnedState, isPinned,
 * pinnedIdentifiers and preferenceObject. Pins are read back in two ways. One is through the
 * shared main context, which also shows unsaved in-memory records. The other is through a second
 * container opened on the same folder, which shows only what has reached the file. Unpins are
 * checked only after the loop drains, and restart is used to prove what persists.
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
#include "app/store/PlaylistPreferenceObject.h"
#include "app/store/SettingsRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/store/PersistentContainer.h"
#include "tests/app/PinStoreFixture.h"

namespace orvane {
namespace {

using platform::foundation::Date;
using platform::foundation::NotificationCenter;
using platform::store::FetchRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PinStore : public testing::StoreTest {
 protected:
  // Fetches afresh from the shared main context on each call and wraps every record in a new
  // PinObject, so each call returns a new vector and unsaved records are included.
  std::vector<std::shared_ptr<PinObject>> pins() {
    std::vector<std::shared_ptr<PinObject>> out;
    for (const auto& object :
         HVCoreDataManager::sharedData().mainContext()->fetch(PinObject::fetchRequest()))
      out.push_back(std::make_shared<PinObject>(object));
    return out;
  }
  // The pins as the file holds them, read through a connection of its own.
  std::size_t storedPinCount() {
    // Opening a separate container with the same name, folder and model bypasses the main context,
    // so its count covers saved records only.
    platform::store::PersistentContainer other("Orvane", folder.path(),
                                               HVCoreDataManager::managedObjectModel());
    other.loadPersistentStores({});
    return other.viewContext()->count(PinObject::fetchRequest());
  }
};

TEST_F(PinStore, TogglingPinsThenUnpinsThenPinsAnewWithAFreshDate) {
  const auto albumA = album(0);
  const auto albumB = album(1);
  EXPECT_FALSE(isPinned(albumA));

  togglePinnedState(albumA);
  EXPECT_TRUE(isPinned(albumA));
  EXPECT_FALSE(isPinned(albumB));
  ASSERT_EQ(pins().size(), 1u);
  const Date firstDate = pins()[0]->dateCreated();
  // A reference-date value here would mean the creation date was never filled in on insert.
  EXPECT_FALSE(firstDate.isReferenceDate());
  EXPECT_EQ(pins()[0]->identifier(), pinnableID(*albumA));
  // Albums are stored under grouping 1, the value that pinnedIdentifiers(1) filters on in the
  // later tests.
  EXPECT_EQ(pins()[0]->mediaGrouping(), 1);
  // Saved at once.
  EXPECT_EQ(storedPinCount(), 1u);

  togglePinnedState(albumA);
  // The file is checked only after the loop drains, because the unpin's save may be scheduled
  // rather than done at once as the pin's was.
  loop->runUntilIdle();
  EXPECT_FALSE(isPinned(albumA));
  EXPECT_EQ(storedPinCount(), 0u);

  togglePinnedState(albumA);
  EXPECT_TRUE(isPinned(albumA));
  ASSERT_EQ(pins().size(), 1u);
  // Re-pinning inserts a new record instead of reviving the removed one, so its creation date is
  // later than the first.
  EXPECT_GT(pins()[0]->dateCreated(), firstDate);
}

TEST_F(PinStore, OneToggleRemovesEveryPinWithTheIdentifier) {
  const auto albumA = album(0);
  auto context = HVCoreDataManager::sharedData().mainContext();
  // Two records with the same identifier are inserted directly, bypassing toggling, and saved
  // before album 1 is pinned so that one unrelated pin exists to survive.
  for (int i = 0; i < 2; ++i) {
    auto pin = PinObject::insert(*context);
    pin->setIdentifier(pinnableID(*albumA));
    pin->setMediaGrouping(1);
  }
  context->save();
  togglePinnedState(album(1));

  // The album reads as pinned, so this toggle unpins it and must delete both duplicates; the
  // stored count of 1 left afterwards is album 1's pin alone.
  togglePinnedState(albumA);
  loop->runUntilIdle();
  EXPECT_FALSE(isPinned(albumA));
  EXPECT_TRUE(isPinned(album(1)));
  EXPECT_EQ(storedPinCount(), 1u);
}

TEST_F(PinStore, PinsAreFoundByGroupingAndPlaylistsUseGroupingSix) {
  togglePinnedState(album(1));
  togglePinnedState(playlist(1));
  // A playlist seen as a plain collection is still pinned as a playlist.
  togglePinnedState(std::static_pointer_cast<const platform::media::Collection>(playlist(0)));

  EXPECT_THAT(pinnedIdentifiers(1), ElementsAre(pinnableID(*album(1))));
  // ElementsAre fixes the order, which here matches the order the two playlists were pinned;
  // playlist 0's identifier is "0".
  EXPECT_THAT(pinnedIdentifiers(6), ElementsAre("pl.u-mine", "0"));
  EXPECT_THAT(pinnedIdentifiers(0), IsEmpty());
}

TEST_F(PinStore, PinsSurviveARestart) {
  togglePinnedState(album(0));
  togglePinnedState(playlist(1));
  restart();
  EXPECT_TRUE(isPinned(album(0)));
  EXPECT_TRUE(isPinned(playlist(1)));
  EXPECT_FALSE(isPinned(album(1)));
  // A null collection reads as not pinned rather than failing.
  EXPECT_FALSE(isPinned(nullptr));
}

TEST_F(PinStore, ResetRemovesEveryPinAndAsksScreensToRebuild) {
  togglePinnedState(album(0));
  togglePinnedState(album(1));
  togglePinnedState(playlist(1));
  int posts = 0;
  // The observer must stay alive until after resetAllPins, so it is held in a local for the whole
  // test.
  auto observer = NotificationCenter::defaultCenter().observe(
      std::string(SettingsRegistry::kUpdateDataNotification), [&](const auto&) { ++posts; });

  resetAllPins();
  // One post for the whole reset, not one per removed pin.
  EXPECT_EQ(posts, 1);
  for (const auto& collection :
       {album(0), album(1),
        std::static_pointer_cast<const platform::media::Collection>(playlist(1))})
    EXPECT_FALSE(isPinned(collection));
  EXPECT_THAT(pinnedIdentifiers(1), IsEmpty());
  EXPECT_EQ(storedPinCount(), 0u);
  // A restart rereads the file, confirming that the deletions were saved and not just made in
  // memory.
  restart();
  EXPECT_FALSE(isPinned(album(0)));
}

TEST_F(PinStore, APlaylistGetsOnePreferenceRecordWithTheScreensDefaults) {
  struct Case {
    std::size_t playlist;
    const char* identifier;
  };
  // Persistent ID 0 and no cloud identifier still make a record, under "0".
  for (const Case c : {Case{0, "0"}, Case{1, "pl.u-mine"}}) {
    const auto preference = preferenceObject(playlist(c.playlist));
    ASSERT_NE(preference, nullptr);
    EXPECT_EQ(preference->playlistID(), c.identifier);
    EXPECT_EQ(preference->displayType(), 2);
    EXPECT_EQ(preference->groupingType(), 0);
    EXPECT_EQ(preference->sortType(), 0);
    EXPECT_FALSE(preference->reverse());
    // A second lookup returns the same object ID, so an existing record is reused rather than a
    // duplicate being inserted.
    EXPECT_EQ(preferenceObject(playlist(c.playlist))->objectID(), preference->objectID());
  }
  // A null playlist yields no record instead of failing.
  EXPECT_EQ(preferenceObject(nullptr), nullptr);
}

TEST_F(PinStore, PreferenceChangesReachTheFileWithTheNextSave) {
  auto preference = preferenceObject(playlist(1));
  preference->setDisplayType(1);
  preference->setGroupingType(3);
  preference->setSortType(9);
  preference->setReverse(true);
  // Preference edits stay in the main context until this explicit save; restart then rereads them
  // from the file.
  HVCoreDataManager::sharedData().saveMainContext();
  restart();

  const auto reread = preferenceObject(playlist(1));
  EXPECT_EQ(reread->displayType(), 1);
  EXPECT_EQ(reread->groupingType(), 3);
  EXPECT_EQ(reread->sortType(), 9);
  EXPECT_TRUE(reread->reverse());
  // Playlist 0 was never edited, so it still reads the display default of 2.
  EXPECT_EQ(preferenceObject(playlist(0))->displayType(), 2);
}

TEST_F(PinStore, AnUnsavedPreferenceIsLostWithoutASave) {
  preferenceObject(playlist(1))->setSortType(4);
  // Nothing saved the main context before the restart.
  restart();
  // The edit was never saved, so after the restart the sort type is back at its default of 0.
  EXPECT_EQ(preferenceObject(playlist(1))->sortType(), 0);
}

}  // namespace
}  // namespace orvane
