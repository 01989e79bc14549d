/*
 * Wraps a payment queue for tip products. setProductIdentifiers starts a products request; its
 * answer is sorted by price, stored, and announced on the main queue. priceStringForIndex and
 * purchaseProduct then index into that sorted list. All mutable data sits in a shared State under
 * one mutex, and callbacks hold only weak pointers to it, so answers arriving after the store is
 * destroyed are dropped. The first purchase adds a payment-queue observer that finishes purchased
 * and restored transactions.
 */
#include "kit/ui/HVStoreKit.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "kit/ui/HVReviewPrompt.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/purchases/PriceFormatter.h"
#include "platform/purchases/ProductsRequest.h"
#include "platform/purchases/ReviewRequests.h"

namespace hvkit {

using platform::purchases::PaymentQueue;
using platform::purchases::Product;
using platform::purchases::Transaction;
using platform::purchases::TransactionState;

namespace {
void finishCompleted(PaymentQueue& queue, const std::vector<Transaction>& transactions);
}  // namespace

// Shared with requests and payment observers still under way, so that they outlive the
// store safely.
struct HVStoreKit::State {
  explicit State(PaymentQueue& queue) : paymentQueue(queue) {}

  void receiveProducts(std::vector<Product> response);

  PaymentQueue& paymentQueue;
  mutable std::mutex mutex;
  // Held as a shared pointer to const, so a request can keep using the catalogue it was given
  // while setCatalogue swaps in a new one.
  std::shared_ptr<const platform::purchases::ProductCatalogue> catalogue =
      std::make_shared<const platform::purchases::ProductCatalogue>();  // guarded by mutex
  std::vector<std::string> productIdentifiers;                          // guarded by mutex
  std::optional<std::vector<Product>> products;                         // guarded by mutex
  // Inactive until the first purchase adds the observer.
  platform::foundation::ScopedObserver paymentObservation;              // guarded by mutex
};

HVStoreKit::HVStoreKit(PaymentQueue& paymentQueue)
    : state_(std::make_shared<State>(paymentQueue)) {}

HVStoreKit::~HVStoreKit() {
  std::lock_guard lock(state_->mutex);
  // Clears the observation under the mutex that guards it; a callback that has already locked its
  // weak pointer keeps State alive until it returns.
  state_->paymentObservation.reset();
}

HVStoreKit& HVStoreKit::sharedManager() {
  // Created on first use and never deleted, so the shared store stays valid during static
  // destruction.
  static auto* store = new HVStoreKit();
  return *store;
}

void HVStoreKit::setCatalogue(platform::purchases::ProductCatalogue catalogue) {
  // The catalogue is built before the lock is taken, so the locked section is only a pointer swap.
  auto shared = std::make_shared<const platform::purchases::ProductCatalogue>(std::move(catalogue));
  std::lock_guard lock(state_->mutex);
  state_->catalogue = std::move(shared);
}

void HVStoreKit::setProductIdentifiers(std::vector<std::string> identifiers) {
  std::shared_ptr<const platform::purchases::ProductCatalogue> catalogue;
  {
    std::lock_guard lock(state_->mutex);
    // Copied rather than moved, because the original vector is moved into the request below.
    state_->productIdentifiers = identifiers;
    // Read under the same lock, so the request pairs these identifiers with the catalogue current
    // at that moment.
    catalogue = state_->catalogue;
  }
  std::weak_ptr<State> weak = state_;
  platform::purchases::ProductsRequest::start(std::move(catalogue), std::move(identifiers),
                                              [weak](std::vector<Product> response) {
                                                // The store may be gone by the time the answer
                                                // comes.
                                                if (auto alive = weak.lock())
                                                  alive->receiveProducts(std::move(response));
                                              });
}

std::vector<std::string> HVStoreKit::productIdentifiers() const {
  std::lock_guard lock(state_->mutex);
  return state_->productIdentifiers;
}

// The same path as a request's answer, for callers that deliver products directly.
void HVStoreKit::productsRequest(std::vector<Product> response) {
  state_->receiveProducts(std::move(response));
}

void HVStoreKit::State::receiveProducts(std::vector<Product> response) {
  // An empty answer keeps any earlier products and posts nothing, so prices already shown stay
  // valid.
  if (response.empty()) return;
  // Stable, so equal prices keep the answer's order. For example, 2.99, 0.99a, 0.99b becomes
  // 0.99a, 0.99b, 2.99, and index 0 is then the cheapest tip.
  std::stable_sort(response.begin(), response.end(),
                   [](const Product& a, const Product& b) { return a.price < b.price; });
  {
    std::lock_guard lock(mutex);
    products = std::move(response);
  }
  try {
    // The notification is posted from the main queue, whatever thread delivered the answer.
    platform::foundation::MainQueue::async([] {
      platform::foundation::NotificationCenter::defaultCenter().post(
          std::string(kProductsDidUpdateNotification));
    });
  } catch (const std::logic_error&) {
    // Answers come on a worker thread, where a throw would end the program.
    platform::foundation::Log::warning("purchases", "no main loop to announce the tip products on");
  }
}

std::optional<std::vector<Product>> HVStoreKit::products() const {
  std::lock_guard lock(state_->mutex);
  return state_->products;
}

std::string HVStoreKit::priceStringForIndex(std::size_t index) const {
  std::optional<Product> product;
  {
    std::lock_guard lock(state_->mutex);
    // Copies the product under the lock and formats it outside.
    if (state_->products && index < state_->products->size()) product = (*state_->products)[index];
  }
  // No products yet, or an index past the end, gives kNoPrice; so does a formatter that returns an
  // empty string.
  if (!product) return std::string(kNoPrice);
  auto price = platform::purchases::PriceFormatter::format(product->price, product->currencyCode);
  return price.empty() ? std::string(kNoPrice) : price;
}

void HVStoreKit::purchaseProduct(std::size_t index) {
  std::string identifier;
  {
    std::lock_guard lock(state_->mutex);
    // An index past the end, or no products yet, returns without adding a payment.
    if (!state_->products || index >= state_->products->size()) return;
    identifier = (*state_->products)[index].productIdentifier;
    // Checked under the lock, so repeated purchases register only one observer.
    if (!state_->paymentObservation.isActive()) {
      std::weak_ptr<State> weak = state_;
      state_->paymentObservation =
          state_->paymentQueue.addObserver([weak](const std::vector<Transaction>& transactions) {
            if (auto alive = weak.lock()) finishCompleted(alive->paymentQueue, transactions);
          });
    }
  }
  // The payment is added after the lock is released.
  state_->paymentQueue.addPayment(std::move(identifier));
}

// Hands transactions delivered directly to the same rule the observer uses.
void HVStoreKit::paymentQueue(PaymentQueue& queue, const std::vector<Transaction>& transactions) {
  finishCompleted(queue, transactions);
}

namespace {

void finishCompleted(PaymentQueue& queue, const std::vector<Transaction>& transactions) {
  // Transactions in any other state are left unfinished in the queue.
  for (const auto& transaction : transactions) {
    if (transaction.state == TransactionState::Purchased ||
        transaction.state == TransactionState::Restored) {
      queue.finishTransaction(transaction.identifier);
    }
  }
}

}  // namespace

// Uses the standard defaults store and the shared review requests; the version is "" until the
// application sets it.
void HVStoreKit::registerQualifiedEvent() {
  HVReviewPrompt::registerQualifiedEvent(platform::foundation::Defaults::standard(),
                                         HVReviewPrompt::shortVersionString(),
                                         platform::purchases::ReviewRequests::shared());
}

}  // namespace hvkit
