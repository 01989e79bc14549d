/*
 * Saves the queue, play order, current index, position, heard time and modes to the state file,
 * and reads them back when the player is made. Saves are coalesced: scheduleSave sets a flag and
 * posts one main-queue task, which takes a snapshot of the state as it is then and hands its write
 * to writer_. saveState and the destructor write synchronously instead. restoreState creates
 * writer_ only when a state file is set, so no save path writes without one. Songs that the
 * library no longer has are dropped, and the saved order is remapped around them.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/media/LibrarySnapshot.h"
#include "platform/media/PlayerStateFile.h"
#include "platform/media/SystemPlayer.h"

// The queue, position and modes kept between runs.

namespace platform::media {

using foundation::Log;

SystemPlayer::~SystemPlayer() {
  stopSeeking();
  // A pending save is written here, synchronously, because the task that scheduleSave posted will
  // find the player gone and do nothing.
  if (saveScheduled_) {
    try {
      saveState();
    } catch (const std::exception& failure) {
      Log::error("player", std::string("cannot save the queue: ") + failure.what());
    }
  }
  // writer_ finishes the writes already queued as it goes.
}

void SystemPlayer::scheduleSave() {
  if (!writer_ || saveScheduled_) return;
  saveScheduled_ = true;
  // Many changes in one turn make one write.
  std::weak_ptr<SystemPlayer> weak = weak_from_this();
  foundation::MainQueue::async([weak] {
    auto player = weak.lock();
    // saveState clears the flag, so a task posted earlier sees false and skips a second write of
    // the same state.
    if (!player || !player->saveScheduled_) return;
    player->saveScheduled_ = false;
    // The snapshot is built here on the main thread; the writer thread only ever sees the copied
    // PlayerSavedState.
    if (auto writing = player->stateWriting()) player->writer_->async(std::move(writing));
  });
}

void SystemPlayer::saveState() {
  // This is cleared before writing, so that a main-queue task already posted by scheduleSave does
  // nothing.
  saveScheduled_ = false;
  if (auto writing = stateWriting()) writer_->sync(writing);
}

std::function<void()> SystemPlayer::stateWriting() {
  // mayWriteState_ is set through the pointer that restoreState passes to PlayerStateFile::read;
  // while it is false, no save writes anything.
  if (!writer_ || !mayWriteState_) return {};
  PlayerSavedState state;
  state.entries.reserve(queue_.size());
  for (const auto& entry : queue_.entries()) {
    const ItemData& data = entry.item->data();
    if (data.persistentID != 0) {
      state.entries.push_back({.persistentID = data.persistentID});
    } else {
      const std::string& location = data.playbackStoreID.empty()
                                        ? (data.path.empty() ? data.assetURL : data.path)
                                        : data.playbackStoreID;
      state.entries.push_back({.location = location});
    }
  }
  state.order = queue_.order();
  state.current = current_;
  state.position = currentPlaybackTime();
  state.heard = listening_.heardAt(state.position);
  state.shuffleMode = static_cast<int>(shuffle_);
  state.repeatMode = static_cast<int>(repeat_);
  // The closure holds the path, the state and the shared flag but not the player, so it can still
  // run on writer_ after the player is gone.
  return [path = options_.stateFile, state = std::move(state), logged = saveFailureLogged_] {
    std::string error;
    if (PlayerStateFile::write(path, state, &error)) {
      *logged = false;
    } else if (!*logged) {
      *logged = true;
      Log::error("player", "cannot save the queue to " + path.string() + ": " + error);
    }
  };
}

void SystemPlayer::restoreState() {
  if (options_.stateFile.empty()) return;
  writer_ = std::make_unique<foundation::SerialQueue>("player state");
  auto saved = PlayerStateFile::read(options_.stateFile, &mayWriteState_);
  if (!saved) return;
  // The modes are restored even when no library is available to find the songs in.
  shuffle_ = static_cast<ShuffleMode>(saved->shuffleMode);
  repeat_ = static_cast<RepeatMode>(saved->repeatMode);
  if (!options_.library) {
    Log::warning("player", "no library to find the saved queue's songs in");
    return;
  }
  const auto snapshot = options_.library->snapshot();
  std::vector<ItemPtr> items;
  // This maps each saved entry to its index among the found items. For saved entries A, B, C with
  // B gone, it becomes {0, npos, 1}.
  std::vector<std::size_t> newPosition(saved->entries.size(), PlayerQueue::npos);
  for (std::size_t i = 0; i < saved->entries.size(); ++i) {
    const auto& entry = saved->entries[i];
    ItemPtr item = entry.persistentID != 0 ? snapshot->itemWithPersistentID(entry.persistentID)
                                           : options_.library->outsideItem(entry.location);
    if (!item) continue;
    newPosition[i] = items.size();
    items.push_back(std::move(item));
  }
  if (const std::size_t missing = saved->entries.size() - items.size(); missing > 0) {
    Log::info("player", std::to_string(missing) + " songs of the saved queue are gone");
  }
  std::vector<std::size_t> order;
  std::size_t current = kNotFound;
  bool currentKept = false;
  // Walks the saved play order, keeping only found songs. For example, with order [1,0,2] and
  // saved current 0 (B, gone), index 0 is skipped and index 1 (A) becomes current. The new order
  // is then [0,1] with current 0, and currentKept is false.
  for (std::size_t index = 0; index < saved->order.size(); ++index) {
    const std::size_t position = newPosition[saved->order[index]];
    // A vanished now-playing song gives way to the next one that is still there.
    if (current == kNotFound && saved->current != PlayerSavedState::npos &&
        index >= saved->current && position != PlayerQueue::npos) {
      current = order.size();
      currentKept = index == saved->current;
    }
    if (position != PlayerQueue::npos) order.push_back(position);
  }
  queue_.assign(std::move(items));
  queue_.setOrder(std::move(order));
  current_ = current;
  if (current_ == kNotFound) return;
  // The saved position and heard time apply only when the same song survived; a replacement starts
  // from 0.
  pendingPosition_ = currentKept ? saved->position : 0;
  const double duration = queue_.at(current_).item->data().tags.duration;
  if (duration > 0 && pendingPosition_ > duration) pendingPosition_ = duration;
  listening_.begin(currentKept ? saved->heard : 0);
  // Paused, so that play() resumes from the restored item and position.
  setState(PlaybackState::paused);
}

}  // namespace platform::media
