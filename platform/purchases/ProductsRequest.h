#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/purchases/ProductCatalogue.h"

namespace platform::purchases {

// Asks the catalogue for products by identifier, the way a store service would: the answer
// comes later, on a worker thread, never on the calling thread.
class ProductsRequest {
 public:
  using Completion = std::function<void(std::vector<Product> products)>;

  ProductsRequest() = delete;

  // Calls `completion` once, on a worker thread, with the catalogue's products among
  // `identifiers` (possibly none). Any thread. Throws std::invalid_argument when
  // `catalogue` or `completion` is empty.
  static void start(std::shared_ptr<const ProductCatalogue> catalogue,
                    std::vector<std::string> identifiers, Completion completion);
};

}  // namespace platform::purchases
