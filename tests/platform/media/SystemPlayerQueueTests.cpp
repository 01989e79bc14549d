/*
 * Drives SystemPlayer end to end through the test fixture. Each test makes a player, gives it a
 * QueueDescriptor, and either runs the fixture's main loop until idle or advances its clock. It
 * then checks the now-playing item, that item's index in play order, the play order itself, the
 * playback state, the calls the output recorded and the notifications. Play order and queue order
 * are kept apart: shuffling and prepending change what plays next, while turning shuffle off
 * returns to queue order and keeps the now-playing item. One test works on PlayerQueue directly,
 * showing that shuffling rewrites an order of indexes over entries that never move.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/media/PlayerQueue.h"
#include "tests/platform/media/SystemPlayerFixture.h"

namespace platform::media {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::SystemPlayerTest;
using ::testing::UnorderedElementsAreArray;

// Takes its argument by value, so the caller's play order is untouched. Comparing sorted lists
// checks that a play order holds exactly the queued titles, whatever their order.
std::vector<std::string> sorted(std::vector<std::string> values) {
  std::sort(values.begin(), values.end());
  return values;
}

TEST_F(SystemPlayerTest, SettingAQueueStartsAtItsStartItem) {
  // index is the expected position of the now-playing item in play order. It is 2 when C is played
  // in order, but 0 whenever shuffle is on, since shuffling moves the start item to the front.
  struct Case {
    const char* name;
    ShuffleMode shuffle;
    const char* start;  // nullptr: none
    std::size_t index;
    const char* now;  // nullptr: the first in play order
  };
  for (const Case c : {
           Case{"in order from the start item", ShuffleMode::off, "C", 2, "C"},
           Case{"in order without one", ShuffleMode::off, nullptr, 0, "A"},
           Case{"shuffled from the start item", ShuffleMode::songs, "C", 0, "C"},
           Case{"shuffled without one", ShuffleMode::songs, nullptr, 0, nullptr},
           Case{"albums from the start item", ShuffleMode::albums, "D", 0, "D"},
       }) {
    SCOPED_TRACE(c.name);
    auto player = makePlayer();
    player->setShuffleMode(c.shuffle);
    const auto items = songs({"A", "B", "C", "D", "E"});
    QueueDescriptor descriptor(items);
    // The letter picks the item: c.start[0] - 'A' turns "C" into 2 and "D" into 3.
    if (c.start != nullptr) {
      // The start item is found by identity, not by address.
      const auto copy = std::make_shared<Item>(items[c.start[0] - 'A']->sharedData(),
                                               items[c.start[0] - 'A']->sharedUser());
      descriptor.setStartItem(copy);
    }
    // Shuffle mode is set before the queue, so the descriptor is laid out under that mode.
    // prepareToPlay and play then start the start item, and runUntilIdle lets the queued work
    // reach the output.
    player->setQueueWithDescriptor(descriptor);
    player->prepareToPlay();
    player->play();
    main->runUntilIdle();

    EXPECT_EQ(player->playbackState(), PlaybackState::playing);
    EXPECT_EQ(player->indexOfNowPlayingItem(), c.index);
    const auto order = playOrder(*player);
    // When the case has no expected title, it accepts whatever item the play order begins with, as
    // in the shuffled case without a start item.
    EXPECT_EQ(now(*player), c.now != nullptr ? std::string(c.now) : order.front());
    EXPECT_THAT(sorted(order), ElementsAre("A", "B", "C", "D", "E"));
    EXPECT_EQ(player->shuffleMode(), c.shuffle);
    // The output plays the now-playing item with the next one queued behind it.
    EXPECT_EQ(output->queuedEntry().has_value(), true);
    // The first recorded load call must name the now-playing file. output belongs to the fixture
    // and outlives each player, so clearCalls keeps one case's calls out of the next case's
    // search.
    const auto& calls = output->calls();
    const auto load = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.starts_with("load");
    });
    ASSERT_NE(load, calls.end());
    EXPECT_TRUE(load->ends_with("/music/" + now(*player) + ".mp3")) << *load;
    output->clearCalls();
  }
}

// Every lookup on an empty player gives null or kNotFound, and play without a queue leaves the
// state stopped.
TEST_F(SystemPlayerTest, AnEmptyPlayerHasNothingAtAnyIndex) {
  auto player = makePlayer();
  EXPECT_EQ(player->nowPlayingItem(), nullptr);
  EXPECT_EQ(player->indexOfNowPlayingItem(), SystemPlayer::kNotFound);
  EXPECT_EQ(player->nowPlayingItemAtIndex(0), nullptr);
  player->play();  // nothing to play
  EXPECT_EQ(player->playbackState(), PlaybackState::stopped);

  player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B"})));
  // Items can be looked up by play index before anything has played. Index 2 is one past the end
  // of this two-item queue, and kNotFound is out of range as well.
  EXPECT_EQ(title(player->nowPlayingItemAtIndex(1)), "B");
  EXPECT_EQ(player->nowPlayingItemAtIndex(2), nullptr);
  EXPECT_EQ(player->nowPlayingItemAtIndex(SystemPlayer::kNotFound), nullptr);
  // A null collection is an empty queue.
  player->setQueueWithDescriptor(QueueDescriptor(CollectionPtr{}));
  EXPECT_EQ(player->numberOfItems(), 0U);
  EXPECT_EQ(player->nowPlayingItem(), nullptr);
}

// Runs once unshuffled and once shuffled, starting at B. The expected order is rebuilt from the
// order seen before: everything up to and including the current item, then X and Y, then the rest,
// then Z. Unshuffled, A B C with index 1 gives A B X Y C Z.
TEST_F(SystemPlayerTest, PrependAndAppendLeaveTheCurrentItemAndShuffleModeAlone) {
  for (const ShuffleMode shuffle : {ShuffleMode::off, ShuffleMode::songs}) {
    SCOPED_TRACE(static_cast<int>(shuffle));
    auto player = makePlayer();
    player->setShuffleMode(shuffle);
    const auto items = songs({"A", "B", "C"});
    QueueDescriptor descriptor(items);
    descriptor.setStartItem(items[1]);
    player->setQueueWithDescriptor(descriptor);
    player->play();
    main->runUntilIdle();
    const auto before = playOrder(*player);
    const std::size_t index = player->indexOfNowPlayingItem();

    player->prependQueueDescriptor(QueueDescriptor(songs({"X", "Y"})));
    player->appendQueueDescriptor(QueueDescriptor(songs({"Z"})));
    main->runUntilIdle();

    EXPECT_EQ(now(*player), "B");
    EXPECT_EQ(player->indexOfNowPlayingItem(), index);
    EXPECT_EQ(player->shuffleMode(), shuffle);
    // Prepended items play next, appended ones last.
    std::vector<std::string> expected(before.begin(), before.begin() + index + 1);
    expected.insert(expected.end(), {"X", "Y"});
    expected.insert(expected.end(), before.begin() + index + 1, before.end());
    expected.push_back("Z");
    EXPECT_THAT(playOrder(*player), ElementsAreArray(expected));
    // What the output has queued follows the new order.
    EXPECT_THAT(output->calls(), ::testing::Contains(::testing::EndsWith("/music/X.mp3")));

    // Turning shuffle off afterwards shows the prepended items after B in queue order too.
    player->setShuffleMode(ShuffleMode::off);
    // Getting the same order back in queue order shows that prepended items were inserted after B
    // in the queue itself, not at its front.
    EXPECT_THAT(playOrder(*player), ElementsAre("A", "B", "X", "Y", "C", "Z"));
    EXPECT_EQ(now(*player), "B");
  }
}

// With nothing current, prepend has no item to follow, so A and B go before the appended C and
// play starts at A.
TEST_F(SystemPlayerTest, PrependToAQueueWithNothingPlayingPutsItemsFirst) {
  auto player = makePlayer();
  player->appendQueueDescriptor(QueueDescriptor(songs({"C"})));
  player->prependQueueDescriptor(QueueDescriptor(songs({"A", "B"})));
  EXPECT_THAT(playOrder(*player), ElementsAre("A", "B", "C"));
  EXPECT_EQ(player->nowPlayingItem(), nullptr);
  player->play();
  EXPECT_EQ(now(*player), "A");
}

TEST_F(SystemPlayerTest, ShuffleKeepsTheNowPlayingItemAndOffRestoresQueueOrder) {
  auto player = makePlayer();
  std::vector<ShuffleMode> heard;
  auto observation = player->observeShuffleMode([&](ShuffleMode mode) { heard.push_back(mode); });
  const auto items = songs({"A", "B", "C", "D", "E", "F", "G", "H"});
  QueueDescriptor descriptor(items);
  // D starts at queue position 3 and plays for 5 seconds of the fixture's clock before shuffle is
  // switched on.
  descriptor.setStartItem(items[3]);
  player->setQueueWithDescriptor(descriptor);
  player->play();
  main->advance(5);

  player->setShuffleMode(ShuffleMode::songs);
  EXPECT_EQ(now(*player), "D");
  // Shuffling puts the now-playing item first, so its play index drops from 3 to 0.
  EXPECT_EQ(player->indexOfNowPlayingItem(), 0U);
  const auto shuffled = playOrder(*player);
  // The rest must not stay in queue order behind D, so this check depends on the random source not
  // reproducing that order for these eight songs.
  EXPECT_NE(shuffled, (std::vector<std::string>{"D", "A", "B", "C", "E", "F", "G", "H"}));
  EXPECT_THAT(shuffled, UnorderedElementsAreArray(
                            std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
  // The item plays on undisturbed.
  EXPECT_EQ(player->playbackState(), PlaybackState::playing);
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 5.0);

  player->setShuffleMode(ShuffleMode::songs);  // unchanged: not told again
  // Turning shuffle off returns to queue order and to D's queue position 3, and the observer saw
  // exactly two changes.
  player->setShuffleMode(ShuffleMode::off);
  EXPECT_EQ(now(*player), "D");
  EXPECT_EQ(player->indexOfNowPlayingItem(), 3U);
  EXPECT_THAT(playOrder(*player), ElementsAre("A", "B", "C", "D", "E", "F", "G", "H"));
  EXPECT_THAT(heard, ElementsAre(ShuffleMode::songs, ShuffleMode::off));

  // The same seed gives the same order.
  auto again = makePlayer({.random = std::make_shared<foundation::SeededRandomSource>(7)});
  auto first = makePlayer({.random = std::make_shared<foundation::SeededRandomSource>(7)});
  for (auto* p : {again.get(), first.get()}) {
    p->setQueueWithDescriptor(QueueDescriptor(items));
    p->setShuffleMode(ShuffleMode::songs);
  }
  EXPECT_EQ(playOrder(*again), playOrder(*first));
}

TEST_F(SystemPlayerTest, ShufflingANewQueueWithoutAStartItemPicksTheFirstSongAtRandom) {
  // As "Shuffle All" does: the queue, then shuffle on, then play.
  const auto items = songs({"A", "B", "C", "D", "E", "F", "G", "H"});
  std::set<std::string> firsts;
  // Each of eight seeds builds the queue with shuffle off, then turns shuffle on before play. The
  // first song must be the first in play order, and the last two notifications must be its item
  // notification followed by the state one.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    auto player = makePlayer({.random = std::make_shared<foundation::SeededRandomSource>(seed)});
    recordNotifications();
    player->beginGeneratingPlaybackNotifications();
    player->setShuffleMode(ShuffleMode::off);
    player->setQueueWithDescriptor(QueueDescriptor(items));
    player->setShuffleMode(ShuffleMode::songs);
    player->prepareToPlay();
    player->play();
    EXPECT_EQ(player->indexOfNowPlayingItem(), 0U);
    EXPECT_EQ(now(*player), playOrder(*player).front());
    EXPECT_EQ(notifications.back(), "state 1");
    EXPECT_EQ(notifications[notifications.size() - 2], "item " + now(*player));
    firsts.insert(now(*player));
    notifications.clear();
  }
  // At least two seeds must have started on different songs, so the first song is not pinned to
  // queue position 0.
  EXPECT_GT(firsts.size(), 1U);

  // Once a song was asked for, shuffling keeps it.
  auto player = makePlayer();
  player->setQueueWithDescriptor(QueueDescriptor(items));
  // Seeking before shuffling makes A, the first in queue order, the current item, so shuffling
  // puts A first instead of a random song.
  player->setCurrentPlaybackTime(10);
  player->setShuffleMode(ShuffleMode::songs);
  EXPECT_EQ(now(*player), "A");
}

// Play order has to keep each album's songs together and in queue order, with the start item's
// album first.
TEST_F(SystemPlayerTest, AlbumShuffleKeepsEachAlbumTogetherInOrder) {
  auto player = makePlayer();
  // Two albums interleaved in the queue, and two songs without an album.
  const std::vector<ItemPtr> items = {song("a1", 10), song("b1", 20), song("a2", 10), song("x", 0),
                                      song("b2", 20), song("a3", 10), song("y", 0)};
  QueueDescriptor descriptor(items);
  descriptor.setStartItem(items[4]);  // b2
  player->setQueueWithDescriptor(descriptor);
  player->setShuffleMode(ShuffleMode::albums);

  const auto order = playOrder(*player);
  ASSERT_EQ(order.size(), items.size());
  // The playing album comes first, in its order.
  EXPECT_EQ(order[0], "b1");
  EXPECT_EQ(order[1], "b2");
  EXPECT_EQ(now(*player), "b2");
  EXPECT_EQ(player->indexOfNowPlayingItem(), 1U);
  const auto a1 = std::find(order.begin(), order.end(), "a1");
  // Guards the three-element slice below so that it cannot read past the end of the order.
  ASSERT_LE(a1 + 3, order.end());
  EXPECT_THAT(std::vector<std::string>(a1, a1 + 3), ElementsAre("a1", "a2", "a3"));
  EXPECT_THAT(order, ::testing::Contains("x"));
  EXPECT_THAT(order, ::testing::Contains("y"));
}

// Fifty items with distinct persistent IDs are assigned, and idToItem records which item each
// entry id referred to before any shuffle.
TEST(PlayerQueueTest, ShufflingRewritesTheOrderWithoutMovingEntries) {
  foundation::SeededRandomSource random(3);
  PlayerQueue queue;
  std::vector<ItemPtr> items;
  for (int i = 0; i < 50; ++i) {
    auto data = std::make_shared<ItemData>();
    data->persistentID = 100 + i;
    items.push_back(std::make_shared<Item>(data, std::make_shared<UserState>()));
  }
  queue.assign(items);
  std::map<std::uint64_t, const Item*> idToItem;
  for (const auto& entry : queue.entries())
    idToItem[entry.id] = entry.item.get();

  // shuffleSongs takes the current entry by queue position and returns its new play index, so the
  // item at position 17 moves to play index 0. Passing npos shuffles with no item held and returns
  // npos.
  EXPECT_EQ(queue.shuffleSongs(17, random), 0U);
  EXPECT_EQ(queue.at(0).item, items[17]);
  EXPECT_EQ(queue.shuffleSongs(PlayerQueue::npos, random), PlayerQueue::npos);
  // playIndexOf maps an entry id to its play position, and at() indexes by play position, so this
  // round trip finds item 30 again.
  const std::size_t index = queue.playIndexOf(queue.entries()[30].id);
  EXPECT_EQ(queue.at(index).item, items[30]);
  // Entries keep their ids and queue positions.
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(queue.entries()[i].item, items[i]);
    EXPECT_EQ(idToItem[queue.entries()[i].id], items[i].get());
  }
  // Restoring queue order converts the play index back into a queue position: 30.
  EXPECT_EQ(queue.restoreQueueOrder(index), 30U);

  // Only a permutation is taken as a play order.
  EXPECT_FALSE(queue.setOrder({0, 1}));
  std::vector<std::size_t> doubled(50, 0);
  EXPECT_FALSE(queue.setOrder(doubled));
  std::vector<std::size_t> reversed(50);
  for (std::size_t i = 0; i < 50; ++i)
    reversed[i] = 49 - i;
  EXPECT_TRUE(queue.setOrder(reversed));
  EXPECT_EQ(queue.at(0).item, items[49]);
}

// For each repeat mode, two songs are played past their end and the notifications are compared as
// a full list.
TEST_F(SystemPlayerTest, EndOfQueueFollowsTheRepeatMode) {
  struct Case {
    RepeatMode repeat;
    const char* nowAfterEnd;  // "-" for none
    PlaybackState state;
    std::vector<std::string> notifications;
  };
  for (const Case& c : {
           Case{RepeatMode::none,
                "-",
                PlaybackState::stopped,
                {"item A", "state 1", "item B", "item -", "state 0"}},
           Case{RepeatMode::defaultMode,
                "-",
                PlaybackState::stopped,
                {"item A", "state 1", "item B", "item -", "state 0"}},
           Case{RepeatMode::all,
                "A",
                PlaybackState::playing,
                {"item A", "state 1", "item B", "item A"}},
           Case{RepeatMode::one, "A", PlaybackState::playing, {"item A", "state 1"}},
       }) {
    SCOPED_TRACE(static_cast<int>(c.repeat));
    notifications.clear();
    auto player = makePlayer();
    player->beginGeneratingPlaybackNotifications();
    recordNotifications();
    player->setRepeatMode(c.repeat);
    player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B"}, 10)));
    player->play();
    // One repeat plays A twice; the others play A then B.
    main->advance(20.5);
    EXPECT_EQ(now(*player), c.nowAfterEnd);
    EXPECT_EQ(player->playbackState(), c.state);
    // When playback stops at the end, the player has no current item and no position, but it keeps
    // the queue.
    if (c.state == PlaybackState::stopped) {
      EXPECT_EQ(player->indexOfNowPlayingItem(), SystemPlayer::kNotFound);
      EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0.0);
      EXPECT_EQ(player->numberOfItems(), 2U);  // the queue itself stays
    } else {
      EXPECT_NEAR(player->currentPlaybackTime(), 0.5, 1e-9);
    }
    // Repeat one plays A again without another item notification, so its list ends after the first
    // state change.
    EXPECT_EQ(notifications, c.notifications);
    // Skipping moves on whatever the mode.
    if (c.state == PlaybackState::playing) {
      // skipToNextItem moves to B even under repeat one, which only governs playing past an item's
      // natural end.
      player->skipToNextItem();
      EXPECT_EQ(now(*player), "B");
    }
    player->endGeneratingPlaybackNotifications();
  }
}

// Each case checks the edges: previous at the first item after 5 seconds of play, and next past
// the last item.
TEST_F(SystemPlayerTest, SkippingBackAndForth) {
  struct Case {
    RepeatMode repeat;
    const char* afterPreviousAtFirst;
    const char* afterNextAtLast;
  };
  for (const Case c : {Case{RepeatMode::none, "A", "-"}, Case{RepeatMode::all, "C", "A"},
                       Case{RepeatMode::one, "A", "-"}}) {
    SCOPED_TRACE(static_cast<int>(c.repeat));
    auto player = makePlayer();
    player->setRepeatMode(c.repeat);
    player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B", "C"})));
    player->play();
    main->advance(5);
    // Previous at the first item restarts it at 0, except under repeat all, which wraps to C.
    player->skipToPreviousItem();
    EXPECT_EQ(now(*player), c.afterPreviousAtFirst);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0.0);

    // A fresh queue resets to A before the skips. Two nexts reach C, one previous goes back to B,
    // and two more nexts leave the end: to no item, or round to A under repeat all.
    player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B", "C"})));
    player->skipToNextItem();
    player->skipToNextItem();
    EXPECT_EQ(now(*player), "C");
    player->skipToPreviousItem();
    EXPECT_EQ(now(*player), "B");
    player->skipToNextItem();
    player->skipToNextItem();
    EXPECT_EQ(now(*player), c.afterNextAtLast);
  }
}

// Nothing that happened before beginGeneratingPlaybackNotifications is recorded, even though play
// changed both item and state.
TEST_F(SystemPlayerTest, NotificationsOnlyAfterBeginning) {
  auto player = makePlayer();
  recordNotifications();
  player->setQueueWithDescriptor(QueueDescriptor(songs({"A", "B", "C"})));
  player->play();
  main->runUntilIdle();
  EXPECT_TRUE(notifications.empty());

  player->beginGeneratingPlaybackNotifications();
  // Of the calls that follow, only the skip and the first pause report anything. The seek produces
  // no notification either.
  player->skipToNextItem();
  player->pause();
  player->pause();  // no change, no notification
  player->setCurrentPlaybackTime(20);
  player->setShuffleMode(ShuffleMode::songs);  // same item
  EXPECT_THAT(notifications, ElementsAre("item B", "state 2"));

  player->endGeneratingPlaybackNotifications();
  // After notifications end, the skip adds nothing.
  player->skipToNextItem();
  EXPECT_THAT(notifications, ElementsAre("item B", "state 2"));
}

// The process-wide slot starts empty and is reset to null at the end, so later tests see it empty
// again.
TEST_F(SystemPlayerTest, TheProcessWidePlayerIsTheOneInstalled) {
  EXPECT_EQ(SystemPlayer::systemMusicPlayer(), nullptr);
  auto player = makePlayer();
  SystemPlayer::setSystemMusicPlayer(player);
  EXPECT_EQ(SystemPlayer::systemMusicPlayer(), player);
  SystemPlayer::setSystemMusicPlayer(nullptr);
  EXPECT_EQ(SystemPlayer::systemMusicPlayer(), nullptr);
}

TEST_F(SystemPlayerTest, RepeatModeIsObservable) {
  auto player = makePlayer();
  std::vector<RepeatMode> heard;
  {
    // heard records only changes, so the second all is dropped. Once the observation object goes
    // out of scope, setting none is not heard.
    auto observation = player->observeRepeatMode([&](RepeatMode mode) { heard.push_back(mode); });
    player->setRepeatMode(RepeatMode::all);
    player->setRepeatMode(RepeatMode::all);
    player->setRepeatMode(RepeatMode::one);
  }
  player->setRepeatMode(RepeatMode::none);  // no longer observed
  EXPECT_THAT(heard, ElementsAre(RepeatMode::all, RepeatMode::one));
}

}  // namespace
}  // namespace platform::media
