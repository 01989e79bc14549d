#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "kit/playback/NowPlayingBarPresenter.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/ScopedObserver.h"
#include "platform/media/Item.h"
#include "platform/media/SystemPlayer.h"

namespace hvkit {

// Object: the new displayed item, or none when the queue ended.
inline constexpr const char* HVNowPlayingDisplayedItemDidChangeNotification =
    "HVNowPlayingDisplayedItemDidChangeNotification";
// Object: the new playback state (signed number).
inline constexpr const char* HVNowPlayingPlaybackStateDidChangeNotification =
    "HVNowPlayingPlaybackStateDidChangeNotification";
// Object: the new shuffle mode (signed number).
inline constexpr const char* HVNowPlayingShuffleModeDidChangeNotification =
    "HVNowPlayingShuffleModeDidChangeNotification";
// Object: the re-read index of the displayed item (unsigned number), a turn after the shuffle
// notification.
inline constexpr const char* HVNowPlayingDisplayedIndexDidChangeNotification =
    "HVNowPlayingDisplayedIndexDidChangeNotification";
// Object: the new repeat mode (signed number).
inline constexpr const char* HVNowPlayingRepeatModeDidChangeNotification =
    "HVNowPlayingRepeatModeDidChangeNotification";
// Posted by the bar: object 0 for a tap, 1 for a held press.
inline constexpr const char* HVNowPlayingBarTriggeredNotification =
    "HVNowPlayingBarTriggeredNotification";

// The one holder of what the system player is doing, as the screens see it. It turns the
// player's notifications and mode changes into the six notifications above, which screens
// observe instead of the player, and decides when the now playing bar is shown. Main thread
// only.
class HVNowPlayingManager : public platform::foundation::Object,
                            public std::enable_shared_from_this<HVNowPlayingManager> {
 public:
  // The process's instance, made on first use; it reads nothing until initialize().
  static const std::shared_ptr<HVNowPlayingManager>& sharedManager();
  // Whether the shared instance last saw the player playing (not paused, stopped,
  // interrupted or seeking).
  static bool isPlaying();

  // A separate instance, for tests; the program uses sharedManager().
  HVNowPlayingManager() = default;

  // Reads the player's item, index, state and modes, then follows its changes. Called once
  // by the program; a second call moves observation to `player`. A null player leaves the
  // manager reading nothing.
  void initialize(std::shared_ptr<platform::media::SystemPlayer> player =
                      platform::media::SystemPlayer::systemMusicPlayer());

  // The bar, installed by the interface layer once it has placed the bar in its host: from
  // then on the bar may be displayed, and it is first shown or left hidden 0.3 s later.
  void installBarPresenter(std::shared_ptr<NowPlayingBarPresenter> presenter);
  // Shows the bar while it may be displayed and there is an item, hides it otherwise; does
  // nothing when the bar is already so, or no bar is installed.
  void toggleBarController();
  void setShouldDisplayNowPlayingBar(bool shouldDisplay);
  // The bar's least height: two one-line labels (callout over subheadline) with their gaps,
  // at the user's text size. Main thread only.
  static double calculatedBarHeight();

  bool shouldDisplayNowPlayingBar() const noexcept { return shouldDisplayNowPlayingBar_; }
  const platform::media::ItemPtr& currentlyDisplayedItem() const noexcept {
    return currentlyDisplayedItem_;
  }
  // The player's index of the item when the item or shuffle mode last changed;
  // SystemPlayer::kNotFound when there is none.
  std::size_t indexOfCurrentlyDisplayedItem() const noexcept {
    return indexOfCurrentlyDisplayedItem_;
  }
  std::int64_t currentPlaybackState() const noexcept { return currentPlaybackState_; }
  std::int64_t currentShuffleMode() const noexcept { return currentShuffleMode_; }
  std::int64_t currentRepeatMode() const noexcept { return currentRepeatMode_; }

 private:
  void nowPlayingItemDidChange(const platform::media::SystemPlayer& player);
  void playbackStateDidChange(const platform::media::SystemPlayer& player);
  void shuffleModeDidChange(platform::media::ShuffleMode mode);
  void repeatModeDidChange(platform::media::RepeatMode mode);

  bool shouldDisplayNowPlayingBar_ = false;
  platform::media::ItemPtr currentlyDisplayedItem_;
  std::size_t indexOfCurrentlyDisplayedItem_ = platform::media::SystemPlayer::kNotFound;
  std::int64_t currentPlaybackState_ = 0;
  std::int64_t currentShuffleMode_ = 0;
  std::int64_t currentRepeatMode_ = 0;

  std::weak_ptr<platform::media::SystemPlayer> player_;
  std::shared_ptr<NowPlayingBarPresenter> barPresenter_;
  platform::foundation::ScopedObserver itemObserver_;
  platform::foundation::ScopedObserver stateObserver_;
  platform::foundation::ScopedObserver shuffleObserver_;
  platform::foundation::ScopedObserver repeatObserver_;
};

}  // namespace hvkit
