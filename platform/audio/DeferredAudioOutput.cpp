/*
 * Wraps a factory so the real output is built only when a call needs one. load, queueNext, play,
 * setRate and prepare build it through output(), while stop, pause, seek and the getters answer
 * with an unmade output's defaults. The listener and volume are kept here and copied onto the
 * output when it is made, so changes made before then are not lost.
 */
#include "platform/audio/DeferredAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

namespace platform::audio {

DeferredAudioOutput::DeferredAudioOutput(Factory make, bool supportsNegativeRate)
    : make_(std::move(make)), supportsNegativeRate_(supportsNegativeRate) {}

AudioOutput* DeferredAudioOutput::output() {
  if (made_) return made_.get();
  try {
    auto made = make_();
    // A factory that returns null counts as a failure, so it takes the same log and listener path
    // as a thrown exception.
    if (!made) throw std::runtime_error("no audio output was made");
    made->setListener(listener_);
    made->setVolume(volume_);
    // Stored only after the listener and volume were set, so a throw from either leaves made_
    // empty and the next call tries again.
    made_ = std::move(made);
  } catch (const std::exception& failure) {
    foundation::Log::error("audio",
                           std::string("The audio output could not be made: ") + failure.what());
    // Listeners hear of it in a later turn, as of every other event.
    foundation::MainQueue::async([listener = listener_, reason = std::string(failure.what())] {
      if (const auto alive = listener.lock()) alive->outputDeviceUnavailable(reason);
    });
  }
  return made_.get();
}

void DeferredAudioOutput::prepare() {
  output();
}

void DeferredAudioOutput::setListener(std::weak_ptr<AudioOutputListener> listener) {
  listener_ = listener;
  if (made_) made_->setListener(std::move(listener));
}

void DeferredAudioOutput::load(EntryId entry, const std::string& location, double knownDuration) {
  if (auto* out = output()) out->load(entry, location, knownDuration);
}

void DeferredAudioOutput::queueNext(EntryId entry, const std::string& location,
                                    double knownDuration) {
  if (auto* out = output()) out->queueNext(entry, location, knownDuration);
}

// Before it is made there is no item to stop or pause, no position to move, and an output
// starts paused at rate 1.
void DeferredAudioOutput::stop() {
  if (made_) made_->stop();
}

void DeferredAudioOutput::play() {
  if (auto* out = output()) out->play();
}

void DeferredAudioOutput::pause() {
  if (made_) made_->pause();
}

bool DeferredAudioOutput::isPaused() const {
  return made_ ? made_->isPaused() : true;
}

void DeferredAudioOutput::seek(double seconds) {
  if (made_) made_->seek(seconds);
}

bool DeferredAudioOutput::setRate(double rate) {
  auto* out = output();
  // False both when no output could be made and when the made output refuses the rate.
  return out != nullptr && out->setRate(rate);
}

double DeferredAudioOutput::rate() const {
  return made_ ? made_->rate() : 1.0;
}

void DeferredAudioOutput::setVolume(double volume) {
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (made_) made_->setVolume(volume_);
}

double DeferredAudioOutput::volume() const {
  return made_ ? made_->volume() : volume_;
}

double DeferredAudioOutput::position() const {
  return made_ ? made_->position() : 0.0;
}

double DeferredAudioOutput::duration() const {
  return made_ ? made_->duration() : 0.0;
}

}  // namespace platform::audio
