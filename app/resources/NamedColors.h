#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Color.h"

namespace orvane {

// Colours by name, as a colour list file gives them: a JSON object whose members are
// { "light": "#RRGGBB", "dark": "#RRGGBB" } (a dynamic colour) or a plain "#RRGGBB[AA]".
// Immutable once made; any thread may read it.
class NamedColors {
 public:
  NamedColors() = default;

  // Reads the list. Malformed JSON or anything but an object gives an empty list; entries
  // that are not colours are left out. Either logs one warning naming `source`.
  static NamedColors fromJSON(std::string_view json, std::string_view source);

  // The colour called `name`, or nullopt when the list lacks it.
  std::optional<platform::graphics::Color> color(std::string_view name) const;
  // The names in byte order.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, platform::graphics::Color, std::less<>> colors_;
};

}  // namespace orvane
