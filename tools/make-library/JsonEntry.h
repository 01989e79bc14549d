#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::tools {

// Typed reads of one object of a description, each failure a DescriptionError that names the
// entry. Absent keys read as nullopt; a key of the wrong type is an error, never ignored.
class JsonEntry {
 public:
  // Throws DescriptionError unless `object` is a JSON object.
  JsonEntry(const nlohmann::json& object, std::string label);

  const std::string& label() const noexcept { return label_; }
  // Adds the entry's path to the label once it is known, for clearer messages.
  void setPath(std::string_view path);

  // Throws when the object has a key that is not in `known` (a typo must not pass silently).
  void rejectUnknownKeys(std::initializer_list<std::string_view> known) const;

  bool has(std::string_view key) const;
  const nlohmann::json* find(std::string_view key) const;
  std::optional<std::string> string(std::string_view key) const;
  std::string requiredString(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  // A whole number in [minimum, maximum].
  std::optional<std::int64_t> integer(std::string_view key, std::int64_t minimum,
                                      std::int64_t maximum) const;
  // A number in (exclusiveMinimum, maximum].
  std::optional<double> number(std::string_view key, double exclusiveMinimum, double maximum) const;

  // A DescriptionError whose message names this entry.
  [[noreturn]] void fail(std::string_view message) const;

 private:
  const nlohmann::json& object_;
  std::string label_;
};

}  // namespace orvane::tools
