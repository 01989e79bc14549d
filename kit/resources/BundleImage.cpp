#include "kit/resources/BundleImage.h"

#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/foundation/Log.h"

namespace hvkit {
namespace {

using platform::foundation::Bundle;
using platform::foundation::Log;
using platform::graphics::Image;

constexpr double kImageScale = 2.0;

struct Cache {
  std::mutex mutex;
  // Keyed by bundle identifier and image name; failures are kept too (as empty images),
  // so a broken resource is reported once.
  std::map<std::pair<std::string, std::string>, Image, std::less<>> images;  // guarded by mutex
};

Cache& cache() {
  static auto* instance = new Cache;
  return *instance;
}

Image decode(std::string_view name, const Bundle& bundle) {
  const std::string path = "images/" + std::string(name) + ".png";
  const auto bytes = bundle.data(path);
  if (!bytes) {
    Log::error("resources", "the bundle \"" + bundle.name() + "\" has no image " + path);
    return {};
  }
  try {
    return Image::decode(*bytes, kImageScale);
  } catch (const std::exception& error) {
    Log::error("resources", "the image " + path + " of the bundle \"" + bundle.name() +
                                "\" cannot be decoded: " + error.what());
    return {};
  }
}

}  // namespace

Image imageNamed(std::string_view name, const Bundle& bundle) {
  Cache& c = cache();
  auto key = std::make_pair(bundle.identifier(), std::string(name));
  {
    std::lock_guard lock(c.mutex);
    if (const auto found = c.images.find(key); found != c.images.end()) return found->second;
  }
  // Decoded outside the lock; two threads may both decode the same image once.
  Image image = decode(name, bundle);
  std::lock_guard lock(c.mutex);
  return c.images.emplace(std::move(key), std::move(image)).first->second;
}

}  // namespace hvkit
