#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/OutputEvents.h"
#include "platform/foundation/Timer.h"

namespace platform::audio {

// An output for tests whose clock is the main run loop's (a VirtualRunLoop's now()): an item
// ends once its length has passed at the current rate while playing. Failures and a missing
// device can be injected, and every call is recorded. Main thread only, like every output.
class VirtualAudioOutput final : public AudioOutput {
 public:
  struct Options {
    // Length of an item with neither an actual duration set nor a known duration, in seconds.
    double defaultDuration = 180.0;
    // When true, negative rates play backwards and stop at 0.
    bool negativeRates = false;
  };

  VirtualAudioOutput() : VirtualAudioOutput(Options{}) {}
  explicit VirtualAudioOutput(Options options);
  ~VirtualAudioOutput() override;
  VirtualAudioOutput(const VirtualAudioOutput&) = delete;
  VirtualAudioOutput& operator=(const VirtualAudioOutput&) = delete;

  void setListener(std::weak_ptr<AudioOutputListener> listener) override;
  void load(EntryId entry, const std::string& location, double knownDuration = 0) override;
  void queueNext(EntryId entry, const std::string& location, double knownDuration = 0) override;
  void stop() override;
  void play() override;
  void pause() override;
  bool isPaused() const override { return paused_; }
  void seek(double seconds) override;
  bool setRate(double rate) override;
  double rate() const override { return rate_; }
  bool supportsNegativeRate() const noexcept override { return options_.negativeRates; }
  void setVolume(double volume) override;
  double volume() const override { return volume_; }
  double position() const override;
  double duration() const override;

  // How long `entry` really plays, in seconds, when it is loaded later; a value below its known
  // duration makes it end early.
  void setActualDuration(EntryId entry, double seconds);
  // Makes `entry` fail with `reason` when it becomes current.
  void failOnLoad(EntryId entry, std::string reason);
  // While unavailable, an item that becomes current reports the device unavailable with
  // `reason` and is dropped; making it unavailable with an item current does so at once.
  void setDeviceAvailable(bool available, std::string reason = "no sound device");

  std::optional<EntryId> currentEntry() const;
  std::optional<EntryId> queuedEntry() const;
  // Every call made, in order, as "load 3 /a.mp3", "queueNext 4 /b.mp3", "stop", "play",
  // "pause", "seek 12.5", "rate 2", "volume 0.5" (refused rates are recorded too).
  const std::vector<std::string>& calls() const noexcept { return calls_; }
  void clearCalls() noexcept { calls_.clear(); }

 private:
  struct Item {
    EntryId entry = 0;
    std::string location;
    double knownDuration = 0;
    double actualDuration = 0;
  };

  Item makeItem(EntryId entry, const std::string& location, double knownDuration) const;
  void become(Item item);
  void reachEnd();
  void dropForMissingDevice();
  void rebase();
  void scheduleEnd();
  double now() const;

  const Options options_;
  const std::shared_ptr<OutputEvents> events_ = std::make_shared<OutputEvents>();
  std::optional<Item> current_;
  std::optional<Item> queued_;
  bool paused_ = true;
  double rate_ = 1.0;
  double volume_ = 1.0;
  // Position at anchorTime_ on the loop clock; it moves from there while playing.
  double anchorPosition_ = 0.0;
  double anchorTime_ = 0.0;
  std::shared_ptr<foundation::Timer> endTimer_;
  std::map<EntryId, double> actualDurations_;
  std::map<EntryId, std::string> failures_;
  bool deviceAvailable_ = true;
  std::string deviceReason_;
  std::vector<std::string> calls_;
};

}  // namespace platform::audio
