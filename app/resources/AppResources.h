#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/resources/NamedColors.h"
#include "platform/foundation/Bundle.h"
#include "platform/graphics/Color.h"

namespace orvane {

// The application's own resources: its string table (texts keyed by their English text,
// including "DESTRUCTIVE_ACTION", "ONBOARDING_VIEWOPTIONS" and "Launch Ov") and its named
// colours ("OvColor", the built-in accent, and "musicColor"), each with a light and a dark
// value. Every function may be called from any thread.
class AppResources {
 public:
  static constexpr std::string_view kBundleName = "Orvane";
  static constexpr std::string_view kBundleIdentifier = "com.tarnfield.Orvane";

  // The application's bundle. The first call registers it as Bundle::main(), so that the
  // program's start-up calls it before anything reads the main bundle.
  static const platform::foundation::Bundle& bundle();
  // The text for `key` in the user's language; `key` itself when no table has it.
  static std::string localizedString(std::string_view key);
  // The named colour, or nullopt for a name that the application does not define.
  static std::optional<platform::graphics::Color> color(std::string_view name);
  // Every named colour, read once.
  static const NamedColors& colors();
};

}  // namespace orvane
