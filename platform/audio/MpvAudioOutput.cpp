#include "platform/audio/MpvAudioOutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <mpv/client.h>

#include "platform/audio/MpvEventPump.h"
#include "platform/audio/OutputEvents.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

namespace platform::audio {

namespace {

constexpr std::string_view kCategory = "audio";
constexpr double kSlowestRate = 0.01;  // mpv's own limits for "speed"
constexpr double kFastestRate = 100.0;

void logFailure(std::string_view what, int status) {
  foundation::Log::warning(kCategory, std::string(what) + ": " + mpv_error_string(status));
}

std::string reasonFor(const MpvEvent& event) {
  std::string reason = mpv_error_string(event.error);
  if (!event.detail.empty()) reason += ": " + event.detail;
  return reason;
}

// Audio only, and nothing of the user's own mpv setup: their configuration could turn on
// video, scripts or key bindings that a library-wide player must not have.
constexpr std::pair<const char*, const char*> kSettings[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"terminal", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"vid", "no"},
    {"vo", "null"},
    {"audio-display", "no"},
    {"idle", "yes"},
    {"keep-open", "no"},
    {"gapless-audio", "weak"},
    {"ytdl", "no"},
    {"pause", "yes"},
    {"audio-client-name", "Orvane"},
};

}  // namespace

// What the main thread knows of mpv's playlist. Queued deliveries hold it, so an event that
// arrives after the output went finds it closed instead of freed.
struct MpvAudioOutput::Core {
  struct Entry {
    EntryId entry = 0;
    std::string location;
    double knownDuration = 0;
    bool started = false;
  };

  mpv_handle* handle = nullptr;  // null once the output is going
  const std::shared_ptr<OutputEvents> events = std::make_shared<OutputEvents>();
  std::map<std::int64_t, Entry> entries;  // by mpv's playlist entry id, until they end
  std::optional<std::int64_t> current;    // loaded or playing
  std::optional<std::int64_t> queued;
  std::optional<double> pendingSeek;
  bool paused = true;
  double rate = 1.0;
  double volume = 1.0;

  // Adds `location` to mpv's playlist; its playlist entry id, or the failure's text.
  std::optional<std::int64_t> loadFile(const std::string& location, const char* mode,
                                       std::string& failure) {
    const char* args[] = {"loadfile", location.c_str(), mode, nullptr};
    mpv_node result{};
    const int status = mpv_command_ret(handle, args, &result);
    std::optional<std::int64_t> id;
    if (status >= 0 && result.format == MPV_FORMAT_NODE_MAP) {
      for (int i = 0; i < result.u.list->num; ++i) {
        const mpv_node& value = result.u.list->values[i];
        if (std::string_view(result.u.list->keys[i]) == "playlist_entry_id" &&
            value.format == MPV_FORMAT_INT64) {
          id = value.u.int64;
        }
      }
    }
    if (status >= 0) mpv_free_node_contents(&result);
    if (status < 0) {
      failure = mpv_error_string(status);
      logFailure("cannot load " + location, status);
    } else if (!id) {
      failure = "no playlist entry";
      foundation::Log::warning(kCategory, "mpv gave no playlist entry for " + location);
    }
    return id;
  }

  // Forgets the queued item unless mpv has already started it (its end will still come).
  void dropQueued() {
    if (!queued) return;
    if (const auto found = entries.find(*queued);
        found != entries.end() && !found->second.started) {
      entries.erase(found);
    }
    queued.reset();
  }

  void receive(const MpvEvent& event) {
    if (handle == nullptr) return;
    const auto found = entries.find(event.playlistEntry);
    switch (event.kind) {
      case MpvEvent::Kind::seekDone:
        pendingSeek.reset();
        return;
      case MpvEvent::Kind::fileLoaded:
        if (found == entries.end()) return;  // replaced before it opened
        found->second.started = true;
        current = event.playlistEntry;
        if (queued == event.playlistEntry) queued.reset();
        pendingSeek.reset();
        events->started(found->second.entry);
        return;
      case MpvEvent::Kind::fileEnded:
        if (found == entries.end()) return;
        ended(std::move(found->second), event);
        entries.erase(event.playlistEntry);
        if (current == event.playlistEntry) {
          current.reset();
          pendingSeek.reset();
        }
        if (queued == event.playlistEntry) queued.reset();
        return;
    }
  }

  void ended(const Entry& entry, const MpvEvent& event) {
    switch (event.end) {
      case MpvEvent::End::eof: {
        const bool early = isEarlyEnd(event.endPosition, entry.knownDuration);
        events->ended(entry.entry, early ? EndReason::endedEarly : EndReason::finished);
        return;
      }
      case MpvEvent::End::error:
        if (event.error == MPV_ERROR_AO_INIT_FAILED) {
          deviceUnavailable(reasonFor(event));
        } else {
          foundation::Log::warning(kCategory,
                                   "cannot play " + entry.location + ": " + reasonFor(event));
          events->failed(entry.entry, reasonFor(event));
        }
        return;
      case MpvEvent::End::stop:
      case MpvEvent::End::other:
        if (entry.started) events->ended(entry.entry, EndReason::stopped);
        return;
    }
  }

  // The queued item would fail the same way, so everything goes; the caller keeps its queue.
  void deviceUnavailable(const std::string& reason) {
    foundation::Log::warning(kCategory, "no sound device: " + reason);
    const char* args[] = {"stop", nullptr};
    if (const int status = mpv_command_async(handle, 0, args); status < 0) {
      logFailure("cannot stop after the sound device failed", status);
    }
    entries.clear();
    current.reset();
    queued.reset();
    pendingSeek.reset();
    events->deviceUnavailable(reason);
  }
};

MpvAudioOutput::MpvAudioOutput(Options options) : core_(std::make_shared<Core>()) {
  handle_ = mpv_create();
  if (handle_ == nullptr) throw std::runtime_error("mpv could not be created");
  const auto fail = [this](const std::string& what, int status) {
    mpv_terminate_destroy(handle_);
    throw std::runtime_error(what + ": " + mpv_error_string(status));
  };
  for (const auto& [name, value] : kSettings) {
    if (const int status = mpv_set_option_string(handle_, name, value); status < 0) {
      fail(std::string("mpv refused ") + name + "=" + value, status);
    }
  }
  if (!options.audioDriver.empty()) {
    const int status = mpv_set_option_string(handle_, "ao", options.audioDriver.c_str());
    if (status < 0) fail("mpv refused the audio driver " + options.audioDriver, status);
  }
  if (const int status = mpv_initialize(handle_); status < 0) fail("mpv did not start", status);
  core_->handle = handle_;

  pump_ = std::make_unique<MpvEventPump>(handle_, [core = core_](MpvEvent event) {
    static std::atomic<bool> warned{false};
    try {
      foundation::MainQueue::async([core, event = std::move(event)] { core->receive(event); });
    } catch (const std::logic_error&) {
      if (!warned.exchange(true)) {
        foundation::Log::warning(kCategory, "mpv event dropped: no main loop is installed");
      }
    }
  });
}

MpvAudioOutput::~MpvAudioOutput() {
  core_->events->close();
  core_->handle = nullptr;
  pump_.reset();  // mpv_terminate_destroy must not race a thread waiting on the handle
  mpv_terminate_destroy(handle_);
}

void MpvAudioOutput::setListener(std::weak_ptr<AudioOutputListener> listener) {
  core_->events->setListener(std::move(listener));
}

void MpvAudioOutput::load(EntryId entry, const std::string& location, double knownDuration) {
  std::string failure;
  const auto id = core_->loadFile(location, "replace", failure);
  core_->dropQueued();
  core_->pendingSeek.reset();
  if (!id) {
    core_->current.reset();
    core_->events->failed(entry, failure);
    return;
  }
  core_->entries[*id] = {.entry = entry, .location = location, .knownDuration = knownDuration};
  core_->current = *id;
}

void MpvAudioOutput::queueNext(EntryId entry, const std::string& location, double knownDuration) {
  if (!core_->current) {
    load(entry, location, knownDuration);
    return;
  }
  core_->dropQueued();
  // Keeps the playlist at the playing file, so it does not grow over a long session.
  const char* clear[] = {"playlist-clear", nullptr};
  if (const int status = mpv_command(handle_, clear); status < 0) {
    logFailure("cannot clear the playlist", status);
  }
  std::string failure;
  const auto id = core_->loadFile(location, "append-play", failure);
  if (!id) {
    core_->events->failed(entry, failure);
    return;
  }
  core_->entries[*id] = {.entry = entry, .location = location, .knownDuration = knownDuration};
  core_->queued = *id;
}

void MpvAudioOutput::stop() {
  const char* args[] = {"stop", nullptr};
  if (const int status = mpv_command_async(handle_, 0, args); status < 0) {
    logFailure("cannot stop", status);
  }
  core_->dropQueued();
  core_->current.reset();
  core_->pendingSeek.reset();
}

void MpvAudioOutput::play() {
  int flag = 0;
  if (const int status = mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &flag); status < 0) {
    logFailure("cannot play", status);
    return;
  }
  core_->paused = false;
}

void MpvAudioOutput::pause() {
  int flag = 1;
  if (const int status = mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &flag); status < 0) {
    logFailure("cannot pause", status);
    return;
  }
  core_->paused = true;
}

bool MpvAudioOutput::isPaused() const {
  return core_->paused;
}

void MpvAudioOutput::seek(double seconds) {
  if (!core_->current || std::isnan(seconds)) return;
  const double target = std::max(seconds, 0.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", target);
  const char* args[] = {"seek", text, "absolute+exact", nullptr};
  if (const int status = mpv_command_async(handle_, 0, args); status < 0) {
    logFailure("cannot seek", status);
    return;
  }
  core_->pendingSeek = target;
}

bool MpvAudioOutput::setRate(double rate) {
  if (!(rate >= kSlowestRate && rate <= kFastestRate)) return false;
  if (const int status = mpv_set_property(handle_, "speed", MPV_FORMAT_DOUBLE, &rate); status < 0) {
    logFailure("cannot change the rate", status);
    return false;
  }
  core_->rate = rate;
  return true;
}

double MpvAudioOutput::rate() const {
  return core_->rate;
}

void MpvAudioOutput::setVolume(double volume) {
  if (std::isnan(volume)) return;
  const double clamped = std::clamp(volume, 0.0, 1.0);
  double percent = clamped * 100.0;
  if (const int status = mpv_set_property(handle_, "volume", MPV_FORMAT_DOUBLE, &percent);
      status < 0) {
    logFailure("cannot change the volume", status);
    return;
  }
  core_->volume = clamped;
}

double MpvAudioOutput::volume() const {
  return core_->volume;
}

double MpvAudioOutput::position() const {
  if (core_->pendingSeek) return *core_->pendingSeek;
  if (!core_->current) return 0.0;
  double seconds = 0.0;
  // Fails while a file is still opening; 0 is right then.
  if (mpv_get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) return 0.0;
  return std::max(seconds, 0.0);
}

double MpvAudioOutput::duration() const {
  if (!core_->current) return 0.0;
  double seconds = 0.0;
  if (mpv_get_property(handle_, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0 && seconds > 0) {
    return seconds;
  }
  const auto found = core_->entries.find(*core_->current);
  return found == core_->entries.end() ? 0.0 : found->second.knownDuration;
}

}  // namespace platform::audio
