#include <algorithm>
#include <cmath>

#include "platform/media/SystemPlayer.h"

// Held seeking: fast rates forward and backward, emulated by stepping the position where the
// output cannot play at the rate.

namespace platform::media {

namespace {

// How often an emulated seek steps, in seconds of the main loop's clock.
constexpr double kSeekStep = 0.25;

}  // namespace

float SystemPlayer::currentPlaybackRate() const {
  if (state_ == PlaybackState::stopped || state_ == PlaybackState::paused) return 0.0f;
  return rate_;
}

void SystemPlayer::setCurrentPlaybackRate(float rate) {
  if (!std::isfinite(rate) || current_ == kNotFound) return;
  if (rate == 0.0f) {
    pause();
    return;
  }
  if (rate == 1.0f) {
    play();
    return;
  }
  if (listeningNow()) listening_.suspend(currentPlaybackTime());
  stopSeeking();
  if (!engaged()) loadCurrent(pendingPosition_);
  rate_ = rate;
  const bool native = (rate > 0 || output_->supportsNegativeRate()) && output_->setRate(rate);
  if (native) {
    output_->play();
  } else {
    if (output_->rate() != 1.0) output_->setRate(1.0);
    output_->pause();
    startSeekSteps();
  }
  setState(rate > 1.0f   ? PlaybackState::seekingForward
           : rate < 0.0f ? PlaybackState::seekingBackward
                         : PlaybackState::playing);
  announce();
}

void SystemPlayer::startSeekSteps() {
  std::weak_ptr<SystemPlayer> weak = weak_from_this();
  seekTimer_ = foundation::Timer::scheduled(kSeekStep, true, [weak](foundation::Timer&) {
    auto player = weak.lock();
    if (!player || player->loaded_.output == 0) return;
    const double duration = player->itemDuration();
    double position = player->currentPlaybackTime() + player->rate_ * kSeekStep;
    position = std::max(position, 0.0);
    if (duration > 0) position = std::min(position, duration);
    player->output_->seek(position);
  });
}

void SystemPlayer::stopSeeking() {
  if (seekTimer_) seekTimer_->invalidate();
  seekTimer_.reset();
}

}  // namespace platform::media
