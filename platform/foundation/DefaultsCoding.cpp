/*
 * Converts the settings dictionary to and from the defaults file's JSON text with nlohmann::json.
 * Encoding walks each value by kind. It writes plain JSON where that is unambiguous, and
 * single-member "$" objects for bytes, non-finite doubles and dictionaries that would look like
 * tags. Decoding reverses this and recognises a tag only in an object with exactly one member. It
 * carries a depth counter through the mutually recursive decode and decodeMembers and throws
 * DefaultsFormatError on anything with no defaults kind.
 */
#include "platform/foundation/DefaultsCoding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform::foundation {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs up to three bytes into a 24-bit group and emits one alphabet character per six bits. A
// final group of one byte writes two characters then two '=', and one of two bytes writes three
// characters then one '='.
std::string encodeBase64(const DefaultsValue::Data& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (count > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (count > 2) group |= bytes[i + 2];
    // Character c is real while c <= count, so a group of count bytes yields count + 1 characters
    // before padding.
    for (std::size_t c = 0; c < 4; ++c)
      text += c <= count ? kBase64Alphabet[(group >> (18 - 6 * c)) & 0x3F] : '=';
  }
  return text;
}

// Rejects lengths that are not a multiple of four. Only the last group may carry padding, so an
// '=' anywhere else fails the alphabet lookup.
DefaultsValue::Data decodeBase64(const std::string& text) {
  if (text.size() % 4 != 0) throw DefaultsFormatError("base64 data of a bad length");
  DefaultsValue::Data bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    // Padding may only end the last group: "xx==" or "xxx=".
    std::size_t padding = 0;
    if (i + 4 == text.size()) {
      if (text[i + 3] == '=') ++padding;
      if (padding == 1 && text[i + 2] == '=') ++padding;
    }
    std::uint32_t group = 0;
    for (std::size_t c = 0; c < 4 - padding; ++c) {
      const auto index = kBase64Alphabet.find(text[i + c]);
      if (index == std::string_view::npos) throw DefaultsFormatError("bad base64 data");
      group = (group << 6) | static_cast<std::uint32_t>(index);
    }
    // Shifts the shortened group back to 24 bits so the bytes sit where encodeBase64 put them;
    // padding 2 yields one byte and padding 1 yields two.
    group <<= 6 * padding;
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

Json encodeDictionary(const DefaultsValue::Dictionary& dictionary);

Json encode(const DefaultsValue& value) {
  switch (value.kind()) {
    case DefaultsValue::Kind::Bool:
      return *value.ifBool();
    case DefaultsValue::Kind::Integer:
      return *value.ifInteger();
    case DefaultsValue::Kind::Double: {
      const double number = *value.ifDouble();
      // JSON has no NaN or infinity, so those become a "$double" tag holding nan, inf or -inf.
      if (std::isfinite(number)) return number;
      return Json{{"$double", std::isnan(number) ? "nan" : number > 0 ? "inf" : "-inf"}};
    }
    case DefaultsValue::Kind::String:
      return *value.ifString();
    case DefaultsValue::Kind::Data:
      return Json{{"$data", encodeBase64(*value.ifData())}};
    case DefaultsValue::Kind::Array: {
      Json array = Json::array();
      for (const auto& element : *value.ifArray())
        array.push_back(encode(element));
      return array;
    }
    case DefaultsValue::Kind::Dictionary: {
      const auto& dictionary = *value.ifDictionary();
      Json object = encodeDictionary(dictionary);
      // A lone "$" key would read back as a tag.
      if (dictionary.size() == 1 && dictionary.begin()->first.starts_with('$')) {
        return Json{{"$dictionary", std::move(object)}};
      }
      return object;
    }
  }
  return nullptr;
}

Json encodeDictionary(const DefaultsValue::Dictionary& dictionary) {
  Json object = Json::object();
  for (const auto& [key, element] : dictionary)
    object[key] = encode(element);
  return object;
}

DefaultsValue decode(const Json& json, int depth);

DefaultsValue::Dictionary decodeMembers(const Json& object, int depth) {
  DefaultsValue::Dictionary dictionary;
  for (const auto& [key, member] : object.items())
    dictionary.emplace(key, decode(member, depth + 1));
  return dictionary;
}

// Called only with one of the three recognised tags, so anything that is not "$data" or "$double"
// is "$dictionary". Its content is decoded as plain members without looking for a tag again, so a
// wrapped lone "$" key comes back as that key.
DefaultsValue decodeTagged(const std::string& tag, const Json& content, int depth) {
  if (tag == "$data") {
    if (!content.is_string()) throw DefaultsFormatError("$data is not a string");
    return decodeBase64(content.get<std::string>());
  }
  if (tag == "$double") {
    // Content that is not a string becomes empty text and so falls through to the error.
    const std::string text = content.is_string() ? content.get<std::string>() : "";
    if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<double>::infinity();
    if (text == "-inf") return -std::numeric_limits<double>::infinity();
    throw DefaultsFormatError("$double is not nan, inf or -inf");
  }
  if (!content.is_object()) throw DefaultsFormatError("$dictionary is not an object");
  return decodeMembers(content, depth);
}

DefaultsValue decode(const Json& json, int depth) {
  // Top-level members are decoded at depth 0, and each array or object level adds one; deeper than
  // kMaxDefaultsDepth is rejected before recursing further.
  if (depth > kMaxDefaultsDepth) throw DefaultsFormatError("values nested too deeply");
  switch (json.type()) {
    case Json::value_t::boolean:
      return json.get<bool>();
    case Json::value_t::number_integer:
      return json.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      const auto number = json.get<std::uint64_t>();
      // Only a hand-edited file holds integers past int64; keep them as near as possible.
      if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<double>(number);
      }
      return static_cast<std::int64_t>(number);
    }
    case Json::value_t::number_float:
      return json.get<double>();
    case Json::value_t::string:
      return json.get<std::string>();
    case Json::value_t::array: {
      DefaultsValue::Array array;
      array.reserve(json.size());
      for (const auto& element : json)
        array.push_back(decode(element, depth + 1));
      return array;
    }
    case Json::value_t::object: {
      // A one-member object whose key is not one of the three tags, such as {"$other": 1}, stays
      // an ordinary dictionary.
      if (json.size() == 1) {
        const auto& tag = json.begin().key();
        if (tag == "$data" || tag == "$double" || tag == "$dictionary") {
          return decodeTagged(tag, json.begin().value(), depth);
        }
      }
      return decodeMembers(json, depth);
    }
    default:
      throw DefaultsFormatError(std::string("a ") + json.type_name() +
                                " value has no defaults kind");
  }
}

}  // namespace

std::string encodeDefaults(const DefaultsValue::Dictionary& values) {
  // Indents by two spaces and ends with a newline. ensure_ascii false keeps UTF-8 text as it is,
  // and the replace handler substitutes bad bytes instead of throwing.
  return encodeDictionary(values).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

DefaultsValue::Dictionary decodeDefaults(std::string_view text) {
  Json document;
  try {
    // Parse errors from the JSON library are rethrown as DefaultsFormatError, so callers catch one
    // type.
    document = Json::parse(text);
  } catch (const Json::exception& error) {
    throw DefaultsFormatError(std::string("not JSON: ") + error.what());
  }
  // An empty object is an empty store.
  if (!document.is_object()) throw DefaultsFormatError("the top level is not an object");
  return decodeMembers(document, 0);
}

}  // namespace platform::foundation
