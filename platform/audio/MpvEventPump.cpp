#include "platform/audio/MpvEventPump.h"

#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/audio/MpvLibrary.h"
#include "platform/foundation/Log.h"

namespace platform::audio {

namespace {

constexpr std::string_view kCategory = "audio";
// Reply ids of the observed properties.
constexpr std::uint64_t kTimePosition = 1;
constexpr std::uint64_t kSpeed = 2;

MpvEvent::End endOf(mpv_end_file_reason reason) noexcept {
  switch (reason) {
    case MPV_END_FILE_REASON_EOF:
      return MpvEvent::End::eof;
    case MPV_END_FILE_REASON_STOP:
    case MPV_END_FILE_REASON_QUIT:
      return MpvEvent::End::stop;
    case MPV_END_FILE_REASON_ERROR:
      return MpvEvent::End::error;
    default:
      return MpvEvent::End::other;
  }
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

MpvEventPump::MpvEventPump(mpv_handle* handle, Deliver deliver)
    : handle_(handle), deliver_(std::move(deliver)) {
  if (const int status =
          libmpv().observe_property(handle_, kTimePosition, "time-pos", MPV_FORMAT_DOUBLE);
      status < 0) {
    foundation::Log::warning(kCategory, std::string("cannot follow the playing position: ") +
                                            libmpv().error_string(status));
  }
  if (const int status = libmpv().observe_property(handle_, kSpeed, "speed", MPV_FORMAT_DOUBLE);
      status < 0) {
    foundation::Log::warning(kCategory, std::string("cannot follow the playing speed: ") +
                                            libmpv().error_string(status));
  }
  if (const int status = libmpv().request_log_messages(handle_, "error"); status < 0) {
    foundation::Log::warning(kCategory, std::string("cannot read mpv's error messages: ") +
                                            libmpv().error_string(status));
  }
  thread_ = std::thread([this] { run(); });
}

MpvEventPump::~MpvEventPump() {
  stopping_.store(true);
  libmpv().wakeup(handle_);
  thread_.join();
}

void MpvEventPump::run() {
  // What the file being played so far has shown; this thread's own.
  std::int64_t entry = 0;
  double position = NAN;
  std::chrono::steady_clock::time_point positionTime;
  double speed = 1.0;
  std::string detail;
  while (!stopping_.load()) {
    const mpv_event* event = libmpv().wait_event(handle_, -1);
    switch (event->event_id) {
      case MPV_EVENT_SHUTDOWN:
        return;
      case MPV_EVENT_START_FILE:
        entry = static_cast<const mpv_event_start_file*>(event->data)->playlist_entry_id;
        position = NAN;
        detail.clear();
        break;
      case MPV_EVENT_FILE_LOADED:
        deliver_({.kind = MpvEvent::Kind::fileLoaded, .playlistEntry = entry});
        break;
      case MPV_EVENT_PLAYBACK_RESTART: {
        // Playing again after a seek: the position is read now. On a busy machine a seek into
        // the last moments of a file may end it before mpv reports the new position, and the
        // end would then count from the position before the seek and look early.
        double restartedAt = 0;
        if (libmpv().get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &restartedAt) >= 0) {
          position = restartedAt;
          positionTime = std::chrono::steady_clock::now();
        }
        deliver_({.kind = MpvEvent::Kind::seekDone, .playlistEntry = entry});
        break;
      }
      case MPV_EVENT_COMMAND_REPLY:
        // Only seeks and stops are sent without waiting; a refused seek must not stay pending.
        if (event->error < 0) {
          foundation::Log::warning(kCategory, std::string("mpv refused a command: ") +
                                                  libmpv().error_string(event->error));
          deliver_({.kind = MpvEvent::Kind::seekDone, .playlistEntry = entry});
        }
        break;
      case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* change = static_cast<const mpv_event_property*>(event->data);
        if (change->format != MPV_FORMAT_DOUBLE) break;
        const double value = *static_cast<const double*>(change->data);
        if (event->reply_userdata == kTimePosition) {
          position = value;
          positionTime = std::chrono::steady_clock::now();
        } else if (event->reply_userdata == kSpeed) {
          speed = value;
        }
        break;
      }
      case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event->data);
        std::string line = trimmed(message->text);
        foundation::Log::debug(kCategory, std::string("mpv ") + message->prefix + ": " + line);
        if (detail.empty()) detail = std::move(line);
        break;
      }
      case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event->data);
        // mpv stops reporting the position before the last buffered audio has played (up to
        // half a second); the time since the last report counts as played. A pause meanwhile
        // only errs towards finished.
        const std::chrono::duration<double> since = std::chrono::steady_clock::now() - positionTime;
        const double endPosition = position + since.count() * speed;
        deliver_({.kind = MpvEvent::Kind::fileEnded,
                  .playlistEntry = end->playlist_entry_id,
                  .end = endOf(end->reason),
                  .error = end->error,
                  .detail = std::exchange(detail, {}),
                  .endPosition = endPosition});
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace platform::audio
