#pragma once

#include <memory>
#include <string>

#include <mpv/client.h>

namespace platform::audio {

// libmpv's functions, from a library opened when the first player is made instead of when
// the program starts: with the codecs it pulls in, libmpv is some two hundred shared
// libraries, which the loader would otherwise take a tenth of a second to bind before main().
// Calls go through the members, named as mpv's functions without their prefix.
class MpvLibrary {
 public:
  // The process's libmpv, opened on first use and kept to the end (mpv's threads may outlive
  // any owner). Throws std::runtime_error, again at each call, when it cannot be opened.
  static const MpvLibrary& shared();
  // Opens `file` (a library name or path) on its own. Throws std::runtime_error naming the
  // file, or the first function it lacks.
  static std::unique_ptr<const MpvLibrary> open(const std::string& file);

  ~MpvLibrary();
  MpvLibrary(const MpvLibrary&) = delete;
  MpvLibrary& operator=(const MpvLibrary&) = delete;

  decltype(&::mpv_create) create = nullptr;
  decltype(&::mpv_initialize) initialize = nullptr;
  decltype(&::mpv_terminate_destroy) terminate_destroy = nullptr;
  decltype(&::mpv_set_option_string) set_option_string = nullptr;
  decltype(&::mpv_set_property) set_property = nullptr;
  decltype(&::mpv_get_property) get_property = nullptr;
  decltype(&::mpv_observe_property) observe_property = nullptr;
  decltype(&::mpv_command) command = nullptr;
  decltype(&::mpv_command_async) command_async = nullptr;
  decltype(&::mpv_command_ret) command_ret = nullptr;
  decltype(&::mpv_free_node_contents) free_node_contents = nullptr;
  decltype(&::mpv_request_log_messages) request_log_messages = nullptr;
  decltype(&::mpv_wait_event) wait_event = nullptr;
  decltype(&::mpv_wakeup) wakeup = nullptr;
  decltype(&::mpv_error_string) error_string = nullptr;

 private:
  explicit MpvLibrary(void* handle) : handle_(handle) {}

  void* handle_ = nullptr;
};

// Shorthand for the shared library's functions: libmpv().create().
inline const MpvLibrary& libmpv() {
  return MpvLibrary::shared();
}

}  // namespace platform::audio
