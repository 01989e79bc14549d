#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/purchases/Product.h"

namespace platform::purchases {

// The products the application offers, read from a JSON resource of its own:
//   {"currency": "EUR",
//    "products": [{"identifier": "com.example.tip", "title": "Tip", "price": 0.99}, ...]}
// Immutable once made, so it may be shared between threads.
class ProductCatalogue {
 public:
  ProductCatalogue() = default;
  explicit ProductCatalogue(std::vector<Product> products) : products_(std::move(products)) {}

  // Never throws for bad input: a document that is not such an object, or whose currency is
  // not three upper-case letters, gives an empty catalogue; a product without an identifier,
  // with a duplicate one, or with a price that is missing, negative or not a number is left
  // out. The log names each problem.
  static ProductCatalogue fromJson(std::string_view json);

  const std::vector<Product>& products() const noexcept { return products_; }

  // The products named by `identifiers`, in catalogue order; unknown identifiers are left
  // out and a repeated one gives its product once.
  std::vector<Product> productsWithIdentifiers(std::span<const std::string> identifiers) const;

 private:
  std::vector<Product> products_;
};

}  // namespace platform::purchases
