/*
 * Tests building a product catalogue from a JSON document and looking products up in it. The
 * document's currency is applied to every product. A bad document as a whole gives an empty
 * catalogue, while bad entries inside a good one are dropped one by one. Lookups return products
 * in catalogue order, not in the order asked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/purchases/ProductCatalogue.h"

namespace platform::purchases {
namespace {

// Keeps the product order so tests can compare the sequence of identifiers.
std::vector<std::string> identifiersOf(const std::vector<Product>& products) {
  std::vector<std::string> identifiers;
  for (const auto& product : products)
    identifiers.push_back(product.productIdentifier);
  return identifiers;
}

TEST(ProductCatalogueTest, ReadsEveryProductWithTheCatalogueCurrency) {
  const auto catalogue = ProductCatalogue::fromJson(R"({"currency": "EUR", "products": [
      {"identifier": "a.small", "title": "Small", "price": 0.99},
      {"identifier": "a.large", "price": 4}]})");
  ASSERT_EQ(catalogue.products().size(), 2u);
  EXPECT_EQ(catalogue.products()[0], (Product{"a.small", "Small", 0.99, "EUR"}));
  // A missing title reads as empty text, and an integer price reads as 4.0.
  EXPECT_EQ(catalogue.products()[1], (Product{"a.large", "", 4.0, "EUR"}));
}

TEST(ProductCatalogueTest, BadDocumentsOfferNothing) {
  // Empty or invalid JSON, a top-level array, a missing or lowercase currency, and a products
  // value that is not an array each yield no products.
  for (const char* json : {"", "not json", "[]", R"({"products": []})",
                           R"({"currency": "euro", "products": [{"identifier": "a", "price": 1}]})",
                           R"({"currency": "EUR", "products": {}})"}) {
    EXPECT_TRUE(ProductCatalogue::fromJson(json).products().empty()) << json;
  }
}

TEST(ProductCatalogueTest, LeavesOutBadProductsAndKeepsTheRest) {
  const auto catalogue = ProductCatalogue::fromJson(R"({"currency": "USD", "products": [
      {"identifier": "ok", "price": 1},
      {"identifier": "", "price": 1},
      {"price": 1},
      {"identifier": "negative", "price": -1},
      {"identifier": "text", "price": "1"},
      {"identifier": "missing"},
      "not an object",
      {"identifier": "ok", "price": 2},
      {"identifier": "free", "price": 0}]})");
  // Dropped entries: empty or missing identifiers, negative, text or missing prices, non-object
  // entries, and a repeated identifier. A price of 0 is kept.
  EXPECT_EQ(identifiersOf(catalogue.products()), (std::vector<std::string>{"ok", "free"}));
  // Of the two "ok" entries, the first, priced 1, is the one kept.
  EXPECT_EQ(catalogue.products()[0].price, 1.0);
}

TEST(ProductCatalogueTest, LooksUpProductsInCatalogueOrder) {
  const ProductCatalogue catalogue({{"a", "", 1, "EUR"}, {"b", "", 2, "EUR"}, {"c", "", 3, "EUR"}});
  const std::vector<std::string> asked{"c", "unknown", "a", "c"};
  // The result follows catalogue order, skips unknown identifiers, and lists "c" once although it
  // was asked for twice.
  EXPECT_EQ(identifiersOf(catalogue.productsWithIdentifiers(asked)),
            (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(catalogue.productsWithIdentifiers({}).empty());
}

}  // namespace
}  // namespace platform::purchases
