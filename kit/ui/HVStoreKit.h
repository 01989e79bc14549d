#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/ScopedObserver.h"
#include "platform/purchases/PaymentQueue.h"
#include "platform/purchases/Product.h"
#include "platform/purchases/ProductCatalogue.h"

namespace hvkit {

// The tip store: loads the tip products, gives their prices for the tip buttons and buys
// one when asked. A tip unlocks nothing. Every member is callable from any thread.
class HVStoreKit {
 public:
  // Posted on the main queue, with no object, after products arrive.
  static constexpr std::string_view kProductsDidUpdateNotification = "HVStoreKitProductsDidUpdate";
  // The price shown for a product that is not there.
  static constexpr std::string_view kNoPrice = "—︎";

  // Buys through `paymentQueue`, which must outlive this store.
  explicit HVStoreKit(platform::purchases::PaymentQueue& paymentQueue =
                          platform::purchases::PaymentQueue::defaultQueue());
  ~HVStoreKit();
  HVStoreKit(const HVStoreKit&) = delete;
  HVStoreKit& operator=(const HVStoreKit&) = delete;

  // The process's store, made on first use with the default payment queue; never destroyed.
  static HVStoreKit& sharedManager();

  // The products that later requests are answered from; the application hands in its own
  // at start. Until then requests find nothing.
  void setCatalogue(platform::purchases::ProductCatalogue catalogue);

  // Stores `identifiers` and starts one products request for them, answered later on
  // another thread through productsRequest().
  void setProductIdentifiers(std::vector<std::string> identifiers);
  std::vector<std::string> productIdentifiers() const;

  // The answer to a products request: when it holds at least one product, the products are
  // kept sorted by price (ascending, ties in the order received) and the update notification
  // is posted asynchronously on the main queue (without a main loop the log says so and the
  // products are kept unannounced). An empty answer changes nothing and posts nothing.
  void productsRequest(std::vector<platform::purchases::Product> response);

  // The products sorted by price; nullopt until an answer with at least one product came.
  std::optional<std::vector<platform::purchases::Product>> products() const;

  // The price of the product at `index` in its own currency, written the user's way;
  // kNoPrice when there is no product at `index`.
  std::string priceStringForIndex(std::size_t index) const;

  // Buys the product at `index`: observes the payment queue (once) and adds a payment.
  // Does nothing when there is no product at `index`.
  void purchaseProduct(std::size_t index);

  // The payment queue's report: purchased and restored transactions are finished; those
  // purchasing, failed or deferred are left as they are.
  void paymentQueue(platform::purchases::PaymentQueue& queue,
                    const std::vector<platform::purchases::Transaction>& transactions);

  // Counts a qualified event for the rating prompt (see HVReviewPrompt) in the standard
  // defaults store, with the application's version and the platform's review requests.
  // Main thread.
  static void registerQualifiedEvent();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace hvkit
