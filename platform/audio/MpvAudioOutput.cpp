/*
 * Drives one libmpv handle for audio. The constructor sets fixed options, starts mpv and hands the
 * handle to a playlist and to a pump whose thread reads mpv events and posts each to the main
 * queue for the playlist. Commands go straight to mpv from the main thread, and paused_, rate_ and
 * volume_ cache what mpv last accepted. Destruction closes the playlist, joins the pump, then
 * destroys the handle.
 */
#include "platform/audio/MpvAudioOutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/audio/MpvEventPump.h"
#include "platform/audio/MpvLibrary.h"
#include "platform/audio/MpvPlaylist.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

namespace platform::audio {

namespace {

constexpr std::string_view kCategory = "audio";
constexpr double kSlowestRate = 0.01;  // mpv's own limits for "speed"
constexpr double kFastestRate = 100.0;

void logFailure(std::string_view what, int status) {
  foundation::Log::warning(kCategory, std::string(what) + ": " + libmpv().error_string(status));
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

MpvAudioOutput::MpvAudioOutput(Options options) {
  handle_ = libmpv().create();
  if (handle_ == nullptr) throw std::runtime_error("mpv could not be created");
  // Each failure after create must destroy the handle before throwing, because no destructor runs
  // for a constructor that throws.
  const auto fail = [this](const std::string& what, int status) {
    libmpv().terminate_destroy(handle_);
    throw std::runtime_error(what + ": " + libmpv().error_string(status));
  };
  for (const auto& [name, value] : kSettings) {
    if (const int status = libmpv().set_option_string(handle_, name, value); status < 0) {
      fail(std::string("mpv refused ") + name + "=" + value, status);
    }
  }
  if (!options.audioDriver.empty()) {
    const int status = libmpv().set_option_string(handle_, "ao", options.audioDriver.c_str());
    if (status < 0) fail("mpv refused the audio driver " + options.audioDriver, status);
  }
  if (const int status = libmpv().initialize(handle_); status < 0)
    fail("mpv did not start", status);
  // A failure while making the playlist or starting the pump's thread also destroys the handle
  // before rethrowing.
  try {
    playlist_ = std::make_shared<MpvPlaylist>(handle_);

    pump_ = std::make_unique<MpvEventPump>(handle_, [playlist = playlist_](MpvEvent event) {
      // A static local in this lambda is shared by every output, so the missing-main-loop warning
      // is logged at most once per process.
      static std::atomic<bool> warned{false};
      try {
        foundation::MainQueue::async(
            [playlist, event = std::move(event)] { playlist->receive(event); });
      } catch (const std::logic_error&) {
        if (!warned.exchange(true)) {
          foundation::Log::warning(kCategory, "mpv event dropped: no main loop is installed");
        }
      }
    });
  } catch (...) {
    libmpv().terminate_destroy(handle_);
    throw;
  }
}

MpvAudioOutput::~MpvAudioOutput() {
  // The pump's callback and queued main-queue tasks hold their own shared_ptr to the playlist, so
  // it can outlive this output; it is closed here first.
  playlist_->close();
  pump_.reset();  // mpv_terminate_destroy must not race a thread waiting on the handle
  libmpv().terminate_destroy(handle_);
}

void MpvAudioOutput::setListener(std::weak_ptr<AudioOutputListener> listener) {
  playlist_->events().setListener(std::move(listener));
}

void MpvAudioOutput::load(EntryId entry, const std::string& location, double knownDuration) {
  playlist_->load(entry, location, knownDuration);
}

void MpvAudioOutput::queueNext(EntryId entry, const std::string& location, double knownDuration) {
  // With nothing current there is nothing for a queued item to follow, so it is loaded instead.
  if (playlist_->hasCurrent()) {
    playlist_->queue(entry, location, knownDuration);
  } else {
    playlist_->load(entry, location, knownDuration);
  }
}

void MpvAudioOutput::stop() {
  const char* args[] = {"stop", nullptr};
  if (const int status = libmpv().command_async(handle_, 0, args); status < 0) {
    logFailure("cannot stop", status);
  }
  // The playlist forgets its items even when mpv refused the stop.
  playlist_->forget();
}

void MpvAudioOutput::play() {
  int flag = 0;
  if (const int status = libmpv().set_property(handle_, "pause", MPV_FORMAT_FLAG, &flag);
      status < 0) {
    logFailure("cannot play", status);
    return;
  }
  // The cached state changes only after mpv accepted the property, so isPaused() never reports a
  // pause mpv refused.
  paused_ = false;
}

void MpvAudioOutput::pause() {
  int flag = 1;
  if (const int status = libmpv().set_property(handle_, "pause", MPV_FORMAT_FLAG, &flag);
      status < 0) {
    logFailure("cannot pause", status);
    return;
  }
  paused_ = true;
}

void MpvAudioOutput::seek(double seconds) {
  if (!playlist_->hasCurrent() || std::isnan(seconds)) return;
  // Negative targets become 0; no upper bound is applied here.
  const double target = std::max(seconds, 0.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", target);
  const char* args[] = {"seek", text, "absolute+exact", nullptr};
  if (const int status = libmpv().command_async(handle_, 0, args); status < 0) {
    logFailure("cannot seek", status);
    return;
  }
  // Recorded only once mpv accepted the command; position() reports it while it is pending.
  playlist_->setPendingSeek(target);
}

bool MpvAudioOutput::setRate(double rate) {
  // Written so that NaN fails both comparisons and is refused, as are 0, negatives and anything
  // above 100; 0.5 passes.
  if (!(rate >= kSlowestRate && rate <= kFastestRate)) return false;
  if (const int status = libmpv().set_property(handle_, "speed", MPV_FORMAT_DOUBLE, &rate);
      status < 0) {
    logFailure("cannot change the rate", status);
    return false;
  }
  rate_ = rate;
  return true;
}

void MpvAudioOutput::setVolume(double volume) {
  if (std::isnan(volume)) return;
  const double clamped = std::clamp(volume, 0.0, 1.0);
  // mpv's volume property is in percent: 0.35 is sent as 35.
  double percent = clamped * 100.0;
  if (const int status = libmpv().set_property(handle_, "volume", MPV_FORMAT_DOUBLE, &percent);
      status < 0) {
    logFailure("cannot change the volume", status);
    return;
  }
  volume_ = clamped;
}

double MpvAudioOutput::position() const {
  // A pending seek target wins over time-pos, which may still show the position before the seek.
  if (const auto target = playlist_->pendingSeek()) return *target;
  if (!playlist_->hasCurrent()) return 0.0;
  double seconds = 0.0;
  // Fails while a file is still opening; 0 is right then.
  if (libmpv().get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) return 0.0;
  return std::max(seconds, 0.0);
}

double MpvAudioOutput::duration() const {
  if (!playlist_->hasCurrent()) return 0.0;
  double seconds = 0.0;
  // A failed read or a duration of 0 or less falls back to the duration given at load.
  if (libmpv().get_property(handle_, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0 && seconds > 0) {
    return seconds;
  }
  return playlist_->currentKnownDuration();
}

}  // namespace platform::audio
