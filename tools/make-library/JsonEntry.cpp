/*
 * Wraps one JSON object with a label and reads its keys with type and range checks. Every check
 * reports through fail, which throws DescriptionError prefixed with the label, so the first
 * problem ends reading. setPath extends the label once the entry's path is known. An absent key
 * reads as nullopt, and only a wrong type or range fails.
 */
#include "tools/make-library/JsonEntry.h"

#include <cmath>
#include <sstream>
#include <string>

#include "tools/make-library/DescriptionError.h"

namespace orvane::tools {

JsonEntry::JsonEntry(const nlohmann::json& object, std::string label)
    : object_(object), label_(std::move(label)) {
  // Checked once here, so every other method can treat object_ as an object.
  if (!object_.is_object()) fail("must be a JSON object");
}

void JsonEntry::setPath(std::string_view path) {
  // The label becomes e.g. songs[2] "Rock/a.mp3"; each call appends again.
  label_ += " \"";
  label_ += path;
  label_ += '"';
}

void JsonEntry::rejectUnknownKeys(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : object_.items()) {
    bool isKnown = false;
    // Keys compare exactly, so a differently cased key is unknown.
    for (const auto name : known)
      isKnown = isKnown || name == key;
    if (!isKnown) fail("unknown key \"" + key + "\"");
  }
}

bool JsonEntry::has(std::string_view key) const {
  return find(key) != nullptr;
}

const nlohmann::json* JsonEntry::find(std::string_view key) const {
  const auto found = object_.find(key);
  return found == object_.end() ? nullptr : &*found;
}

std::optional<std::string> JsonEntry::string(std::string_view key) const {
  const auto* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) fail("\"" + std::string(key) + "\" must be a string");
  return value->get<std::string>();
}

std::string JsonEntry::requiredString(std::string_view key) const {
  auto value = string(key);
  if (!value) fail("\"" + std::string(key) + "\" is missing");
  // fail throws, so value is engaged here.
  return std::move(*value);
}

std::optional<bool> JsonEntry::boolean(std::string_view key) const {
  const auto* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) fail("\"" + std::string(key) + "\" must be true or false");
  return value->get<bool>();
}

std::optional<std::int64_t> JsonEntry::integer(std::string_view key, std::int64_t minimum,
                                               std::int64_t maximum) const {
  const auto* value = find(key);
  if (value == nullptr) return std::nullopt;
  std::optional<std::int64_t> result;
  if (value->is_number_unsigned()) {
    const auto unsignedValue = value->get<std::uint64_t>();
    // Compared as unsigned before the cast, so a value above the int64 range cannot wrap negative
    // and pass the range test.
    if (maximum >= 0 && unsignedValue <= static_cast<std::uint64_t>(maximum)) {
      result = static_cast<std::int64_t>(unsignedValue);
    }
  } else if (value->is_number_integer()) {
    result = value->get<std::int64_t>();
  }
  if (!result || *result < minimum || *result > maximum) {
    fail("\"" + std::string(key) + "\" must be a whole number from " + std::to_string(minimum) +
         " to " + std::to_string(maximum));
  }
  return result;
}

std::optional<double> JsonEntry::number(std::string_view key, double exclusiveMinimum,
                                        double maximum) const {
  const auto* value = find(key);
  if (value == nullptr) return std::nullopt;
  // Non-numbers become NaN, which fails the test below since any comparison with NaN is false.
  const double number = value->is_number() ? value->get<double>() : std::nan("");
  if (!(number > exclusiveMinimum && number <= maximum)) {
    std::ostringstream message;
    message << '"' << key << "\" must be a number above " << exclusiveMinimum << " and at most "
            << maximum;
    fail(message.str());
  }
  return number;
}

void JsonEntry::fail(std::string_view message) const {
  throw DescriptionError(label_ + ": " + std::string(message));
}

}  // namespace orvane::tools
