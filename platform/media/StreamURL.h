#pragma once

#include <string_view>

namespace platform::media {

// Whether a location is a stream the library plays from the network (http or https): such
// items are cloud items, not stored on the device.
constexpr bool isStreamURL(std::string_view location) noexcept {
  return location.starts_with("http://") || location.starts_with("https://");
}

}  // namespace platform::media
