/*
 * Checks how HVPlaybackManager starts playback and orders a collection before playing it, against
 * a fixed in-memory library. The fixture points the standard directories and the shared store at a
 * temporary folder, makes the library the default snapshot source, and registers a SystemPlayer on
 * a virtual output as the system player. The destructor clears the stored preferences and undoes
 * those steps. playCollection and shuffleAllSongs put their work off to a later turn of the
 * virtual main loop, so each of those tests runs the loop before reading the player.
 * preparedPlaybackCollection is checked directly; its order comes from grouping and sort
 * preferences written to Defaults or to a playlist's preference object.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/playback/HVPlaybackManager.h"
#include "app/store/HVCoreDataManager.h"
#include "app/store/PinStore.h"
#include "app/store/SettingsRegistry.h"
#include "platform/audio/AudioSession.h"
#include "platform/audio/VirtualAudioOutput.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/media/LibrarySnapshot.h"
#include "platform/media/NameKey.h"
#include "platform/media/Query.h"
#include "platform/media/TitleOrder.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/media/SnapshotFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace media = platform::media;
using media::Grouping;
using media::ShuffleMode;
using media::SystemPlayer;
using orvane::HVPlaybackManager;
using orvane::PreferenceScreen;
using orvane::PreferenceSuffix;
using orvane::SettingsRegistry;
using platform::foundation::Defaults;
using platform::foundation::StandardDirectories;
using Titles = std::vector<std::string>;

// One library entry. Fields left unset make a local, first-disc Rock music track with track number
// 0.
struct Song {
  const char* title;
  const char* artist;
  const char* album;
  std::uint32_t disc = 1;
  std::uint32_t track = 0;
  const char* genre = "Rock";
  media::MediaType type = media::MediaType::Music;
  bool cloud = false;
};

// Two artists of one genre, their three albums whose songs are listed out of disc and track order,
// a podcast and a streamed song.
const Song kSongs[] = {
    {"Zeta two", "Ann", "Zeta", 1, 2},
    {"Zeta disc two", "Ann", "Zeta", 2, 1},
    {"Zeta one", "Ann", "Zeta", 1, 1},
    {"Alpha two", "Ann", "Alpha", 1, 2},
    {"Alpha one", "Ann", "Alpha", 1, 1},
    {"Bo's only", "Bo", "Middle", 1, 1},
    {"Bo's second", "Bo", "Middle", 1, 2},
    {"An episode", "Cy", "Talks", 1, 1, "Podcast", media::MediaType::Podcast},
    {"Streamed", "Ann", "Zeta", 1, 9, "Rock", media::MediaType::Music, true},
};

// Builds the snapshot from kSongs plus one playlist, Mix. Mix holds entries 5, 8, 0, 3 and 2 in
// that order: Bo's only, Streamed, Zeta two, Alpha two and Zeta one.
std::shared_ptr<const media::LibrarySnapshot> makeLibrary() {
  media::LibrarySnapshot::Contents contents;
  std::vector<media::ItemPtr> all;
  std::uint64_t id = 1;
  for (const auto& song : kSongs) {
    auto data = std::make_shared<media::ItemData>();
    // IDs run from 1 to 9 in kSongs order, so all[i] is always kSongs[i].
    data->persistentID = id++;
    data->existsInLibrary = true;
    data->tags.title = song.title;
    data->tags.artist = song.artist;
    data->tags.album = song.album;
    data->tags.genre = song.genre;
    data->tags.discNumber = song.disc;
    data->tags.trackNumber = song.track;
    data->tags.duration = 60;
    data->mediaType = song.type;
    data->isCloudItem = song.cloud;
    // The album ID is hashed from artist and album alone. Streamed is also Ann's Zeta, so it
    // shares the album ID of the other Zeta songs.
    data->albumPersistentID = media::albumHash("", song.artist, song.album, false);
    data->artistPersistentID = media::nameHash(song.artist);
    data->genrePersistentID = media::nameHash(song.genre);
    auto item =
        std::make_shared<media::Item>(std::move(data), std::make_shared<media::UserState>());
    // all keeps kSongs order so the playlist below can pick its members by index.
    all.push_back(item);
    contents.items.push_back(item);
  }
  contents.playlists.push_back(std::make_shared<media::Playlist>(
      std::make_shared<media::PlaylistData>(
          media::PlaylistData{.persistentID = 40, .name = "Mix", .cloudGlobalID = "pl.u-mix"}),
      std::vector<media::ItemPtr>{all[5], all[8], all[0], all[3], all[2]},
      std::make_shared<media::UserState>()));
  // The snapshot orders titles with an en_US TitleOrder.
  return std::make_shared<media::LibrarySnapshot>(std::move(contents),
                                                  std::make_shared<media::TitleOrder>("en_US"));
}

// Maps items to their titles so that expectations read as plain lists.
Titles titlesOf(const std::vector<media::ItemPtr>& items) {
  Titles titles;
  for (const auto& item : items)
    titles.push_back(item->data().tags.title);
  return titles;
}

class HVPlaybackManagerTest : public testing::Test {
 protected:
  // Points every global the code under test reaches at this fixture: the directories, the default
  // snapshot source, the shared store and the system player.
  HVPlaybackManagerTest() {
    auto directories = StandardDirectories::current();
    directories.config = folder.path();
    directories.data = folder.path();
    StandardDirectories::setCurrent(directories);
    media::SnapshotSource::setDefaultSource(library);
    // Clears any manager left by an earlier test before configuring a new one on this folder and
    // library.
    orvane::HVCoreDataManager::resetSharedData();
    // Inline mode runs the store's queued work on the calling thread, so no test has to wait for
    // it.
    orvane::HVCoreDataManager::configure(
        {.storeFolder = folder.path(),
         .library = library,
         .queueMode = platform::foundation::SerialQueue::Mode::Inline});
    // The seeded random source makes shuffled queues come out the same from run to run.
    player = SystemPlayer::create({.output = output,
                                   .random = random,
                                   .session = std::make_shared<platform::audio::AudioSession>()});
    // HVPlaybackManager plays through the registered system player, which the tests then inspect.
    SystemPlayer::setSystemMusicPlayer(player);
  }
  // Removes the artist and genre grouping, sort and reverse keys, and the two settings some tests
  // turn on, so no preference reaches the next test. It then undoes the constructor's
  // registrations.
  ~HVPlaybackManagerTest() override {
    for (const auto* key : {"HVPreferenceKeyArtistGroupingType", "HVPreferenceKeyArtistSortType",
                            "HVPreferenceKeyArtistSortReverse", "HVPreferenceKeyGenreGroupingType",
                            "HVPreferenceKeyGenreSortType", "HVPreferenceKeyGenreSortReverse"})
      Defaults::standard().remove(key);
    Defaults::standard().remove(SettingsRegistry::kShowDownloadsOnly);
    Defaults::standard().remove(SettingsRegistry::kShowAutomatically);
    // Clearing the hook means a counter that a test captured by reference is never called after
    // that test ends.
    HVPlaybackManager::setShowNowPlayingHook({});
    SystemPlayer::setSystemMusicPlayer(nullptr);
    orvane::HVCoreDataManager::resetSharedData();
    media::SnapshotSource::setDefaultSource(nullptr);
  }

  // Writes a screen's grouping, sort type and reverse flag under the keys SettingsRegistry derives
  // from that screen's stem. The numbers are stored exactly as given.
  static void store(PreferenceScreen screen, std::int64_t grouping, std::int64_t sortType,
                    bool reverse = false) {
    const auto stem = SettingsRegistry::stem(screen);
    auto& defaults = Defaults::standard();
    defaults.set(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::GroupingType), grouping);
    defaults.set(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::SortType), sortType);
    defaults.set(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::SortReverse), reverse);
  }

  // Queries the library by grouping and returns the first collection whose first item has the
  // given genre (for Genre) or the given artist (for any other grouping). When none matches, it
  // records a failure and returns null.
  media::CollectionPtr collection(Grouping grouping, const char* name) const {
    media::Query query(grouping, library);
    for (const auto& found : query.collections()) {
      const auto& tags = found->items().front()->data().tags;
      if ((grouping == Grouping::Genre ? tags.genre : tags.artist) == name) return found;
    }
    ADD_FAILURE() << "no collection " << name;
    return nullptr;
  }
  // Returns the library's first playlist, Mix. at(0) throws if the query finds no playlist.
  media::PlaylistPtr mix() const {
    return std::static_pointer_cast<const media::Playlist>(
        media::Query::playlists(library).collections().at(0));
  }
  // Titles of the collection in the order preparedPlaybackCollection gives for that grouping.
  Titles prepared(const media::CollectionPtr& collection, Grouping grouping) const {
    return titlesOf(HVPlaybackManager::preparedPlaybackCollection(collection, grouping)->items());
  }
  // The player's queue as titles, read index by index.
  Titles queue() const {
    Titles titles;
    for (std::size_t i = 0; i < player->numberOfItems(); ++i)
      titles.push_back(player->nowPlayingItemAtIndex(i)->data().tags.title);
    return titles;
  }

  testsupport::TemporaryFolder folder;
  platform::foundation::VirtualMainLoop loop;
  // Built during member initialization, before the constructor body hands it to the store and the
  // snapshot source.
  std::shared_ptr<const media::SnapshotSource> library =
      std::make_shared<media::testing::FixedSnapshot>(makeLibrary());
  std::shared_ptr<platform::audio::VirtualAudioOutput> output =
      std::make_shared<platform::audio::VirtualAudioOutput>();
  std::shared_ptr<platform::foundation::SeededRandomSource> random =
      std::make_shared<platform::foundation::SeededRandomSource>(3);
  // Set in the constructor body, once output and random already exist.
  std::shared_ptr<SystemPlayer> player;
};

TEST_F(HVPlaybackManagerTest, TappingASongPlaysTheListFromItInALaterTurn) {
  const auto songs =
      std::make_shared<media::Collection>(Grouping::Title, 0, media::Query::songs(library).items());
  player->setShuffleMode(ShuffleMode::albums);

  HVPlaybackManager::playCollection(songs, 2, ShuffleMode::defaultMode);
  EXPECT_EQ(player->numberOfItems(), 0u);  // the caller's turn comes first
  loop->runUntilIdle();

  ASSERT_NE(player->nowPlayingItem(), nullptr);
  EXPECT_TRUE(player->nowPlayingItem()->isEqual(*songs->items()[2]));
  EXPECT_EQ(player->numberOfItems(), songs->items().size());
  EXPECT_EQ(player->shuffleMode(), ShuffleMode::albums);  // the player's own mode is kept
  EXPECT_EQ(player->playbackState(), media::PlaybackState::playing);

  // A second call replaces the queue with the same list, starting at index 4. An explicit mode
  // replaces the player's own mode.
  HVPlaybackManager::playCollection(songs, 4, ShuffleMode::off);
  loop->runUntilIdle();
  EXPECT_EQ(player->shuffleMode(), ShuffleMode::off);
  EXPECT_EQ(player->indexOfNowPlayingItem(), 4u);
  EXPECT_EQ(queue(), titlesOf(songs->items()));
}

TEST_F(HVPlaybackManagerTest, WithoutAStartSongTheFirstPlaysAndAnEmptyListChangesNothing) {
  const auto album = collection(Grouping::Artist, "Bo");
  // kNoStartIndex starts at the collection's first item.
  HVPlaybackManager::playCollection(album, HVPlaybackManager::kNoStartIndex,
                                    ShuffleMode::defaultMode);
  loop->runUntilIdle();
  EXPECT_EQ(queue(), (Titles{"Bo's only", "Bo's second"}));
  EXPECT_EQ(player->indexOfNowPlayingItem(), 0u);

  // An empty collection and a null one are both ignored. The queue stays as it was, and the mode
  // stays off instead of becoming songs.
  HVPlaybackManager::playCollection(
      std::make_shared<media::Collection>(Grouping::Title, 0, std::vector<media::ItemPtr>{}), 0,
      ShuffleMode::songs);
  HVPlaybackManager::playCollection(nullptr, 0, ShuffleMode::songs);
  loop->runUntilIdle();
  EXPECT_EQ(queue(), (Titles{"Bo's only", "Bo's second"}));
  EXPECT_EQ(player->shuffleMode(), ShuffleMode::off);
}

TEST_F(HVPlaybackManagerTest, TheNowPlayingScreenOpensATenthOfASecondAfterPlayWhenAsked) {
  int shown = 0;
  HVPlaybackManager::setShowNowPlayingHook([&] { ++shown; });
  const auto artist = collection(Grouping::Artist, "Bo");

  // With the setting unset, a full second passes without any call to the hook.
  HVPlaybackManager::playCollection(artist, 0, ShuffleMode::defaultMode);
  loop->advance(1);
  EXPECT_EQ(shown, 0);  // the setting is off

  // Once the setting is on, the hook has not fired by 0.05 s but has fired exactly once by 0.11 s.
  Defaults::standard().set(std::string(SettingsRegistry::kShowAutomatically), true);
  HVPlaybackManager::playCollection(artist, 0, ShuffleMode::defaultMode);
  loop->advance(0.05);
  EXPECT_EQ(shown, 0);
  loop->advance(0.06);
  EXPECT_EQ(shown, 1);
}

TEST_F(HVPlaybackManagerTest, ShuffleAllQueuesOnlyMusicAndOnlyDownloadsWhenAsked) {
  // The nine items minus the podcast leave eight in the queue, shuffled by songs.
  HVPlaybackManager::shuffleAllSongs();
  loop->runUntilIdle();
  EXPECT_EQ(player->shuffleMode(), ShuffleMode::songs);
  auto queued = queue();
  EXPECT_EQ(queued.size(), 8u);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), "An episode"), 0);

  // Downloads only also drops the cloud item, Streamed, which leaves seven.
  Defaults::standard().set(std::string(SettingsRegistry::kShowDownloadsOnly), true);
  HVPlaybackManager::shuffleAllSongs();
  loop->runUntilIdle();
  queued = queue();
  EXPECT_EQ(queued.size(), 7u);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), "Streamed"), 0);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), "An episode"), 0);
}

TEST_F(HVPlaybackManagerTest, AnArtistPlaysInItsOwnOrderUntilItsScreenStoresAGrouping) {
  // Without stored preferences, the artist collection keeps the order the query gave it.
  const auto ann = collection(Grouping::Artist, "Ann");
  EXPECT_EQ(prepared(ann, Grouping::Artist), titlesOf(ann->items()));
}

TEST_F(HVPlaybackManagerTest, AnArtistGroupedByAlbumPlaysAlbumByAlbumByDiscAndTrack) {
  const auto ann = collection(Grouping::Artist, "Ann");
  // Trace: album Alpha comes before Zeta. Zeta sorts by disc and then track, so disc 1 tracks 1, 2
  // and 9 come before disc 2 track 1.
  store(PreferenceScreen::Artist, 1, 1);
  EXPECT_EQ(prepared(ann, Grouping::Artist), (Titles{"Alpha one", "Alpha two", "Zeta one",
                                                     "Zeta two", "Streamed", "Zeta disc two"}));
  // Reverse flips only the album order. Songs inside each album keep their disc and track order.
  store(PreferenceScreen::Artist, 1, 1, true);
  EXPECT_EQ(prepared(ann, Grouping::Artist), (Titles{"Zeta one", "Zeta two", "Streamed",
                                                     "Zeta disc two", "Alpha one", "Alpha two"}));
}

TEST_F(HVPlaybackManagerTest, AGenreGroupedByArtistPlaysEachArtistByItsOwnStoredOrder) {
  // Rock holds the songs of Ann and Bo. The podcast sits in its own genre.
  const auto rock = collection(Grouping::Genre, "Rock");
  store(PreferenceScreen::Genre, 2, 1, true);  // artists Z to A
  store(PreferenceScreen::Artist, 1, 1);       // each artist album by album, A to Z
  // Each artist's block follows the artist screen's stored preference, not the genre screen's.
  EXPECT_EQ(prepared(rock, Grouping::Genre),
            (Titles{"Bo's only", "Bo's second", "Alpha one", "Alpha two", "Zeta one", "Zeta two",
                    "Streamed", "Zeta disc two"}));

  // Ann's six songs now sort by title across her albums: Alpha one, Alpha two, Streamed, Zeta disc
  // two, Zeta one, Zeta two.
  store(PreferenceScreen::Artist, 0, 1);  // each artist's songs by title
  EXPECT_EQ(prepared(rock, Grouping::Genre),
            (Titles{"Bo's only", "Bo's second", "Alpha one", "Alpha two", "Streamed",
                    "Zeta disc two", "Zeta one", "Zeta two"}));
}

TEST_F(HVPlaybackManagerTest, AGroupingThatIsNotBelowTheOnePreparedEndsTheRecursion) {
  // The album-artist screen shares the artist screens' stem and can store "artists".
  // Such a grouping, or one above, orders the songs ungrouped by the stored sort.
  const auto bo = collection(Grouping::Artist, "Bo");
  // Each of these stored groupings leaves Bo's two songs ungrouped, in reversed title order.
  for (const std::int64_t grouping : {2, 3, 5}) {
    store(PreferenceScreen::Artist, grouping, 1, true);
    EXPECT_EQ(prepared(bo, Grouping::Artist), (Titles{"Bo's second", "Bo's only"})) << grouping;
  }
  store(PreferenceScreen::Artist, 2, 1, true);
  // The same result holds when the collection is prepared as an album-artist grouping.
  EXPECT_EQ(prepared(bo, Grouping::AlbumArtist), (Titles{"Bo's second", "Bo's only"}));
}

TEST_F(HVPlaybackManagerTest, APlaylistPlaysByItsOwnPreference) {
  const auto playlist = mix();
  // No preference stored yet: the record's defaults, ungrouped in playlist order.
  EXPECT_EQ(prepared(playlist, Grouping::Playlist),
            (Titles{"Bo's only", "Streamed", "Zeta two", "Alpha two", "Zeta one"}));

  // The playlist keeps its own preference record, separate from the screen keys in Defaults.
  // Changes to it show on the next prepare.
  auto preference = orvane::preferenceObject(playlist);
  // Sort type 1 orders the five members by title.
  preference->setSortType(1);
  EXPECT_EQ(prepared(playlist, Grouping::Playlist),
            (Titles{"Alpha two", "Bo's only", "Streamed", "Zeta one", "Zeta two"}));
  Defaults::standard().set(std::string(SettingsRegistry::kShowDownloadsOnly), true);
  // Downloads only removes Streamed from the sorted list.
  EXPECT_EQ(prepared(playlist, Grouping::Playlist),
            (Titles{"Alpha two", "Bo's only", "Zeta one", "Zeta two"}));

  // Grouped by album: albums A to Z, each in the order the grouping collected its songs.
  preference->setGroupingType(1);
  // Trace: inside Zeta the members keep their playlist order, which is Streamed, Zeta two, Zeta
  // one.
  EXPECT_EQ(prepared(playlist, Grouping::Playlist),
            (Titles{"Alpha two", "Bo's only", "Streamed", "Zeta two", "Zeta one"}));
}

TEST_F(HVPlaybackManagerTest, OtherGroupingsPlayInTheCollectionsOwnOrder) {
  // The artist preference is stored first, so each expectation shows that these groupings ignore
  // it.
  store(PreferenceScreen::Artist, 1, 1, true);
  const auto ann = collection(Grouping::Artist, "Ann");
  for (const auto grouping :
       {Grouping::Title, Grouping::Album, Grouping::Playlist, Grouping::PodcastTitle})
    EXPECT_EQ(prepared(ann, grouping), titlesOf(ann->items()));
}

}  // namespace
