/*
 * Drives a real system player over a five-song library and checks what the now-playing manager
 * reports: the displayed item and its index, and the shuffle, repeat and playback state, each
 * announced through the default notification centre. It also checks when the bottom bar is shown
 * and how tall it is. The fixture installs the library as the default snapshot source and records
 * every notification whose name starts with the manager's prefix, so tests can read the manager's
 * posts in order. Some updates land only in a later turn, so tests run the virtual main loop until
 * idle or advance it before checking.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/playback/HVNowPlayingManager.h"
#include "platform/audio/AudioSession.h"
#include "platform/audio/VirtualAudioOutput.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/media/SnapshotFixture.h"

namespace {

namespace media = platform::media;
using hvkit::HVNowPlayingManager;
using media::PlaybackState;
using media::RepeatMode;
using media::ShuffleMode;
using media::SystemPlayer;
using platform::foundation::Notification;
using platform::foundation::NotificationCenter;
using platform::foundation::VirtualMainLoop;

// One recorded notification, kept with its object so a test can check what was attached to it.
struct Posted {
  std::string name;
  platform::foundation::NotificationObject object;
};

// Stands in for the bar view. Each setBarShown call is appended to changes, so a repeated call
// would show up as a duplicate entry.
class RecordingBar final : public hvkit::NowPlayingBarPresenter {
 public:
  bool isBarShown() const override { return shown; }
  void setBarShown(bool value) override {
    shown = value;
    changes.push_back(value);
  }
  bool shown = false;
  std::vector<bool> changes;
};

class HVNowPlayingManagerTest : public testing::Test {
 protected:
  HVNowPlayingManagerTest() {
    media::testing::SnapshotBuilder builder;
    for (const char* title : {"One", "Two", "Three", "Four", "Five"}) {
      auto& song = builder.song(title, "Artist", "Album");
      // At 100 seconds per song, advancing the loop by 101 from the start of the last song runs
      // past the end of the queue.
      song.duration = 100;
    }
    snapshot = builder.build();
    library = std::make_shared<media::testing::FixedSnapshot>(snapshot);
    // The manager resolves items through this default source, which is why the test player gets no
    // library of its own; the destructor clears it again.
    media::SnapshotSource::setDefaultSource(library);
    player = SystemPlayer::create({.output = output,
                                   .library = nullptr,
                                   .stateFile = {},
                                   .random = random,
                                   .session = std::make_shared<platform::audio::AudioSession>()});
    // Observes every name and keeps only the manager's own notices, so the player's notifications
    // never enter posted.
    recording =
        NotificationCenter::defaultCenter().observe("", [this](const Notification& notification) {
          if (notification.name.starts_with("HVNowPlaying"))
            posted.push_back({notification.name, notification.object});
        });
  }
  ~HVNowPlayingManagerTest() override { media::SnapshotSource::setDefaultSource(nullptr); }

  std::vector<media::ItemPtr> songs() const { return snapshot->allItems(); }

  // Queues the whole library, starts at songs()[start] and then drains the loop, so deferred
  // notices have been delivered before the test checks anything.
  void playQueue(std::size_t start) {
    media::QueueDescriptor descriptor(songs());
    descriptor.setStartItem(songs().at(start));
    player->setQueueWithDescriptor(descriptor);
    player->play();
    loop->runUntilIdle();
  }

  std::vector<std::string> postedNames() const {
    std::vector<std::string> names;
    for (const auto& post : posted)
      names.push_back(post.name);
    return names;
  }

  VirtualMainLoop loop;
  std::shared_ptr<const media::LibrarySnapshot> snapshot;
  std::shared_ptr<media::SnapshotSource> library;
  std::shared_ptr<platform::audio::VirtualAudioOutput> output =
      std::make_shared<platform::audio::VirtualAudioOutput>();
  std::shared_ptr<platform::foundation::SeededRandomSource> random =
      std::make_shared<platform::foundation::SeededRandomSource>(7);
  std::shared_ptr<SystemPlayer> player;
  // A fresh manager for each test; only IsPlayingOnlyWhilePlaying uses the shared one.
  std::shared_ptr<HVNowPlayingManager> manager = std::make_shared<HVNowPlayingManager>();
  std::vector<Posted> posted;
  // Declared last, so it is destroyed first and stops recording before posted goes away.
  platform::foundation::ScopedObserver recording;
};

TEST_F(HVNowPlayingManagerTest, InitializeReadsWhatThePlayerIsDoing) {
  player->setRepeatMode(RepeatMode::all);
  playQueue(2);
  // Initialising after playback has begun reads the state directly and posts nothing, as the empty
  // posted check below shows.
  manager->initialize(player);
  ASSERT_NE(manager->currentlyDisplayedItem(), nullptr);
  EXPECT_TRUE(manager->currentlyDisplayedItem()->isEqual(*songs()[2]));
  EXPECT_EQ(manager->indexOfCurrentlyDisplayedItem(), 2u);
  EXPECT_EQ(manager->currentPlaybackState(), 1);
  EXPECT_EQ(manager->currentShuffleMode(), static_cast<int>(ShuffleMode::off));
  EXPECT_EQ(manager->currentRepeatMode(), static_cast<int>(RepeatMode::all));
  EXPECT_TRUE(posted.empty());
}

TEST_F(HVNowPlayingManagerTest, ANewItemIsPostedWithItselfAndItsIndex) {
  manager->initialize(player);
  playQueue(3);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.front().name, hvkit::HVNowPlayingDisplayedItemDidChangeNotification);
  const auto item = posted.front().object.as<media::Item>();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEqual(*songs()[3]));
  EXPECT_EQ(manager->indexOfCurrentlyDisplayedItem(), 3u);
  // The library's own copy is shown, not the player's.
  EXPECT_EQ(manager->currentlyDisplayedItem(), songs()[3]);
}

TEST_F(HVNowPlayingManagerTest, TheSameSongReportedAgainPostsNothingAndKeepsTheIndex) {
  manager->initialize(player);
  playQueue(1);
  // The loop is not run afterwards, so the index update that shuffling schedules has not happened
  // yet; the repeated notice below must not move the index either.
  player->setShuffleMode(ShuffleMode::songs);  // the player's index of the song changes
  posted.clear();
  NotificationCenter::defaultCenter().post(SystemPlayer::kNowPlayingItemDidChangeNotification,
                                           player);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(manager->indexOfCurrentlyDisplayedItem(), 1u);
}

TEST_F(HVNowPlayingManagerTest, AnEndedQueueClearsTheItemAndPostsWithNoObjectEveryTime) {
  manager->initialize(player);
  playQueue(4);
  posted.clear();
  loop->advance(101);  // the last song ends with repeat off
  EXPECT_EQ(manager->currentlyDisplayedItem(), nullptr);
  std::vector<Posted> itemPosts;
  for (const auto& post : posted)
    if (post.name == hvkit::HVNowPlayingDisplayedItemDidChangeNotification)
      itemPosts.push_back(post);
  ASSERT_EQ(itemPosts.size(), 1u);
  EXPECT_TRUE(itemPosts.front().object.isEmpty());

  // Unlike the same-song case, a repeated notice while nothing is playing posts the item change
  // again, still with an empty object.
  posted.clear();
  NotificationCenter::defaultCenter().post(SystemPlayer::kNowPlayingItemDidChangeNotification,
                                           player);
  EXPECT_EQ(postedNames(),
            std::vector<std::string>{hvkit::HVNowPlayingDisplayedItemDidChangeNotification});
}

TEST_F(HVNowPlayingManagerTest, ShufflePostsItsModeFirstAndTheNewIndexInALaterTurn) {
  manager->initialize(player);
  playQueue(3);
  posted.clear();
  player->setShuffleMode(ShuffleMode::songs);
  // The shuffle mode is posted at once, while the displayed index has not moved yet.
  ASSERT_EQ(postedNames(),
            std::vector<std::string>{hvkit::HVNowPlayingShuffleModeDidChangeNotification});
  EXPECT_EQ(posted[0].object.asInt64(), static_cast<int>(ShuffleMode::songs));
  EXPECT_EQ(manager->indexOfCurrentlyDisplayedItem(), 3u);

  // The index change arrives only in the next loop turn, after the shuffle notice.
  loop->runUntilIdle();
  ASSERT_EQ(postedNames(),
            (std::vector<std::string>{hvkit::HVNowPlayingShuffleModeDidChangeNotification,
                                      hvkit::HVNowPlayingDisplayedIndexDidChangeNotification}));
  EXPECT_EQ(posted[1].object.asUInt64(), 0u);  // the playing song leads the shuffled order
  EXPECT_EQ(manager->indexOfCurrentlyDisplayedItem(), 0u);
  EXPECT_TRUE(manager->currentlyDisplayedItem()->isEqual(*songs()[3]));
}

TEST_F(HVNowPlayingManagerTest, RepeatAndPlaybackStateArePostedAsNumbers) {
  manager->initialize(player);
  playQueue(0);
  posted.clear();
  player->setRepeatMode(RepeatMode::one);
  player->pause();
  loop->runUntilIdle();
  // The repeat notice comes before the playback-state notice, and both carry their enum values as
  // integers.
  ASSERT_EQ(postedNames(),
            (std::vector<std::string>{hvkit::HVNowPlayingRepeatModeDidChangeNotification,
                                      hvkit::HVNowPlayingPlaybackStateDidChangeNotification}));
  EXPECT_EQ(posted[0].object.asInt64(), static_cast<int>(RepeatMode::one));
  EXPECT_EQ(posted[1].object.asInt64(), static_cast<int>(PlaybackState::paused));
  EXPECT_EQ(manager->currentRepeatMode(), static_cast<int>(RepeatMode::one));
  EXPECT_EQ(manager->currentPlaybackState(), static_cast<int>(PlaybackState::paused));
}

TEST_F(HVNowPlayingManagerTest, AnotherPlayersNoticesAreIgnored) {
  manager->initialize(player);
  // A second player sends the same kind of notifications but leaves its other options at their
  // defaults. The manager follows only the player handed to initialize.
  auto other =
      SystemPlayer::create({.output = std::make_shared<platform::audio::VirtualAudioOutput>(),
                            .session = std::make_shared<platform::audio::AudioSession>()});
  other->beginGeneratingPlaybackNotifications();
  other->setQueueWithDescriptor(media::QueueDescriptor(songs()));
  other->play();
  loop->runUntilIdle();
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(manager->currentlyDisplayedItem(), nullptr);
}

TEST_F(HVNowPlayingManagerTest, IsPlayingOnlyWhilePlaying) {
  // isPlaying is static and reads the shared manager, so this test drives that instance rather
  // than the fixture's own.
  const auto& shared = HVNowPlayingManager::sharedManager();
  shared->initialize(player);
  playQueue(0);
  EXPECT_TRUE(HVNowPlayingManager::isPlaying());

  // A rate of 4 reports seeking forward, which isPlaying does not count as playing.
  player->setCurrentPlaybackRate(4);
  loop->runUntilIdle();
  EXPECT_EQ(shared->currentPlaybackState(), static_cast<int>(PlaybackState::seekingForward));
  EXPECT_FALSE(HVNowPlayingManager::isPlaying());

  player->setCurrentPlaybackRate(1);
  player->pause();
  loop->runUntilIdle();
  EXPECT_FALSE(HVNowPlayingManager::isPlaying());

  player->stop();
  loop->runUntilIdle();
  EXPECT_EQ(shared->currentPlaybackState(), static_cast<int>(PlaybackState::stopped));
  EXPECT_FALSE(HVNowPlayingManager::isPlaying());

  // With the output device unavailable, play does not make isPlaying true again.
  output->setDeviceAvailable(false);
  player->play();
  loop->runUntilIdle();
  EXPECT_FALSE(HVNowPlayingManager::isPlaying());
  // Points the shared manager away from this fixture's player, so later use of the shared instance
  // does not follow it.
  shared->initialize(nullptr);
}

TEST_F(HVNowPlayingManagerTest, TheBarShowsWhileAllowedAndSomethingIsQueued) {
  manager->initialize(player);
  auto bar = std::make_shared<RecordingBar>();
  // Display is allowed by default, but the bar stays hidden while nothing is queued, even after
  // 0.3 seconds of loop time.
  manager->installBarPresenter(bar);
  EXPECT_TRUE(manager->shouldDisplayNowPlayingBar());
  loop->advance(0.3);
  EXPECT_TRUE(bar->changes.empty());  // nothing queued

  playQueue(4);  // the playback-state change shows it
  EXPECT_EQ(bar->changes, std::vector<bool>{true});

  manager->setShouldDisplayNowPlayingBar(false);
  manager->setShouldDisplayNowPlayingBar(false);  // already hidden: nothing more
  EXPECT_EQ(bar->changes, (std::vector<bool>{true, false}));
  // Allowing the bar again shows it straight away, because a song is still queued.
  manager->setShouldDisplayNowPlayingBar(true);
  EXPECT_EQ(bar->changes, (std::vector<bool>{true, false, true}));

  loop->advance(101);  // the queue ends: the item goes, and the state change hides the bar
  EXPECT_EQ(bar->changes, (std::vector<bool>{true, false, true, false}));
}

}  // namespace

namespace {

using platform::ui::ContentSizeCategory;
using platform::ui::Device;
using platform::ui::Font;
using platform::ui::TextMeasurer;
using platform::ui::TextStyle;

// The expected height is 8 + callout line + 4 + subheadline line + 8, measured at each content
// size. Small, Large and the largest accessibility size must also give strictly rising heights.
TEST(HVNowPlayingBarHeight, TwoOneLineLabelsWithTheirGapsGrowingWithTheTextSize) {
  double previous = 0;
  for (const auto category : {ContentSizeCategory::Small, ContentSizeCategory::Large,
                              ContentSizeCategory::AccessibilityExtraExtraExtraLarge}) {
    // The bar height reads the device's preferred size, so the category is set on the device
    // rather than passed in.
    Device::current().setPreferredContentSizeCategory(category);
    const auto measurer = TextMeasurer::shared();
    const double expected =
        8 + measurer->lineHeight(Font::preferredFont(TextStyle::Callout), category) + 4 +
        measurer->lineHeight(Font::preferredFont(TextStyle::Subheadline), category) + 8;
    const double height = HVNowPlayingManager::calculatedBarHeight();
    EXPECT_DOUBLE_EQ(height, expected);
    EXPECT_GT(height, previous);
    previous = height;
  }
  // Restores the process-wide device settings changed above.
  Device::current().reset();
}

}  // namespace
