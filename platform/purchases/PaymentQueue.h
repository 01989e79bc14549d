#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/ObserverRegistry.h"
#include "platform/foundation/ScopedObserver.h"

namespace platform::foundation {
class OperationQueue;
}

namespace platform::purchases {

enum class TransactionState { Purchasing, Purchased, Failed, Restored, Deferred };

// One payment as it moves through the queue.
struct Transaction {
  std::uint64_t identifier = 0;  // unique within the process, never 0
  std::string productIdentifier;
  TransactionState state = TransactionState::Purchasing;

  bool operator==(const Transaction&) const = default;
};

// Payments for products. Off a real store there is nobody to charge, so every payment
// completes as purchased; it stays in the queue until an observer finishes it.
class PaymentQueue {
 public:
  // Receives the transactions whose state just changed.
  using Observer = std::function<void(const std::vector<Transaction>& updated)>;

  PaymentQueue();
  // Waits for updates under way; observers are not called afterwards.
  ~PaymentQueue();
  PaymentQueue(const PaymentQueue&) = delete;
  PaymentQueue& operator=(const PaymentQueue&) = delete;

  // The process's queue; never destroyed.
  static PaymentQueue& defaultQueue();

  // Calls `observer` with every later update, on the queue's worker thread, one update at
  // a time, until the returned object goes. Any thread.
  [[nodiscard]] foundation::ScopedObserver addObserver(Observer observer);

  // Adds a payment for `productIdentifier` and returns its transaction's identifier. The
  // observers hear it as purchasing, then as purchased, on the worker thread. Any thread.
  // Throws std::invalid_argument for an empty identifier.
  std::uint64_t addPayment(std::string productIdentifier);

  // Removes a purchased, failed or restored transaction from the queue. A transaction still
  // purchasing, or deferred, is not finished (the log says so); unknown identifiers are
  // ignored. Any thread.
  void finishTransaction(std::uint64_t identifier);

  // The transactions not finished yet, in the order their payments were added. Any thread.
  std::vector<Transaction> transactions() const;

 private:
  void update(std::uint64_t identifier, TransactionState state);

  mutable std::mutex mutex_;
  std::vector<Transaction> transactions_;  // guarded by mutex_
  std::uint64_t lastIdentifier_ = 0;       // guarded by mutex_
  std::shared_ptr<foundation::ObserverRegistry<std::vector<Transaction>>> observers_;
  // Last, so that it is destroyed (and drained) before the state its updates touch.
  std::unique_ptr<foundation::OperationQueue> worker_;
};

}  // namespace platform::purchases
