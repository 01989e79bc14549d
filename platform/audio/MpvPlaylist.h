#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MpvEventPump.h"
#include "platform/audio/OutputEvents.h"

struct mpv_handle;

namespace platform::audio {

// What the main thread knows of mpv's playlist: which entries are ours, which one is current
// and which queued, and what mpv's events about them mean for the listener. Queued event
// deliveries hold it, so an event that arrives after the output went finds it closed instead
// of freed. Main thread only.
class MpvPlaylist {
 public:
  explicit MpvPlaylist(mpv_handle* handle) : handle_(handle) {}

  // The handle is going: every later event and queued delivery is dropped.
  void close() noexcept;
  OutputEvents& events() noexcept { return *events_; }

  // Makes `location` current ("replace") or queued after the current one, as mpv's loadfile
  // command. A refusal is reported to the listener as a failure.
  void load(EntryId entry, const std::string& location, double knownDuration);
  void queue(EntryId entry, const std::string& location, double knownDuration);
  // After mpv was told to stop: nothing is current or queued any more.
  void forget();

  bool hasCurrent() const noexcept { return current_.has_value(); }
  // The known duration of the current item; 0 without one.
  double currentKnownDuration() const;
  void setPendingSeek(double seconds) { pendingSeek_ = seconds; }
  // A seek target that mpv has not reached yet.
  std::optional<double> pendingSeek() const noexcept { return pendingSeek_; }

  void receive(const MpvEvent& event);

 private:
  struct Entry {
    EntryId entry = 0;
    std::string location;
    double knownDuration = 0;
    bool started = false;
  };

  std::optional<std::int64_t> loadFile(EntryId entry, const std::string& location,
                                       double knownDuration, const char* mode);
  void dropQueued();
  void ended(const Entry& entry, const MpvEvent& event);
  void deviceUnavailable(const std::string& reason);

  mpv_handle* handle_;  // null once closed
  const std::shared_ptr<OutputEvents> events_ = std::make_shared<OutputEvents>();
  std::map<std::int64_t, Entry> entries_;  // by mpv's playlist entry id, until they end
  std::optional<std::int64_t> current_;    // loaded or playing
  std::optional<std::int64_t> queued_;
  std::optional<double> pendingSeek_;
};

}  // namespace platform::audio
