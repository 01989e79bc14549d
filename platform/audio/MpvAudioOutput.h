#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

struct mpv_handle;

namespace platform::audio {

class MpvEventPump;
class MpvPlaylist;

// Plays through libmpv, audio only: no video, no terminal, none of the user's mpv
// configuration or scripts, gapless from the current item to the queued one. mpv's events are
// read on a thread of ours and reach the main thread only through the main queue.
// Main thread only, like every output; destroying it while playing is safe.
class MpvAudioOutput final : public AudioOutput {
 public:
  struct Options {
    // mpv's audio driver; empty for mpv's own choice. "null" plays in real time without a
    // sound device (tests, CI, headless machines).
    std::string audioDriver;
  };

  // Throws std::runtime_error when mpv cannot be created or refuses its settings.
  MpvAudioOutput() : MpvAudioOutput(Options{}) {}
  explicit MpvAudioOutput(Options options);
  ~MpvAudioOutput() override;
  MpvAudioOutput(const MpvAudioOutput&) = delete;
  MpvAudioOutput& operator=(const MpvAudioOutput&) = delete;

  void setListener(std::weak_ptr<AudioOutputListener> listener) override;
  void load(EntryId entry, const std::string& location, double knownDuration = 0) override;
  void queueNext(EntryId entry, const std::string& location, double knownDuration = 0) override;
  void stop() override;
  void play() override;
  void pause() override;
  bool isPaused() const override { return paused_; }
  // Asynchronous in mpv; position() reports the target until mpv has moved there.
  void seek(double seconds) override;
  // mpv plays from 0.01 to 100 times as fast, never backwards.
  bool setRate(double rate) override;
  double rate() const override { return rate_; }
  bool supportsNegativeRate() const noexcept override { return false; }
  void setVolume(double volume) override;
  double volume() const override { return volume_; }
  double position() const override;
  double duration() const override;

 private:
  mpv_handle* handle_ = nullptr;
  std::shared_ptr<MpvPlaylist> playlist_;
  bool paused_ = true;
  double rate_ = 1.0;
  double volume_ = 1.0;
  std::unique_ptr<MpvEventPump> pump_;
};

}  // namespace platform::audio
