/*
 * Turns a JSON object of colour entries into a name-to-colour map and answers lookups from it.
 * fromJSON parses without exceptions and runs each member through parseColor, which accepts either
 * a hex string or a light/dark pair. It gathers every rejected name into one warning. The map is
 * filled only in fromJSON; color and names only read it afterwards.
 */
#include "app/resources/NamedColors.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"

namespace orvane {
namespace {

using platform::graphics::Color;

std::optional<Color> hexColor(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  return Color::fromHex(value.get<std::string>());
}

// A bare string is a single colour; an object needs both "light" and "dark" as hex strings, so a
// pair with one bad half drops the whole entry.
std::optional<Color> parseColor(const nlohmann::json& value) {
  if (value.is_string()) return hexColor(value);
  if (!value.is_object() || !value.contains("light") || !value.contains("dark")) {
    return std::nullopt;
  }
  const auto light = hexColor(value["light"]);
  const auto dark = hexColor(value["dark"]);
  if (!light || !dark) return std::nullopt;
  return Color::dynamic(*light, *dark);
}

}  // namespace

NamedColors NamedColors::fromJSON(std::string_view json, std::string_view source) {
  NamedColors list;
  // With allow_exceptions false, malformed text yields a discarded value instead of a throw, which
  // the next check turns into an empty list.
  const auto document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    platform::foundation::Log::warning(
        "resources", std::string(source) + ": not a JSON object of colours; no named colours");
    return list;
  }
  std::string skipped;
  for (const auto& [name, value] : document.items()) {
    if (auto color = parseColor(value)) {
      list.colors_.emplace(name, *color);
    } else {
      // Rejected "a" then "b" build "a, b", so a single warning lists every skipped name.
      skipped += (skipped.empty() ? "" : ", ") + name;
    }
  }
  if (!skipped.empty()) {
    platform::foundation::Log::warning("resources",
                                       std::string(source) + ": not colours, left out: " + skipped);
  }
  return list;
}

std::optional<Color> NamedColors::color(std::string_view name) const {
  const auto found = colors_.find(name);
  if (found == colors_.end()) return std::nullopt;
  return found->second;
}

// The map's std::less<> ordering gives the names in byte order, so "Zed" comes before "accent".
std::vector<std::string> NamedColors::names() const {
  std::vector<std::string> names;
  for (const auto& entry : colors_)
    names.push_back(entry.first);
  return names;
}

}  // namespace orvane
