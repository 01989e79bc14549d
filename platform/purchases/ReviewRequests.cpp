/*
 * Keeps a thread-safe count of review requests and a pending flag that the interface consumes;
 * each request bumps both under one mutex and then notifies the registered observers with the new
 * count.
 */
#include "platform/purchases/ReviewRequests.h"

#include <utility>

namespace platform::purchases {

ReviewRequests::ReviewRequests()
    : observers_(std::make_shared<foundation::ObserverRegistry<std::uint64_t>>()) {}

ReviewRequests& ReviewRequests::shared() {
  static auto* requests = new ReviewRequests();
  return *requests;
}

void ReviewRequests::requestReview() {
  std::uint64_t count = 0;
  {
    std::lock_guard lock(mutex_);
    count = ++count_;
    pending_ = true;
  }
  // Notified after the lock is released, so an observer may call count() or takePendingRequest()
  // without deadlocking on the non-recursive mutex.
  observers_->notify({}, count);
}

std::uint64_t ReviewRequests::count() const {
  std::lock_guard lock(mutex_);
  return count_;
}

bool ReviewRequests::takePendingRequest() {
  std::lock_guard lock(mutex_);
  // Returns the old flag and clears it in one locked step, so two callers never both see true.
  return std::exchange(pending_, false);
}

foundation::ScopedObserver ReviewRequests::observe(Observer observer) {
  return observers_->scoped(observers_->add({}, std::move(observer)));
}

}  // namespace platform::purchases
