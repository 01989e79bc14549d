/*
 * Tests the payment queue, which reports each added payment to its observers as it moves from
 * Purchasing to Purchased. Purchased transactions stay in the queue until they are finished, and
 * empty product identifiers are refused. Reports arrive asynchronously, so each test waits on a
 * counter of delivered transactions before checking what was recorded. The observation handles
 * returned by addObserver end the observation when destroyed.
 */
#include <mutex>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/purchases/PaymentQueue.h"
#include "tests/platform/foundation/Waiting.h"

namespace platform::purchases {
namespace {

using foundation::WaitableCounter;

// Records every update the queue reports.
struct Recorder {
  std::mutex mutex;
  std::vector<Transaction> updates;
  WaitableCounter count;

  // The callback may run on another thread. It appends under the mutex and bumps the counter only
  // afterwards, so a waiter that saw the count can lock and read a complete list.
  PaymentQueue::Observer observer() {
    return [this](const std::vector<Transaction>& updated) {
      {
        std::lock_guard lock(mutex);
        updates.insert(updates.end(), updated.begin(), updated.end());
      }
      count.add(static_cast<int>(updated.size()));
    };
  }
};

TEST(PaymentQueueTest, PaymentIsReportedPurchasingThenPurchased) {
  PaymentQueue queue;
  Recorder recorder;
  auto observation = queue.addObserver(recorder.observer());
  const auto identifier = queue.addPayment("tip");
  ASSERT_NE(identifier, 0u);
  // Each payment gives two updates: Purchasing, then Purchased.
  ASSERT_TRUE(recorder.count.waitFor(2));
  // The lock stops a late report from changing updates while they are compared.
  std::lock_guard lock(recorder.mutex);
  EXPECT_EQ(recorder.updates,
            (std::vector<Transaction>{{identifier, "tip", TransactionState::Purchasing},
                                      {identifier, "tip", TransactionState::Purchased}}));
}

TEST(PaymentQueueTest, PurchasedTransactionStaysUntilFinished) {
  PaymentQueue queue;
  Recorder recorder;
  auto observation = queue.addObserver(recorder.observer());
  const auto first = queue.addPayment("a");
  const auto second = queue.addPayment("b");
  ASSERT_NE(first, second);
  // Two payments give four updates; waiting for all four ensures both are Purchased before either
  // is finished.
  ASSERT_TRUE(recorder.count.waitFor(4));
  ASSERT_EQ(queue.transactions().size(), 2u);

  // Finishing removes the transaction; repeating it, or naming an unknown identifier, does
  // nothing.
  queue.finishTransaction(first);
  queue.finishTransaction(first);    // already gone: ignored
  queue.finishTransaction(999'999);  // unknown: ignored
  EXPECT_EQ(queue.transactions(),
            (std::vector<Transaction>{{second, "b", TransactionState::Purchased}}));
}

TEST(PaymentQueueTest, TransactionUnderWayCannotBeFinished) {
  PaymentQueue queue;
  Recorder recorder;
  // Finishing from the observer's first report is the one moment the state is known.
  auto observation = queue.addObserver([&](const std::vector<Transaction>& updated) {
    for (const auto& transaction : updated) {
      if (transaction.state == TransactionState::Purchasing) {
        // A finish requested while the transaction is Purchasing is ignored, so the transaction is
        // still there, Purchased, afterwards.
        queue.finishTransaction(transaction.identifier);
      }
    }
    // Forwards to the recorder so the test can wait for both reports.
    recorder.observer()(updated);
  });
  const auto identifier = queue.addPayment("a");
  ASSERT_TRUE(recorder.count.waitFor(2));
  EXPECT_EQ(queue.transactions(),
            (std::vector<Transaction>{{identifier, "a", TransactionState::Purchased}}));
}

TEST(PaymentQueueTest, RemovedObserverHearsNothingMore) {
  PaymentQueue queue;
  Recorder removed;
  Recorder kept;
  auto keptObservation = queue.addObserver(kept.observer());
  { auto observation = queue.addObserver(removed.observer()); }
  queue.addPayment("a");
  ASSERT_TRUE(kept.count.waitFor(2));
  // Checked after the kept observer has heard both reports of the payment.
  EXPECT_EQ(removed.count.value(), 0);
}

TEST(PaymentQueueTest, RefusesPaymentWithoutProduct) {
  PaymentQueue queue;
  // An empty product identifier throws and adds no transaction.
  EXPECT_THROW(queue.addPayment(""), std::invalid_argument);
  EXPECT_TRUE(queue.transactions().empty());
}

}  // namespace
}  // namespace platform::purchases
