/*
 * Implements the route name, the process-wide session and the output volume. The volume is clamped
 * and announced through a shared observer registry only when it changes.
 */
#include "platform/audio/AudioSession.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::audio {

std::string_view routeName(AudioRoute route) noexcept {
  return route == AudioRoute::bluetooth ? "bluetooth" : "speakers";
}

const std::shared_ptr<AudioSession>& AudioSession::shared() {
  static const std::shared_ptr<AudioSession> session = std::make_shared<AudioSession>();
  return session;
}

void AudioSession::setOutputVolume(double volume) {
  if (std::isnan(volume)) return;
  const double clamped = std::clamp(volume, 0.0, 1.0);
  // Setting 1.2 while at 1 clamps to 1 and returns here, so observers hear nothing.
  if (clamped == volume_) return;
  volume_ = clamped;
  observers_->notify("outputVolume", volume_);
}

foundation::ScopedObserver AudioSession::observeOutputVolume(VolumeObserver observer) {
  return observers_->scoped(observers_->add("outputVolume", std::move(observer)));
}

}  // namespace platform::audio
