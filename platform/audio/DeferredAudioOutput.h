#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform::audio {

// An output made when it is first needed: until something is loaded or played, a player needs
// nothing of it but its listener and volume, and making mpv's takes a fifth of a second that
// a program's first screen can use. Everything else is passed through once it is made.
//
// When making it fails, the listener hears outputDeviceUnavailable with the reason and the
// call that needed it does nothing; the next such call tries again.
class DeferredAudioOutput final : public AudioOutput {
 public:
  using Factory = std::function<std::shared_ptr<AudioOutput>()>;

  // `supportsNegativeRate` is what the made output will answer.
  DeferredAudioOutput(Factory make, bool supportsNegativeRate);

  // Makes the output now, when the caller has time for it. Does nothing once it is made.
  void prepare();
  bool isMade() const noexcept { return made_ != nullptr; }

  void setListener(std::weak_ptr<AudioOutputListener> listener) override;
  void load(EntryId entry, const std::string& location, double knownDuration = 0) override;
  void queueNext(EntryId entry, const std::string& location, double knownDuration = 0) override;
  void stop() override;
  void play() override;
  void pause() override;
  bool isPaused() const override;
  void seek(double seconds) override;
  bool setRate(double rate) override;
  double rate() const override;
  bool supportsNegativeRate() const noexcept override { return supportsNegativeRate_; }
  void setVolume(double volume) override;
  double volume() const override;
  double position() const override;
  double duration() const override;

 private:
  // The made output, made now if need be; null when that failed.
  AudioOutput* output();

  Factory make_;
  bool supportsNegativeRate_;
  std::shared_ptr<AudioOutput> made_;
  std::weak_ptr<AudioOutputListener> listener_;
  double volume_ = 1.0;
};

}  // namespace platform::audio
