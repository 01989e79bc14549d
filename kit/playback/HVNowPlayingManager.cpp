/*
 * Keeps a cached snapshot of the system player's item, index, playback state and modes, and
 * reposts each change as an HVNowPlaying notification. initialize() copies the player's current
 * values first. It then subscribes to item and state through the notification center, and to
 * shuffle and repeat through the player's own observers; every handler holds the manager weakly.
 * Item changes go through librarySafeItem and are dropped when identical to the displayed item.
 * State changes, installBarPresenter and setShouldDisplayNowPlayingBar all end in
 * toggleBarController. That shows the bar only when a presenter is installed, display is allowed
 * and an item is displayed.
 */
#include "kit/playback/HVNowPlayingManager.h"

#include <limits>
#include <string>
#include <utility>

#include "kit/library/LabelMeasurement.h"
#include "kit/library/MediaItemAdditions.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

namespace hvkit {

namespace media = platform::media;
using platform::foundation::MainQueue;
using platform::foundation::Notification;
using platform::foundation::NotificationCenter;

namespace {

// Seconds between installing the presenter and its first toggleBarController call. Until then the
// presenter keeps its own shown state.
constexpr double kFirstBarShowingDelay = 0.3;

// Enum values become the signed integers kept in the fields and posted as notification objects.
// The cast keeps the enum's own numbering.
std::int64_t number(media::PlaybackState state) {
  return static_cast<std::int64_t>(state);
}
std::int64_t number(media::ShuffleMode mode) {
  return static_cast<std::int64_t>(mode);
}
std::int64_t number(media::RepeatMode mode) {
  return static_cast<std::int64_t>(mode);
}

}  // namespace

// Made with make_shared so weak_from_this works inside initialize. A function-local static is
// built once, on first call, even with several threads.
const std::shared_ptr<HVNowPlayingManager>& HVNowPlayingManager::sharedManager() {
  static const auto shared = std::make_shared<HVNowPlayingManager>();
  return shared;
}

bool HVNowPlayingManager::isPlaying() {
  // Reads the cached state, so the answer reflects the last state notification or initialize, not
  // a fresh query of the player.
  return sharedManager()->currentPlaybackState() == number(media::PlaybackState::playing);
}

void HVNowPlayingManager::initialize(std::shared_ptr<media::SystemPlayer> player) {
  // Old observers are dropped before anything else. A repeated call therefore never leaves
  // handlers attached to the previous player, and a null player leaves none at all.
  itemObserver_.reset();
  stateObserver_.reset();
  shuffleObserver_.reset();
  repeatObserver_.reset();
  // Held weakly: the manager never keeps the player alive, and handlers check that it still
  // exists.
  player_ = player;
  if (!player) return;

  // The item as the player gives it: the library-safe step belongs to changes only.
  currentlyDisplayedItem_ = player->nowPlayingItem();
  indexOfCurrentlyDisplayedItem_ = player->indexOfNowPlayingItem();
  currentPlaybackState_ = number(player->playbackState());
  currentShuffleMode_ = number(player->shuffleMode());
  currentRepeatMode_ = number(player->repeatMode());

  player->beginGeneratingPlaybackNotifications();
  // Every handler captures this weak pointer. The manager must be owned by a shared_ptr; otherwise
  // the pointer is empty and every handler returns at once.
  std::weak_ptr<HVNowPlayingManager> weakSelf = weak_from_this();
  // Handlers read the player from the notification, and hear only the player observed.
  auto fromObserved = [weakSelf](const Notification& notification, auto handler) {
    auto self = weakSelf.lock();
    auto sender = notification.object.as<media::SystemPlayer>();
    // Ignores notifications from any other player object, including the previous player after
    // initialize was called again.
    if (!self || !sender || sender != self->player_.lock()) return;
    (self.get()->*handler)(*sender);
  };
  auto& center = NotificationCenter::defaultCenter();
  itemObserver_ =
      center.observe(media::SystemPlayer::kNowPlayingItemDidChangeNotification,
                     [fromObserved](const Notification& notification) {
                       fromObserved(notification, &HVNowPlayingManager::nowPlayingItemDidChange);
                     });
  stateObserver_ =
      center.observe(media::SystemPlayer::kPlaybackStateDidChangeNotification,
                     [fromObserved](const Notification& notification) {
                       fromObserved(notification, &HVNowPlayingManager::playbackStateDidChange);
                     });
  // Shuffle and repeat arrive as values from the player's own observers, so these handlers get the
  // mode directly.
  shuffleObserver_ = player->observeShuffleMode([weakSelf](media::ShuffleMode mode) {
    if (auto self = weakSelf.lock()) self->shuffleModeDidChange(mode);
  });
  repeatObserver_ = player->observeRepeatMode([weakSelf](media::RepeatMode mode) {
    if (auto self = weakSelf.lock()) self->repeatModeDidChange(mode);
  });
}

void HVNowPlayingManager::nowPlayingItemDidChange(const media::SystemPlayer& player) {
  // The converted item is the one compared and stored here, whereas initialize stores the player's
  // item unchanged.
  auto item = librarySafeItem(player.nowPlayingItem());
  // An absent item is never identical, so the end of the queue is announced every time.
  if (item && currentlyDisplayedItem_ && isIdenticalToMediaItem(item, currentlyDisplayedItem_))
    return;
  currentlyDisplayedItem_ = item;
  // The index changes only together with the item. A repeated item keeps its earlier index until a
  // shuffle re-reads it.
  indexOfCurrentlyDisplayedItem_ = player.indexOfNowPlayingItem();
  // Notifications carry mutable objects; items are immutable to everyone but the library.
  NotificationCenter::defaultCenter().post(
      HVNowPlayingDisplayedItemDidChangeNotification,
      std::const_pointer_cast<media::Item>(currentlyDisplayedItem_));
}

void HVNowPlayingManager::playbackStateDidChange(const media::SystemPlayer& player) {
  currentPlaybackState_ = number(player.playbackState());
  // Item changes do not toggle the bar themselves. A state change is where a new or absent item
  // reaches the bar.
  toggleBarController();
  NotificationCenter::defaultCenter().post(HVNowPlayingPlaybackStateDidChangeNotification,
                                           currentPlaybackState_);
}

void HVNowPlayingManager::shuffleModeDidChange(media::ShuffleMode mode) {
  currentShuffleMode_ = number(mode);
  NotificationCenter::defaultCenter().post(HVNowPlayingShuffleModeDidChangeNotification,
                                           currentShuffleMode_);
  // Shuffling reorders the queue under the same item, so its index is read once the player
  // has settled.
  MainQueue::async([weakSelf = weak_from_this()] {
    auto self = weakSelf.lock();
    if (!self) return;
    auto player = self->player_.lock();
    if (!player) return;
    // Runs a turn later on the main queue. If the manager or the player is gone by then, nothing
    // is posted; otherwise the index, kNotFound included, is posted as unsigned.
    self->indexOfCurrentlyDisplayedItem_ = player->indexOfNowPlayingItem();
    NotificationCenter::defaultCenter().post(
        HVNowPlayingDisplayedIndexDidChangeNotification,
        static_cast<std::uint64_t>(self->indexOfCurrentlyDisplayedItem_));
  });
}

void HVNowPlayingManager::repeatModeDidChange(media::RepeatMode mode) {
  currentRepeatMode_ = number(mode);
  NotificationCenter::defaultCenter().post(HVNowPlayingRepeatModeDidChangeNotification,
                                           currentRepeatMode_);
}

void HVNowPlayingManager::installBarPresenter(std::shared_ptr<NowPlayingBarPresenter> presenter) {
  barPresenter_ = std::move(presenter);
  shouldDisplayNowPlayingBar_ = true;
  // The weak capture lets the manager be destroyed before the delay ends without the timer keeping
  // it alive.
  MainQueue::after(kFirstBarShowingDelay, [weakSelf = weak_from_this()] {
    if (auto self = weakSelf.lock()) self->toggleBarController();
  });
}

void HVNowPlayingManager::toggleBarController() {
  if (!barPresenter_) return;
  // Example: display allowed but no item after the queue ended hides the bar. Display not allowed
  // hides it whatever is playing.
  const bool show = shouldDisplayNowPlayingBar_ && currentlyDisplayedItem_ != nullptr;
  // Skips redundant calls, so setBarShown is only called for a real change, as the presenter
  // expects.
  if (barPresenter_->isBarShown() == show) return;
  barPresenter_->setBarShown(show);
}

double HVNowPlayingManager::calculatedBarHeight() {
  constexpr double kOuterGap = 8;
  constexpr double kLineGap = 4;
  // Measured with a localized placeholder word rather than the real title, so the height does not
  // depend on what is playing.
  const std::string text = platform::foundation::Bundle::main().localizedString("Unknown");
  // Sized to fit: one line, however wide.
  const double unlimited = std::numeric_limits<double>::infinity();
  const double title = heightForLabelWithFont(
      text, platform::ui::Font::preferredFont(platform::ui::TextStyle::Callout), unlimited);
  const double subtitle = heightForLabelWithFont(
      text, platform::ui::Font::preferredFont(platform::ui::TextStyle::Subheadline), unlimited);
  // Example: a 20-point callout line and an 18-point subheadline line give 8 + 20 + 4 + 18 + 8 =
  // 58 points.
  return kOuterGap + title + kLineGap + subtitle + kOuterGap;
}

void HVNowPlayingManager::setShouldDisplayNowPlayingBar(bool shouldDisplay) {
  // Stored before toggling, because toggleBarController reads this flag.
  shouldDisplayNowPlayingBar_ = shouldDisplay;
  toggleBarController();
}

}  // namespace hvkit
