#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

struct mpv_handle;

namespace platform::audio {

// One of mpv's events, copied out of mpv's memory so that it can travel to the main thread.
struct MpvEvent {
  enum class Kind { fileLoaded, fileEnded, seekDone };
  enum class End { eof, stop, error, other };

  Kind kind = Kind::fileLoaded;
  std::int64_t playlistEntry = 0;  // mpv's playlist entry id
  End end = End::other;
  int error = 0;           // mpv's error code when end == error
  std::string detail;      // the first error mpv logged while opening or playing the file
  double endPosition = 0;  // last playing position seen before the end; NaN when none was seen
};

// Waits for mpv's events on a thread of its own and hands each one, copied, to `deliver`
// (called on that thread; it must not touch state of the main thread). Keeps only what it
// needs to fill in the events. Stops when destroyed, before the handle may be destroyed.
class MpvEventPump {
 public:
  using Deliver = std::function<void(MpvEvent)>;

  // `handle` must be initialised and outlive this pump. Asks mpv for the playing position and
  // for error log lines.
  MpvEventPump(mpv_handle* handle, Deliver deliver);
  ~MpvEventPump();
  MpvEventPump(const MpvEventPump&) = delete;
  MpvEventPump& operator=(const MpvEventPump&) = delete;

 private:
  void run();

  mpv_handle* const handle_;
  const Deliver deliver_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace platform::audio
