#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace platform::foundation {

// One file compiled into the program by the build (cmake/EmbedResources.cmake).
// `bytes` holds `size` bytes followed by a NUL, so text resources can be read in place.
struct EmbeddedResource {
  const char* path;  // relative to the resource folder, e.g. "strings/en.json"
  const unsigned char* bytes;
  std::size_t size;

  std::string_view text() const noexcept { return {reinterpret_cast<const char*>(bytes), size}; }
};

// The resource at `path` in `resources`, or nullptr.
inline const EmbeddedResource* findResource(std::span<const EmbeddedResource> resources,
                                            std::string_view path) noexcept {
  for (const auto& resource : resources) {
    if (path == resource.path) return &resource;
  }
  return nullptr;
}

}  // namespace platform::foundation
