/*
 * Tests the tip store wrapper. Product answers are kept sorted by price and announced on the main
 * run loop, and prices are formatted for each button index. Purchases go through a payment queue,
 * and the wrapper finishes the completed transactions. Most tests install a virtual main loop and
 * drain it, so queued announcements run before the loop is destroyed. One test swaps in a loop
 * that counts posts, so it can wait for an answer that arrives on another thread.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/HVStoreKit.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/foundation/Waiting.h"

namespace hvkit {
namespace {

using platform::foundation::NotificationCenter;
using platform::foundation::RunLoop;
using platform::foundation::VirtualMainLoop;
using platform::foundation::VirtualRunLoop;
using platform::foundation::WaitableCounter;
using platform::purchases::PaymentQueue;
using platform::purchases::Product;
using platform::purchases::ProductCatalogue;
using platform::purchases::Transaction;
using platform::purchases::TransactionState;

// The identifiers requested from the catalogue, in button order.
const std::vector<std::string> kTipIdentifiers{"com.tarnfield.orvane.smallTip",
                                               "com.tarnfield.orvane.mediumTip",
                                               "com.tarnfield.orvane.largeTip"};

// Cheapest last, so that sorting shows.
std::vector<Product> tips() {
  return {{"com.tarnfield.orvane.largeTip", "", 4.99, "USD"},
          {"com.tarnfield.orvane.smallTip", "", 0.99, "USD"},
          {"com.tarnfield.orvane.mediumTip", "", 1.99, "USD"}};
}

// Counts the update notifications that reach the default centre.
struct UpdateCounter {
  // Each notification adds one; carriedObject records whether any of them had an object attached.
  int count = 0;
  bool carriedObject = false;
  platform::foundation::ScopedObserver observation = NotificationCenter::defaultCenter().observe(
      std::string(HVStoreKit::kProductsDidUpdateNotification), [this](const auto& note) {
        ++count;
        carriedObject = carriedObject || !note.object.isEmpty();
      });
};

std::vector<std::string> identifiersOf(const std::vector<Product>& products) {
  std::vector<std::string> identifiers;
  for (const auto& product : products)
    identifiers.push_back(product.productIdentifier);
  return identifiers;
}

TEST(HVStoreKitTest, ProductsAreSortedByPriceAndAnnouncedOnTheMainQueue) {
  VirtualMainLoop loop;
  PaymentQueue queue;
  HVStoreKit store(queue);
  UpdateCounter updates;

  // The sorted list can be read at once, while the update notice waits for the main loop to run.
  store.productsRequest(tips());
  EXPECT_EQ(updates.count, 0);  // not before the main queue runs
  ASSERT_TRUE(store.products());
  EXPECT_EQ(
      identifiersOf(*store.products()),
      (std::vector<std::string>{"com.tarnfield.orvane.smallTip", "com.tarnfield.orvane.mediumTip",
                                "com.tarnfield.orvane.largeTip"}));
  loop->runUntilIdle();
  EXPECT_EQ(updates.count, 1);
  EXPECT_FALSE(updates.carriedObject);
}

TEST(HVStoreKitTest, AnswerWithoutAMainLoopKeepsTheProducts) {
  const auto previous = RunLoop::mainIfInstalled();
  // With no main loop installed there is nowhere to post the notice, yet the answer must still be
  // stored. The previous loop is put back before the products are checked.
  RunLoop::setMain(nullptr);
  PaymentQueue queue;
  HVStoreKit store(queue);
  EXPECT_NO_THROW(store.productsRequest(tips()));
  RunLoop::setMain(previous);
  ASSERT_TRUE(store.products());
  EXPECT_EQ(store.products()->size(), 3u);
}

TEST(HVStoreKitTest, EmptyAnswerChangesNothingAndPostsNothing) {
  VirtualMainLoop loop;
  PaymentQueue queue;
  HVStoreKit store(queue);
  UpdateCounter updates;

  // An empty answer neither clears the current list nor posts. First nothing is set; then a
  // one-product list survives a later empty answer.
  store.productsRequest({});
  loop->runUntilIdle();
  EXPECT_FALSE(store.products());
  EXPECT_EQ(updates.count, 0);

  store.productsRequest({{"a", "", 1, "USD"}});
  store.productsRequest({});
  loop->runUntilIdle();
  ASSERT_TRUE(store.products());
  EXPECT_EQ(store.products()->size(), 1u);
  EXPECT_EQ(updates.count, 1);
}

TEST(HVStoreKitTest, PriceStringsFollowThePriceOrderAndMissingProductsShowADash) {
  VirtualMainLoop loop;
  PaymentQueue queue;
  HVStoreKit store(queue);
  EXPECT_EQ(store.priceStringForIndex(0), HVStoreKit::kNoPrice);

  // Two products for three buttons: the third keeps the dash.
  store.productsRequest({{"b", "", 1.99, "USD"}, {"a", "", 0.99, "USD"}});
  EXPECT_EQ(store.priceStringForIndex(0), "$0.99");
  EXPECT_EQ(store.priceStringForIndex(1), "$1.99");
  EXPECT_EQ(store.priceStringForIndex(2), HVStoreKit::kNoPrice);
  // An index far past the end also gives the dash rather than failing.
  EXPECT_EQ(store.priceStringForIndex(99), HVStoreKit::kNoPrice);
  // Drains the update notice queued by the answer before the loop goes away.
  loop->runUntilIdle();
}

// Forwards to a virtual loop and counts what other threads post, so a test can wait for an
// answer that arrives on a worker thread.
class SignallingLoop final : public RunLoop {
 public:
  // Counts the post after handing it on, so a waiter wakes only once the task is queued.
  void post(Task task) override {
    loop.post(std::move(task));
    posts.add();
  }
  void postAfter(double seconds, Task task) override { loop.postAfter(seconds, std::move(task)); }
  double now() const override { return loop.now(); }
  bool isCurrentThread() const noexcept override { return loop.isCurrentThread(); }

  VirtualRunLoop loop;
  WaitableCounter posts;
};

TEST(HVStoreKitTest, ProductIdentifiersAreAnsweredFromTheCatalogue) {
  auto main = std::make_shared<SignallingLoop>();
  const auto previous = RunLoop::mainIfInstalled();
  // The inner block destroys the store and the observer before the previous main loop is restored.
  RunLoop::setMain(main);
  {
    PaymentQueue queue;
    HVStoreKit store(queue);
    UpdateCounter updates;
    auto catalogue = tips();
    // An extra catalogue product that was not asked for, which must not appear in the answer.
    catalogue.push_back({"not.asked", "", 0.5, "USD"});
    store.setCatalogue(ProductCatalogue(catalogue));

    store.setProductIdentifiers(kTipIdentifiers);
    EXPECT_EQ(store.productIdentifiers(), kTipIdentifiers);
    // The answer is built off the test thread. Waiting for its one post and then running the loop
    // delivers the sorted list and a single notice.
    ASSERT_TRUE(main->posts.waitFor(1));
    main->loop.runUntilIdle();
    EXPECT_EQ(updates.count, 1);
    ASSERT_TRUE(store.products());
    EXPECT_EQ(
        identifiersOf(*store.products()),
        (std::vector<std::string>{"com.tarnfield.orvane.smallTip", "com.tarnfield.orvane.mediumTip",
                                  "com.tarnfield.orvane.largeTip"}));
  }
  RunLoop::setMain(previous);
}

TEST(HVStoreKitTest, PurchaseOfAProductIsFinished) {
  VirtualMainLoop loop;
  PaymentQueue queue;
  HVStoreKit store(queue);
  WaitableCounter purchased;
  WaitableCounter laterHeard;
  std::mutex mutex;
  std::vector<std::string> bought;
  // The observer may run on another thread, so the list of bought products is guarded by the
  // mutex.
  auto observation = queue.addObserver([&](const std::vector<Transaction>& updated) {
    for (const auto& transaction : updated) {
      if (transaction.productIdentifier == "later") laterHeard.add();
      if (transaction.state != TransactionState::Purchased) continue;
      {
        std::lock_guard lock(mutex);
        bought.push_back(transaction.productIdentifier);
      }
      purchased.add();
    }
  });
  store.productsRequest(tips());

  // Indexes follow price order: 2 is the dearest tip and 0 the cheapest, and they are bought in
  // call order.
  store.purchaseProduct(2);
  store.purchaseProduct(0);
  ASSERT_TRUE(purchased.waitFor(2));
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(bought, (std::vector<std::string>{"com.tarnfield.orvane.largeTip",
                                                "com.tarnfield.orvane.smallTip"}));
  }
  // Updates go out one at a time, so once a later payment is heard the store has handled
  // both purchases.
  queue.addPayment("later");
  ASSERT_TRUE(laterHeard.waitFor(1));
  // Only the later payment is left in the queue, so both purchases were finished and removed.
  for (const auto& transaction : queue.transactions()) {
    EXPECT_EQ(transaction.productIdentifier, "later");
  }
  loop->runUntilIdle();
}

TEST(HVStoreKitTest, PressingAButtonWithoutAProductDoesNothing) {
  VirtualMainLoop loop;
  PaymentQueue queue;
  HVStoreKit store(queue);
  // Index 0 with no products, then 1 and 2 past a one-product list, must each be ignored without
  // adding a payment.
  store.purchaseProduct(0);  // no products yet
  store.productsRequest({{"a", "", 1, "USD"}});
  store.purchaseProduct(1);
  store.purchaseProduct(2);
  EXPECT_TRUE(queue.transactions().empty());
  loop->runUntilIdle();
}

TEST(HVStoreKitTest, OnlyPurchasedAndRestoredTransactionsAreFinished) {
  PaymentQueue queue;
  WaitableCounter updates;
  auto observation = queue.addObserver([&](const std::vector<Transaction>& updated) {
    updates.add(static_cast<int>(updated.size()));
  });
  const auto first = queue.addPayment("a");
  const auto second = queue.addPayment("b");
  // Waits until four transactions have been reported in total for the two payments. The queue's
  // own reports are then in before the store is created and fed reports by hand.
  ASSERT_TRUE(updates.waitFor(4));

  HVStoreKit store(queue);
  // A report in each state: only the completed ones may leave the queue.
  store.paymentQueue(queue, {{first, "a", TransactionState::Failed},
                             {second, "b", TransactionState::Purchasing},
                             {first, "a", TransactionState::Deferred}});
  // After the failed, purchasing and deferred reports, both transactions are still queued.
  EXPECT_EQ(queue.transactions().size(), 2u);
  // Purchased and Restored finish their transactions, which empties the queue.
  store.paymentQueue(queue, {{first, "a", TransactionState::Purchased},
                             {second, "b", TransactionState::Restored}});
  EXPECT_TRUE(queue.transactions().empty());
}

}  // namespace
}  // namespace hvkit
