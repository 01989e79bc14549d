#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio/AudioOutput.h"

namespace platform::audio {

// Hands an output's events to its listener on the main thread, each in a later turn, in the
// order they were sent. Queued deliveries hold this object, not the output, so an output that
// is destroyed first only has to close() it to silence them. Main thread only.
class OutputEvents : public std::enable_shared_from_this<OutputEvents> {
 public:
  void setListener(std::weak_ptr<AudioOutputListener> listener) { listener_ = std::move(listener); }
  // Drops every delivery still queued and every later one.
  void close() noexcept { closed_ = true; }

  void started(EntryId entry);
  void ended(EntryId entry, EndReason reason);
  void failed(EntryId entry, std::string reason);
  void deviceUnavailable(std::string reason);

 private:
  void deliver(std::function<void(AudioOutputListener&)> call);

  std::weak_ptr<AudioOutputListener> listener_;
  bool closed_ = false;
};

}  // namespace platform::audio
