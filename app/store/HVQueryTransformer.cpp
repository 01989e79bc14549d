/*
 * Encodes a library query as compact JSON text stored as bytes, and rebuilds it with strict
 * checks. Values map to JSON by kind, with a date written as a one-key object {"date": seconds}.
 * Decoding walks grouping, then each predicate, and any failed check goes through refuse(), which
 * logs the reason and yields nullopt for the whole query.
 */
#include "app/store/HVQueryTransformer.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"

namespace orvane {

using nlohmann::json;
using platform::foundation::Date;
using platform::foundation::Value;
using platform::media::Grouping;
using platform::media::PropertyPredicate;
using platform::media::Query;

namespace {

constexpr std::string_view kLogCategory = "store";
// reverseTransformedValue accepts grouping numbers from 0 up to this one, so it treats
// PodcastTitle as the highest.
constexpr std::int64_t kLastGrouping = static_cast<std::int64_t>(Grouping::PodcastTitle);

json encodeValue(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Absent:
      return nullptr;
    case Value::Kind::Bool:
      return *value.ifBool();
    case Value::Kind::Signed:
      return *value.ifSigned();
    case Value::Kind::Unsigned:
      return *value.ifUnsigned();
    case Value::Kind::Double:
      return *value.ifDouble();
    case Value::Kind::String:
      return *value.ifString();
    case Value::Kind::Date:
      return json{{"date", value.ifDate()->timeIntervalSinceReferenceDate()}};
  }
  // Reached only by a kind outside the listed enumerators; it is written as null.
  return nullptr;
}

// Arrays, binary values and objects other than the date form give nullopt, which makes the
// enclosing predicate unreadable.
std::optional<Value> decodeValue(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return Value();
    case json::value_t::boolean:
      return Value(value.get<bool>());
    // nlohmann stores a parsed non-negative integer such as 5 as number_unsigned and a negative
    // one such as -5 as number_integer, so the sign decides the Value kind.
    case json::value_t::number_integer:
      return Value(value.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return Value(value.get<std::uint64_t>());
    case json::value_t::number_float:
      return Value(value.get<double>());
    case json::value_t::string:
      return Value(value.get<std::string>());
    case json::value_t::object: {
      const auto date = value.find("date");
      // Only an object with exactly the single key "date" holding a number becomes a Date;
      // {"date": 1, "x": 2} is refused, and an integer date is read as a double.
      if (value.size() == 1 && date != value.end() && date->is_number()) {
        return Value(Date(date->get<double>()));
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<PropertyPredicate> decodePredicate(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto property = entry.find("property");
  const auto comparison = entry.find("comparison");
  const auto value = entry.find("value");
  // A missing, non-string or empty property name makes the predicate unreadable.
  if (property == entry.end() || !property->is_string() || property->get<std::string>().empty())
    return std::nullopt;
  if (comparison == entry.end() || !comparison->is_string() || value == entry.end())
    return std::nullopt;
  const std::string name = comparison->get<std::string>();
  if (name == "contains") {
    // "contains" takes only a string value, whereas "equalTo" takes any value decodeValue accepts.
    if (!value->is_string()) return std::nullopt;
    return PropertyPredicate::contains(property->get<std::string>(), value->get<std::string>());
  }
  if (name != "equalTo") return std::nullopt;
  auto decoded = decodeValue(*value);
  if (!decoded) return std::nullopt;
  return PropertyPredicate::equalTo(property->get<std::string>(), std::move(*decoded));
}

// Returns nullopt so that each check can end with `return refuse(...)`.
std::optional<Query> refuse(std::string_view reason) {
  platform::foundation::Log::warning(kLogCategory,
                                     "A pinned query could not be read: " + std::string(reason));
  return std::nullopt;
}

}  // namespace

std::vector<std::byte> HVQueryTransformer::transformedValue(const Query& query) {
  json predicates = json::array();
  for (const auto& predicate : query.filterPredicates()) {
    predicates.push_back(
        {{"property", predicate.property},
         {"comparison",
          predicate.comparison == PropertyPredicate::Comparison::Contains ? "contains" : "equalTo"},
         {"value", encodeValue(predicate.value)}});
  }
  const json description = {{"grouping", static_cast<std::int64_t>(query.groupingType())},
                            {"predicates", std::move(predicates)}};
  // Without an indent argument, dump() writes compact text with no whitespace.
  const std::string text = description.dump();
  std::vector<std::byte> data(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    data[i] = static_cast<std::byte>(text[i]);
  return data;
}

std::optional<Query> HVQueryTransformer::reverseTransformedValue(
    std::span<const std::byte> data,
    std::shared_ptr<const platform::media::SnapshotSource> source) {
  // A view over the bytes with no copy; the explicit length means no terminating zero is needed.
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  // With exceptions off, bad text, including empty data, yields a discarded value instead of
  // throwing, which keeps the "never throws" promise.
  const json description = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (description.is_discarded()) return refuse("not JSON");
  if (!description.is_object()) return refuse("not a query description");
  const auto grouping = description.find("grouping");
  // Requires an integer kind, signed or unsigned, so 3.0 is refused.
  if (grouping == description.end() || !grouping->is_number_integer()) {
    return refuse("no grouping");
  }
  const auto groupingValue = grouping->get<std::int64_t>();
  if (groupingValue < 0 || groupingValue > kLastGrouping) return refuse("unknown grouping");

  Query query(static_cast<Grouping>(groupingValue), std::move(source));
  const auto predicates = description.find("predicates");
  // A missing "predicates" key is allowed and gives a query with no filters.
  if (predicates != description.end()) {
    if (!predicates->is_array()) return refuse("predicates are not a list");
    for (const auto& entry : *predicates) {
      auto predicate = decodePredicate(entry);
      // One unreadable predicate refuses the whole query rather than dropping just that predicate.
      if (!predicate) return refuse("a predicate of an unknown form");
      query.addFilterPredicate(std::move(*predicate));
    }
  }
  return query;
}

}  // namespace orvane
