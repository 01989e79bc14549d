#include <utility>

#include "platform/foundation/Log.h"
#include "platform/media/SystemPlayer.h"

// How the player follows its output: what it loads and queues there, and what the output's
// events mean for the queue.

namespace platform::media {

using foundation::Log;

namespace {

std::string locationOf(const Item& item) {
  return item.data().path.empty() ? item.data().assetURL : item.data().path;
}

}  // namespace

class SystemPlayer::Listener final : public audio::AudioOutputListener {
 public:
  explicit Listener(std::weak_ptr<SystemPlayer> player) : player_(std::move(player)) {}

  void outputStarted(audio::EntryId entry) override {
    if (auto player = player_.lock()) player->outputStarted(entry);
  }
  void outputEnded(audio::EntryId entry, audio::EndReason reason) override {
    if (auto player = player_.lock()) player->outputEnded(entry, reason);
  }
  void outputFailed(audio::EntryId entry, const std::string& reason) override {
    if (auto player = player_.lock()) player->outputFailed(entry, reason);
  }
  void outputDeviceUnavailable(const std::string& reason) override {
    if (auto player = player_.lock()) player->outputDeviceUnavailable(reason);
  }

 private:
  std::weak_ptr<SystemPlayer> player_;
};

void SystemPlayer::attachOutput() {
  listener_ = std::make_shared<Listener>(weak_from_this());
  output_->setListener(listener_);
}

void SystemPlayer::loadCurrent(double position) {
  const auto& entry = queue_.at(current_);
  loaded_ = {.output = nextOutputEntry_++, .entry = entry.id};
  queued_ = {};
  output_->load(loaded_.output, locationOf(*entry.item), entry.item->data().tags.duration);
  if (position > 0) output_->seek(position);
  pendingPosition_ = 0;
  queueFollowing();
}

// Keeps the item that should follow the current one queued on the output, so that it follows
// without a gap.
void SystemPlayer::queueFollowing() {
  if (loaded_.output == 0) return;
  const std::size_t next = following(current_, false);
  if (next == kNotFound) {
    // An output cannot drop its queued item; if it starts, the queue ends there.
    queued_.entry = 0;
    return;
  }
  const auto& entry = queue_.at(next);
  if (queued_.output != 0 && queued_.entry == entry.id) return;
  queued_ = {.output = nextOutputEntry_++, .entry = entry.id};
  output_->queueNext(queued_.output, locationOf(*entry.item), entry.item->data().tags.duration);
}

// The queued item became the output's current one.
bool SystemPlayer::promoteQueued() {
  const Loaded promoted = std::exchange(queued_, {});
  const std::size_t index = queue_.playIndexOf(promoted.entry, following(current_, false));
  if (index == PlayerQueue::npos) {
    // Only an entry still in the queue is ever queued; stop rather than guess.
    Log::error("player", "the output went on to an item that is no longer queued");
    endOfQueue();
    return false;
  }
  current_ = index;
  loaded_ = promoted;
  pendingPosition_ = 0;
  listening_.begin();
  if (listeningNow()) listening_.resume(0);
  queueFollowing();
  scheduleSave();
  return true;
}

void SystemPlayer::endOfQueue() {
  stopSeeking();
  if (engaged()) output_->stop();
  output_->pause();
  if (output_->rate() != 1.0) output_->setRate(1.0);
  loaded_ = {};
  queued_ = {};
  current_ = kNotFound;
  pendingPosition_ = 0;
  rate_ = 1.0f;
  listening_.begin();
  setState(PlaybackState::stopped);
  scheduleSave();
}

void SystemPlayer::outputStarted(audio::EntryId entry) {
  if (entry == loaded_.output) {
    failuresInARow_ = 0;
    deviceMissingReported_ = false;
  } else if (entry == queued_.output && queued_.output != 0) {
    failuresInARow_ = 0;
    deviceMissingReported_ = false;
    if (queued_.entry == 0) {
      endOfQueue();
    } else {
      promoteQueued();
    }
  }
  announce();
}

void SystemPlayer::outputEnded(audio::EntryId entry, audio::EndReason reason) {
  // Items the player itself replaced or stopped were counted when it left them.
  if (entry != loaded_.output || entry == 0 || reason == audio::EndReason::stopped) return;
  const ItemPtr item = queue_.at(current_).item;
  if (listeningNow()) {
    count(item, ListeningVerdict::play);
  } else {
    // Reached while seeking: only what was heard counts.
    count(item, PlayerListening::verdict(listening_.heardAt(0), itemDuration()));
  }
  listening_.begin();
  loaded_ = {};
  // With an item queued, the output goes on to it by itself.
  if (queued_.output == 0) endOfQueue();
  announce();
}

void SystemPlayer::outputFailed(audio::EntryId entry, const std::string& reason) {
  const bool queuedFailed = entry == queued_.output && queued_.output != 0 && loaded_.output == 0;
  if ((entry != loaded_.output || entry == 0) && !queuedFailed) return;
  if (queuedFailed) {
    if (queued_.entry == 0) {
      endOfQueue();
      announce();
      return;
    }
    if (!promoteQueued()) {
      announce();
      return;
    }
  }
  const std::uint64_t failed = loaded_.entry;
  Log::warning("player", "cannot play " + locationOf(*queue_.at(current_).item) + " (" + reason +
                             "); skipping it");
  loaded_ = {};
  listening_.begin();
  ++itemsFailed_;
  if (++failuresInARow_ >= kMaxFailuresInARow) {
    Log::error("player", std::to_string(failuresInARow_) +
                             " items in a row could not be played; playback stopped");
    failuresInARow_ = 0;
    const std::size_t last = current_;
    endOfQueue();
    // The queue stays where it failed, for the user to see.
    current_ = last;
    announce();
    return;
  }
  if (queued_.output != 0 && queued_.entry != 0 && queued_.entry != failed) {
    // The output goes on to its queued item by itself.
    promoteQueued();
  } else {
    const std::size_t next = following(current_, true);
    if (next == kNotFound) {
      endOfQueue();
    } else {
      current_ = next;
      listening_.begin();
      loadCurrent(0);
      scheduleSave();
    }
  }
  announce();
}

void SystemPlayer::outputDeviceUnavailable(const std::string& reason) {
  // Opening the current and the queued item both report it; once is enough.
  if (!std::exchange(deviceMissingReported_, true)) {
    Log::error("player", "no sound device (" + reason + "); playback paused");
  }
  stopSeeking();
  listening_.suspend(0);
  loaded_ = {};
  queued_ = {};
  rate_ = 1.0f;
  output_->pause();
  if (current_ != kNotFound) setState(PlaybackState::paused);
  scheduleSave();
  announce();
}

}  // namespace platform::media
