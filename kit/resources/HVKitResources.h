#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"

namespace hvkit {

// HVKit's resource bundle, "HVKitXibs" (identifier "com.tarnfield.HVKitXibs"): its string
// table and the placeholder artwork "item", "collection" and "folder". The bundle is
// registered when the library loads, so Bundle::named and Bundle::withIdentifier find it
// before any HVKit code has run. Every function may be called from any thread.
class HVKitResources {
 public:
  static constexpr std::string_view kBundleName = "HVKitXibs";
  static constexpr std::string_view kBundleIdentifier = "com.tarnfield.HVKitXibs";

  static const platform::foundation::Bundle& bundle();
  // The bundle's text for `key` in the user's language; `key` itself when no table has it.
  static std::string localizedString(std::string_view key);
  // The bundle's image `name` ("item", "collection", "folder"); an empty image, after one
  // log line, when the bundle has no such image.
  static platform::graphics::Image image(std::string_view name);
};

}  // namespace hvkit
