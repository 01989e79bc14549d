/*
 * Simulates a store's payment queue. addPayment records a transaction under the mutex and posts
 * two updates to a serial worker, which sets the transaction to purchasing, then to purchased, and
 * hands the observers a copy of it. finishTransaction removes completed transactions, and
 * transactions() returns a copy of the list. The mutex guards the list and the identifier counter,
 * and observers are notified outside it.
 */
#include "platform/purchases/PaymentQueue.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"

namespace platform::purchases {

PaymentQueue::PaymentQueue()
    : observers_(std::make_shared<foundation::ObserverRegistry<std::vector<Transaction>>>()),
      worker_(std::make_unique<foundation::OperationQueue>("PaymentQueue")) {
  // One update at a time keeps each transaction's states in order for the observers.
  worker_->setMaxConcurrentOperationCount(1);
}

PaymentQueue::~PaymentQueue() {
  // Resetting the worker first drains its queued updates while the transaction list and the
  // observer registry they use still exist.
  worker_.reset();
}

PaymentQueue& PaymentQueue::defaultQueue() {
  // Allocated and never deleted, so no destructor runs at exit while other code may still use the
  // queue.
  static auto* queue = new PaymentQueue();
  return *queue;
}

foundation::ScopedObserver PaymentQueue::addObserver(Observer observer) {
  return observers_->scoped(observers_->add({}, std::move(observer)));
}

std::uint64_t PaymentQueue::addPayment(std::string productIdentifier) {
  if (productIdentifier.empty()) {
    throw std::invalid_argument("PaymentQueue: a payment needs a product identifier");
  }
  std::uint64_t identifier = 0;
  {
    std::lock_guard lock(mutex_);
    // Pre-increment makes the first identifier 1, so 0 is never handed out.
    identifier = ++lastIdentifier_;
    transactions_.push_back({.identifier = identifier,
                             .productIdentifier = std::move(productIdentifier),
                             .state = TransactionState::Purchasing});
  }
  worker_->addOperation([this, identifier] { update(identifier, TransactionState::Purchasing); });
  worker_->addOperation([this, identifier] { update(identifier, TransactionState::Purchased); });
  return identifier;
}

void PaymentQueue::update(std::uint64_t identifier, TransactionState state) {
  Transaction updated;
  {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(transactions_.begin(), transactions_.end(),
                                 [&](const Transaction& t) { return t.identifier == identifier; });
    if (it == transactions_.end()) return;
    it->state = state;
    updated = *it;
  }
  // Notifying after the lock is released lets an observer call finishTransaction or transactions()
  // without deadlocking on mutex_.
  observers_->notify({}, {updated});
}

void PaymentQueue::finishTransaction(std::uint64_t identifier) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(transactions_.begin(), transactions_.end(),
                               [&](const Transaction& t) { return t.identifier == identifier; });
  if (it == transactions_.end()) return;
  if (it->state == TransactionState::Purchasing || it->state == TransactionState::Deferred) {
    foundation::Log::warning("purchases", "a transaction still under way cannot be finished");
    return;
  }
  transactions_.erase(it);
}

std::vector<Transaction> PaymentQueue::transactions() const {
  std::lock_guard lock(mutex_);
  return transactions_;
}

}  // namespace platform::purchases
