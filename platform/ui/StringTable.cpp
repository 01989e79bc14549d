/*
 * Builds a table from JSON text with nlohmann::json and answers lookups from a std::map with a
 * transparent comparator, so string_view keys are searched without building a std::string.
 */
#include "platform/ui/StringTable.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"

namespace platform::ui {

using foundation::Log;

StringTable StringTable::fromJSON(std::string_view json, std::string_view source) {
  StringTable table;
  // With exceptions off, malformed input gives a discarded value instead of throwing, which the
  // next check catches.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    Log::warning("ui", std::string(source) + ": not a JSON object of strings; table ignored");
    return table;
  }
  // Counted so that all non-string members produce a single warning rather than one each.
  std::size_t skipped = 0;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      table.entries_.emplace(key, value.get<std::string>());
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    Log::warning("ui", std::string(source) + ": " + std::to_string(skipped) +
                           " entries are not strings; left out");
  }
  return table;
}

std::string StringTable::localizedString(std::string_view key) const {
  const std::string* value = find(key);
  // A missing key returns the key itself, so untranslated text still shows in English.
  return value != nullptr ? *value : std::string(key);
}

const std::string* StringTable::find(std::string_view key) const noexcept {
  const auto entry = entries_.find(key);
  return entry != entries_.end() ? &entry->second : nullptr;
}

std::vector<std::string> StringTable::keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  // The map iterates in key order, so the keys come out sorted by byte.
  for (const auto& entry : entries_)
    keys.push_back(entry.first);
  return keys;
}

}  // namespace platform::ui
