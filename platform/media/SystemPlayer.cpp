/*
 * Plays a queue of items through one audio output. queue_ holds the entries, with current_ as the
 * index of the playing one and pendingPosition_ as its position while nothing is loaded. Before
 * the current item changes, leaveCurrent() counts it as played or skipped; moveTo() then loads the
 * new item if playback is engaged. Most changes end in scheduleSave() and announce(), which posts
 * notifications only for an entry or state that differs from the last one announced.
 */
#include "platform/media/SystemPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/foundation/NotificationCenter.h"

namespace platform::media {

namespace {

// The one process-wide player; it is null until setSystemMusicPlayer() installs one.
std::shared_ptr<SystemPlayer>& installedPlayer() {
  static std::shared_ptr<SystemPlayer> player;
  return player;
}

// Matches the start item first by pointer, then by isEqual(), so an equal but distinct object
// still counts. It returns npos when there is no start item or no match.
std::size_t startPosition(const QueueDescriptor& descriptor) {
  const ItemPtr& start = descriptor.startItem();
  if (!start) return PlayerQueue::npos;
  const auto& items = descriptor.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == start) return i;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]->isEqual(*start)) return i;
  }
  return PlayerQueue::npos;
}

}  // namespace

std::shared_ptr<SystemPlayer> SystemPlayer::create(Options options) {
  if (!options.output) throw std::invalid_argument("the player needs an audio output");
  std::shared_ptr<SystemPlayer> player(new SystemPlayer(std::move(options)));
  player->attachOutput();
  std::weak_ptr<SystemPlayer> weak = player;
  // The volume is taken once from the session before observing it. The observer holds only a weak
  // pointer, so it does not keep the player alive.
  player->output_->setVolume(player->session_->outputVolume());
  player->volumeObservation_ = player->session_->observeOutputVolume([weak](double volume) {
    if (auto alive = weak.lock()) alive->output_->setVolume(volume);
  });
  player->restoreState();
  // Seeded after restoreState(), so the restored item and state are not announced as changes.
  player->announcedEntry_ = player->currentEntry();
  player->announcedState_ = player->state_;
  return player;
}

SystemPlayer::SystemPlayer(Options options)
    : options_(std::move(options)),
      output_(options_.output),
      session_(options_.session ? options_.session : audio::AudioSession::shared()),
      random_(options_.random ? *options_.random : foundation::RandomSource::system()) {}

void SystemPlayer::setSystemMusicPlayer(std::shared_ptr<SystemPlayer> player) {
  installedPlayer() = std::move(player);
}

std::shared_ptr<SystemPlayer> SystemPlayer::systemMusicPlayer() {
  return installedPlayer();
}

void SystemPlayer::setQueueWithDescriptor(const QueueDescriptor& descriptor) {
  // Counts the outgoing item before its queue is replaced.
  leaveCurrent();
  currentIsDefault_ = false;
  queue_.assign(descriptor.items());
  current_ = kNotFound;
  if (!queue_.empty()) {
    const std::size_t start = startPosition(descriptor);
    if (shuffle_ == ShuffleMode::songs || shuffle_ == ShuffleMode::albums) {
      // reorder() returns where the start entry landed; with no start item, the first entry is
      // taken.
      current_ = start;
      reorder();
      if (current_ == kNotFound) current_ = 0;
    } else {
      current_ = start != PlayerQueue::npos ? start : 0;
      // Marks a start the caller did not choose, so turning shuffle on later may pick another
      // first item.
      currentIsDefault_ = start == PlayerQueue::npos;
    }
  }
  pendingPosition_ = 0;
  listening_.begin();
  if (current_ == kNotFound) {
    endOfQueue();
  } else if (engaged()) {
    loadCurrent(0);
    if (listeningNow()) listening_.resume(0);
  }
  scheduleSave();
  announce();
}

void SystemPlayer::prependQueueDescriptor(const QueueDescriptor& descriptor) {
  if (descriptor.items().empty()) return;
  // Inserts right after the current entry; queueFollowing() refreshes what plays next.
  queue_.insertAfter(current_, descriptor.items());
  queueFollowing();
  scheduleSave();
}

void SystemPlayer::appendQueueDescriptor(const QueueDescriptor& descriptor) {
  if (descriptor.items().empty()) return;
  queue_.append(descriptor.items());
  queueFollowing();
  scheduleSave();
}

void SystemPlayer::play() {
  if (queue_.empty()) return;
  currentIsDefault_ = false;
  if (current_ == kNotFound) moveTo(0);
  stopSeeking();
  // Loading at pendingPosition_ honours a position set while nothing was loaded.
  if (!engaged()) loadCurrent(pendingPosition_);
  if (output_->rate() != 1.0) output_->setRate(1.0);
  output_->play();
  if (!listeningNow()) listening_.resume(currentPlaybackTime());
  rate_ = 1.0f;
  setState(PlaybackState::playing);
  announce();
}

void SystemPlayer::pause() {
  if (state_ == PlaybackState::stopped || current_ == kNotFound) return;
  listening_.suspend(currentPlaybackTime());
  stopSeeking();
  if (output_->rate() != 1.0) output_->setRate(1.0);
  output_->pause();
  rate_ = 1.0f;
  setState(PlaybackState::paused);
  scheduleSave();
  announce();
}

void SystemPlayer::stop() {
  leaveCurrent();
  stopSeeking();
  if (engaged()) output_->stop();
  output_->pause();
  if (output_->rate() != 1.0) output_->setRate(1.0);
  // current_ is kept, so a later play() starts the same item again from 0.
  loaded_ = {};
  queued_ = {};
  pendingPosition_ = 0;
  rate_ = 1.0f;
  setState(PlaybackState::stopped);
  scheduleSave();
  announce();
}

void SystemPlayer::prepareToPlay() {
  if (queue_.empty()) return;
  currentIsDefault_ = false;
  if (current_ == kNotFound) moveTo(0);
  if (!engaged()) loadCurrent(pendingPosition_);
  announce();
}

void SystemPlayer::skipToNextItem() {
  if (current_ == kNotFound) return;
  leaveCurrent();
  // Skipping ignores repeat-one. At the end without repeat-all, the queue ends instead.
  const std::size_t next = following(current_, true);
  if (next == kNotFound) {
    endOfQueue();
  } else {
    moveTo(next);
  }
  announce();
}

void SystemPlayer::skipToPreviousItem() {
  if (current_ == kNotFound) return;
  if (current_ == 0 && repeat_ != RepeatMode::all) {
    skipToBeginning();
    return;
  }
  leaveCurrent();
  // At index 0 with repeat-all this wraps to the last entry; for example, a queue of 5 moves to 4.
  moveTo(current_ > 0 ? current_ - 1 : queue_.size() - 1);
  announce();
}

void SystemPlayer::skipToBeginning() {
  setCurrentPlaybackTime(0);
}

double SystemPlayer::currentPlaybackTime() const {
  if (current_ == kNotFound) return 0;
  return loaded_.output != 0 ? output_->position() : pendingPosition_;
}

void SystemPlayer::setCurrentPlaybackTime(double seconds) {
  if (current_ == kNotFound || std::isnan(seconds)) return;
  currentIsDefault_ = false;
  const double duration = itemDuration();
  seconds = std::max(seconds, 0.0);
  // Clamps to the item. For example, with duration 200, 250 becomes 200 and -3 becomes 0. A
  // duration of 0 means unknown, so there is no upper bound.
  if (duration > 0) seconds = std::min(seconds, duration);
  const bool listening = listeningNow();
  // Listening is suspended at the old position and resumed at the new one, so the jump is not
  // counted as heard.
  if (listening) listening_.suspend(currentPlaybackTime());
  if (loaded_.output != 0) {
    output_->seek(seconds);
  } else {
    pendingPosition_ = seconds;
  }
  if (listening) listening_.resume(seconds);
}

ItemPtr SystemPlayer::nowPlayingItem() const {
  return current_ != kNotFound ? queue_.at(current_).item : nullptr;
}

ItemPtr SystemPlayer::nowPlayingItemAtIndex(std::size_t index) const {
  return index < queue_.size() ? queue_.at(index).item : nullptr;
}

void SystemPlayer::setShuffleMode(ShuffleMode mode) {
  if (mode == shuffle_) return;
  shuffle_ = mode;
  const bool shuffling = mode == ShuffleMode::songs || mode == ShuffleMode::albums;
  // A start the user did not choose is reshuffled from no current entry, and the new first entry
  // becomes current. moveTo() runs only when that entry differs, and it clears currentIsDefault_,
  // so the flag is set again.
  if (currentIsDefault_ && shuffling) {
    const std::uint64_t before = currentEntry();
    current_ = kNotFound;
    reorder();
    current_ = 0;
    if (currentEntry() != before) {
      moveTo(0);
      currentIsDefault_ = true;
    }
  } else {
    reorder();
  }
  queueFollowing();
  scheduleSave();
  // Observers get the mode as an int; the observe methods cast it back.
  modeObservers_->notify("shuffleMode", static_cast<int>(mode));
  announce();
}

void SystemPlayer::setRepeatMode(RepeatMode mode) {
  if (mode == repeat_) return;
  repeat_ = mode;
  queueFollowing();
  scheduleSave();
  modeObservers_->notify("repeatMode", static_cast<int>(mode));
}

foundation::ScopedObserver SystemPlayer::observeShuffleMode(
    std::function<void(ShuffleMode)> observer) {
  return modeObservers_->scoped(
      modeObservers_->add("shuffleMode", [observer = std::move(observer)](const int& mode) {
        observer(static_cast<ShuffleMode>(mode));
      }));
}

foundation::ScopedObserver SystemPlayer::observeRepeatMode(
    std::function<void(RepeatMode)> observer) {
  return modeObservers_->scoped(
      modeObservers_->add("repeatMode", [observer = std::move(observer)](const int& mode) {
        observer(static_cast<RepeatMode>(mode));
      }));
}

// 0 when nothing is current; announce() compares this value.
std::uint64_t SystemPlayer::currentEntry() const noexcept {
  return current_ != kNotFound ? queue_.at(current_).id : 0;
}

double SystemPlayer::itemDuration() const {
  if (current_ == kNotFound) return 0;
  // The output's duration is preferred once an item is loaded; otherwise the tag's duration, which
  // is 0 when unknown.
  if (loaded_.output != 0 && output_->duration() > 0) return output_->duration();
  return queue_.at(current_).item->data().tags.duration;
}

// For a queue of 3 at index 2, repeat-all gives 0 and no repeat gives kNotFound. Repeat-one
// returns the same index unless skipping.
std::size_t SystemPlayer::following(std::size_t index, bool skipping) const noexcept {
  if (index == kNotFound || queue_.empty()) return kNotFound;
  if (!skipping && repeat_ == RepeatMode::one) return index;
  if (index + 1 < queue_.size()) return index + 1;
  return repeat_ == RepeatMode::all ? 0 : kNotFound;
}

void SystemPlayer::moveTo(std::size_t index) {
  currentIsDefault_ = false;
  current_ = index;
  pendingPosition_ = 0;
  // Starts a new listening span for the new item at position 0.
  listening_.begin();
  if (engaged()) {
    loadCurrent(0);
    if (listeningNow()) listening_.resume(0);
  }
  scheduleSave();
}

void SystemPlayer::reorder() {
  switch (shuffle_) {
    case ShuffleMode::songs:
      // Each reorder returns the new index of the current entry.
      current_ = queue_.shuffleSongs(current_, random_);
      break;
    case ShuffleMode::albums:
      current_ = queue_.shuffleAlbums(current_, random_);
      break;
    case ShuffleMode::defaultMode:
    case ShuffleMode::off:
      current_ = queue_.restoreQueueOrder(current_);
      break;
  }
}

void SystemPlayer::leaveCurrent() {
  if (current_ == kNotFound) return;
  // The time heard decides whether the item is counted as a play, a skip or neither. A new span
  // then starts at the current position.
  const double heard = listening_.heardAt(currentPlaybackTime());
  count(queue_.at(current_).item, PlayerListening::verdict(heard, itemDuration()));
  listening_.begin();
  if (listeningNow()) listening_.resume(currentPlaybackTime());
}

void SystemPlayer::count(const ItemPtr& item, ListeningVerdict verdict) {
  // Items outside the library are not counted.
  if (!options_.library || !item || item->persistentID() == 0) return;
  switch (verdict) {
    case ListeningVerdict::play:
      options_.library->recordPlay(*item);
      break;
    case ListeningVerdict::skip:
      options_.library->recordSkip(*item);
      break;
    case ListeningVerdict::none:
      break;
  }
}

void SystemPlayer::announce() {
  const std::uint64_t entry = currentEntry();
  const bool itemChanged = entry != announcedEntry_;
  const bool stateChanged = state_ != announcedState_;
  // The last-announced values are updated even when generating_ is 0, so changes made then are
  // never announced later.
  announcedEntry_ = entry;
  announcedState_ = state_;
  if (generating_ == 0) return;
  auto& center = foundation::NotificationCenter::defaultCenter();
  if (itemChanged) center.post(kNowPlayingItemDidChangeNotification, shared_from_this());
  if (stateChanged) center.post(kPlaybackStateDidChangeNotification, shared_from_this());
}

}  // namespace platform::media
