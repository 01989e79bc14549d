#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSession.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/ObserverRegistry.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/ScopedObserver.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/media/Item.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/PlayerListening.h"
#include "platform/media/PlayerModes.h"
#include "platform/media/PlayerQueue.h"
#include "platform/media/QueueDescriptor.h"

namespace platform::media {

// The process's music player: a queue of songs played in order, shuffled or repeated through
// an audio output, counting plays and skips in the library and keeping its queue between
// runs. Every member belongs on the main thread, with a main RunLoop installed.
class SystemPlayer : public foundation::Object, public std::enable_shared_from_this<SystemPlayer> {
 public:
  // Posted (with the player as object) on the default centre after
  // beginGeneratingPlaybackNotifications: when the now-playing item changes, also to none…
  static constexpr const char* kNowPlayingItemDidChangeNotification =
      "SystemPlayerNowPlayingItemDidChangeNotification";
  // …and when the playback state changes.
  static constexpr const char* kPlaybackStateDidChangeNotification =
      "SystemPlayerPlaybackStateDidChangeNotification";
  static constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();
  // Items in a row that may fail to play before playback stops instead of moving on.
  static constexpr int kMaxFailuresInARow = 5;

  struct Options {
    std::shared_ptr<audio::AudioOutput> output;        // required
    std::shared_ptr<MediaLibrary> library;             // may be null: nothing counted or restored
    std::filesystem::path stateFile;                   // empty: nothing saved or restored
    std::shared_ptr<foundation::RandomSource> random;  // null: the system's
    std::shared_ptr<audio::AudioSession> session;      // null: AudioSession::shared()
  };

  // Restores the saved queue, paused. Throws std::invalid_argument without an output.
  static std::shared_ptr<SystemPlayer> create(Options options);
  // The process-wide player: installed once at start (and by tests); null before.
  static void setSystemMusicPlayer(std::shared_ptr<SystemPlayer> player);
  static std::shared_ptr<SystemPlayer> systemMusicPlayer();

  ~SystemPlayer() override;
  SystemPlayer(const SystemPlayer&) = delete;
  SystemPlayer& operator=(const SystemPlayer&) = delete;

  // Replaces the queue. The descriptor's start item becomes current, else a random one when
  // shuffling, else the first. The output keeps playing (or paused) with the new item.
  void setQueueWithDescriptor(const QueueDescriptor& descriptor);
  // Inserts the items right after the now-playing one (at the start when none is).
  void prependQueueDescriptor(const QueueDescriptor& descriptor);
  // Adds the items at the end. Neither this nor prepending changes the current item or modes.
  void appendQueueDescriptor(const QueueDescriptor& descriptor);

  // Plays from the current item (the first when none is); nothing with an empty queue.
  void play();
  void pause();
  // Stops the output; the current item stays, back at its start.
  void stop();
  // Opens the current item on the output, paused, so that play() starts at once.
  void prepareToPlay();
  // The next item in play order; past the end, the first with repeat all, else the queue
  // ends: stopped, with no now-playing item.
  void skipToNextItem();
  // The previous item; at the first, the last with repeat all, else its own start.
  void skipToPreviousItem();
  void skipToBeginning();

  // Seconds into the now-playing item (0 without one); set values are clamped to the item.
  double currentPlaybackTime() const;
  void setCurrentPlaybackTime(double seconds);
  // 1 normal, 0 paused; 2 to 16 and -2 to -16 while a seek button is held, reported as the
  // seeking states. Backwards is emulated by stepping back when the output cannot play so.
  float currentPlaybackRate() const;
  void setCurrentPlaybackRate(float rate);

  PlaybackState playbackState() const noexcept { return state_; }
  // The now-playing item and its play index; null and kNotFound when none.
  ItemPtr nowPlayingItem() const;
  std::size_t indexOfNowPlayingItem() const noexcept { return current_; }
  std::size_t numberOfItems() const noexcept { return queue_.size(); }
  // The item at `index` in play order; null past the end.
  ItemPtr nowPlayingItemAtIndex(std::size_t index) const;

  // How many items could not be played since the player was made, for callers that must tell
  // a failed item from one that played.
  std::uint64_t itemsFailed() const noexcept { return itemsFailed_; }

  ShuffleMode shuffleMode() const noexcept { return shuffle_; }
  // Songs: the now-playing item first, the rest shuffled. Albums: albums together, in order,
  // shuffled. Off: queue order again; the item stays, its index changes.
  void setShuffleMode(ShuffleMode mode);
  RepeatMode repeatMode() const noexcept { return repeat_; }
  void setRepeatMode(RepeatMode mode);
  // `observer` hears each new mode (set to a different value) until the registration goes.
  [[nodiscard]] foundation::ScopedObserver observeShuffleMode(
      std::function<void(ShuffleMode)> observer);
  [[nodiscard]] foundation::ScopedObserver observeRepeatMode(
      std::function<void(RepeatMode)> observer);

  // Playback notifications are posted from the first begin until as many ends.
  void beginGeneratingPlaybackNotifications() noexcept { ++generating_; }
  void endGeneratingPlaybackNotifications() noexcept {
    if (generating_ > 0) --generating_;
  }

  // 0 to 1, the audio session's output volume (observe it there).
  double volume() const noexcept { return session_->outputVolume(); }
  void setVolume(double volume) { session_->setOutputVolume(volume); }

  // Writes the queue, position and modes to the state file and waits until it is written
  // (at shutdown). Changes are otherwise saved in the main-loop turn after they happen, the
  // file being written on a thread of the player's own.
  void saveState();

 private:
  class Listener;
  struct Loaded {
    audio::EntryId output = 0;  // what the output calls it; 0 when nothing
    std::uint64_t entry = 0;    // the queue entry; 0 for a queued item no longer wanted
  };

  explicit SystemPlayer(Options options);

  // Output events (SystemPlayerOutput.cpp).
  void attachOutput();
  void outputStarted(audio::EntryId entry);
  void outputEnded(audio::EntryId entry, audio::EndReason reason);
  void outputFailed(audio::EntryId entry, const std::string& reason);
  void outputDeviceUnavailable(const std::string& reason);

  bool engaged() const noexcept { return loaded_.output != 0 || queued_.output != 0; }
  bool listeningNow() const noexcept { return state_ == PlaybackState::playing && rate_ == 1.0f; }
  std::uint64_t currentEntry() const noexcept;
  double itemDuration() const;
  // The play index that follows `index`: per the repeat mode, or as a skip does.
  std::size_t following(std::size_t index, bool skipping) const noexcept;
  void loadCurrent(double position);
  void queueFollowing();
  void moveTo(std::size_t index);
  // False, with the queue ended, when the queued entry is gone.
  bool promoteQueued();
  void endOfQueue();
  // Counts the current item as left now.
  void leaveCurrent();
  void count(const ItemPtr& item, ListeningVerdict verdict);
  void reorder();
  void setState(PlaybackState state) noexcept { state_ = state; }
  // Posts what changed since the last announcement.
  void announce();

  // Seeking (SystemPlayerSeeking.cpp).
  void startSeekSteps();
  void stopSeeking();

  // State file (SystemPlayerState.cpp).
  void restoreState();
  void scheduleSave();
  // The writing of the state as it is now, to run on writer_.
  std::function<void()> stateWriting();

  const Options options_;
  const std::shared_ptr<audio::AudioOutput> output_;
  const std::shared_ptr<audio::AudioSession> session_;
  foundation::RandomSource& random_;
  std::shared_ptr<Listener> listener_;
  foundation::ScopedObserver volumeObservation_;
  const std::shared_ptr<foundation::ObserverRegistry<int>> modeObservers_ =
      std::make_shared<foundation::ObserverRegistry<int>>();

  PlayerQueue queue_;
  std::size_t current_ = kNotFound;  // play index
  PlaybackState state_ = PlaybackState::stopped;
  ShuffleMode shuffle_ = ShuffleMode::off;
  RepeatMode repeat_ = RepeatMode::none;
  float rate_ = 1.0f;           // the rate asked for while not paused
  double pendingPosition_ = 0;  // where the current item starts when it is next opened
  PlayerListening listening_;
  int failuresInARow_ = 0;
  std::uint64_t itemsFailed_ = 0;
  // The current item is only the queue's first, not one asked for or played yet: turning
  // shuffle on right after setting a queue (the usual "shuffle all") then picks at random.
  bool currentIsDefault_ = false;
  bool deviceMissingReported_ = false;

  Loaded loaded_;  // the output's current item
  Loaded queued_;  // the item queued on the output to follow it
  audio::EntryId nextOutputEntry_ = 1;
  std::shared_ptr<foundation::Timer> seekTimer_;

  int generating_ = 0;
  std::uint64_t announcedEntry_ = 0;
  PlaybackState announcedState_ = PlaybackState::stopped;

  bool saveScheduled_ = false;
  bool mayWriteState_ = true;
  // Set and cleared by writer_'s tasks only; a failure is logged once until a write succeeds.
  std::shared_ptr<bool> saveFailureLogged_ = std::make_shared<bool>(false);
  std::unique_ptr<foundation::SerialQueue> writer_;  // null without a state file
};

}  // namespace platform::media
