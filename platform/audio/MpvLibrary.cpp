#include "platform/audio/MpvLibrary.h"

#include <stdexcept>

#include <dlfcn.h>

namespace platform::audio {

namespace {

// The library name of the client API these headers describe: its major version is the
// library's.
std::string defaultFile() {
  return "libmpv.so." + std::to_string(MPV_CLIENT_API_VERSION >> 16);
}

std::string lastError() {
  const char* message = ::dlerror();
  return message != nullptr ? message : "unknown error";
}

}  // namespace

std::unique_ptr<const MpvLibrary> MpvLibrary::open(const std::string& file) {
  ::dlerror();
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw std::runtime_error("libmpv could not be loaded (" + file + "): " + lastError());
  std::unique_ptr<MpvLibrary> library(new MpvLibrary(handle));
  const auto bind = [handle, &file]<class Function>(Function& function, const char* name) {
    // POSIX guarantees that a function's address survives the trip through void*.
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (function == nullptr)
      throw std::runtime_error("libmpv could not be loaded: " + std::string(name) +
                               " is missing from " + file);
  };
  MpvLibrary& l = *library;
  bind(l.create, "mpv_create");
  bind(l.initialize, "mpv_initialize");
  bind(l.terminate_destroy, "mpv_terminate_destroy");
  bind(l.set_option_string, "mpv_set_option_string");
  bind(l.set_property, "mpv_set_property");
  bind(l.get_property, "mpv_get_property");
  bind(l.observe_property, "mpv_observe_property");
  bind(l.command, "mpv_command");
  bind(l.command_async, "mpv_command_async");
  bind(l.command_ret, "mpv_command_ret");
  bind(l.free_node_contents, "mpv_free_node_contents");
  bind(l.request_log_messages, "mpv_request_log_messages");
  bind(l.wait_event, "mpv_wait_event");
  bind(l.wakeup, "mpv_wakeup");
  bind(l.error_string, "mpv_error_string");
  return library;
}

MpvLibrary::~MpvLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

const MpvLibrary& MpvLibrary::shared() {
  // Never freed: mpv's own threads may still be winding down at exit.
  static const MpvLibrary* const library = open(defaultFile()).release();
  return *library;
}

}  // namespace platform::audio
