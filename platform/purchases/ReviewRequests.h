#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/foundation/ObserverRegistry.h"
#include "platform/foundation/ScopedObserver.h"

namespace platform::purchases {

// The platform's side of the rating prompt: a request is recorded here and the interface
// shows the prompt when it next can (takePendingRequest). Every function is callable from
// any thread.
class ReviewRequests {
 public:
  // Receives the number of requests made so far, this one included.
  using Observer = std::function<void(std::uint64_t count)>;

  ReviewRequests();
  ReviewRequests(const ReviewRequests&) = delete;
  ReviewRequests& operator=(const ReviewRequests&) = delete;

  // The process's record; never destroyed.
  static ReviewRequests& shared();

  // Records a request and tells the observers on the calling thread.
  void requestReview();
  // Requests made since this object was made.
  std::uint64_t count() const;
  // True once after one or more requests, until the next request: the interface shows one
  // prompt however many requests piled up meanwhile.
  bool takePendingRequest();

  [[nodiscard]] foundation::ScopedObserver observe(Observer observer);

 private:
  mutable std::mutex mutex_;
  std::uint64_t count_ = 0;  // guarded by mutex_
  bool pending_ = false;     // guarded by mutex_
  std::shared_ptr<foundation::ObserverRegistry<std::uint64_t>> observers_;
};

}  // namespace platform::purchases
