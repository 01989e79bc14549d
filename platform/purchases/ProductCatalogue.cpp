/*
 * Parses the product catalogue JSON without throwing and builds an immutable product list that can
 * be filtered by identifier. A problem with the whole document (bad JSON, no upper-case currency,
 * no products array) logs an error and yields an empty catalogue. A bad entry logs a warning and
 * is skipped while the rest are kept. Every product gets the document's single currency.
 */
#include "platform/purchases/ProductCatalogue.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"

namespace platform::purchases {

namespace {

constexpr std::string_view kLogCategory = "purchases";

bool isCurrencyCode(const std::string& code) {
  return code.size() == 3 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

ProductCatalogue ProductCatalogue::fromJson(std::string_view json) {
  using foundation::Log;
  // With allow_exceptions set to false, parse returns a discarded value instead of throwing on
  // malformed text.
  const auto document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::error(kLogCategory, "product catalogue is not a JSON object; offering no products");
    return {};
  }
  const auto currency = document.find("currency");
  if (currency == document.end() || !currency->is_string() ||
      !isCurrencyCode(currency->get<std::string>())) {
    Log::error(kLogCategory,
               "product catalogue has no ISO 4217 \"currency\"; offering no products");
    return {};
  }
  const auto entries = document.find("products");
  if (entries == document.end() || !entries->is_array()) {
    Log::error(kLogCategory, "product catalogue has no \"products\" array; offering no products");
    return {};
  }

  std::vector<Product> products;
  std::set<std::string, std::less<>> seen;
  for (const auto& entry : *entries) {
    // value() throws on a non-object, so non-object entries are mapped to null and fail the string
    // test below.
    const auto identifier =
        entry.is_object() ? entry.value("identifier", nlohmann::json()) : nullptr;
    if (!identifier.is_string() || identifier.get<std::string>().empty()) {
      Log::warning(kLogCategory, "product without an identifier left out of the catalogue");
      continue;
    }
    const auto name = identifier.get<std::string>();
    const auto price = entry.value("price", nlohmann::json());
    // Integer prices such as 1 pass is_number and read back as 1.0.
    if (!price.is_number() || !std::isfinite(price.get<double>()) || price.get<double>() < 0) {
      Log::warning(kLogCategory, "product \"" + name + "\" has no valid price; left out");
      continue;
    }
    // The duplicate check comes after validation, so an invalid first entry does not block a valid
    // later one. For example, [{"identifier":"a","price":-1},{"identifier":"a","price":2}] keeps
    // the second entry.
    if (!seen.insert(name).second) {
      Log::warning(kLogCategory, "product \"" + name + "\" is listed twice; the first is kept");
      continue;
    }
    const auto title = entry.value("title", nlohmann::json());
    products.push_back({.productIdentifier = name,
                        .localizedTitle = title.is_string() ? title.get<std::string>() : "",
                        .price = price.get<double>(),
                        .currencyCode = currency->get<std::string>()});
  }
  return ProductCatalogue(std::move(products));
}

std::vector<Product> ProductCatalogue::productsWithIdentifiers(
    std::span<const std::string> identifiers) const {
  std::vector<Product> found;
  // Walking products_ rather than identifiers gives catalogue order and one copy per product even
  // when an identifier repeats. The cost grows with products times identifiers.
  for (const auto& product : products_) {
    if (std::find(identifiers.begin(), identifiers.end(), product.productIdentifier) !=
        identifiers.end()) {
      found.push_back(product);
    }
  }
  return found;
}

}  // namespace platform::purchases
