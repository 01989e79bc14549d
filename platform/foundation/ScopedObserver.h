#pragma once

#include <functional>
#include <utility>

#include "platform/foundation/ObserverToken.h"

namespace platform::foundation {

// Owns one observer registration and removes it when destroyed or reset, so an observer
// cannot outlive the object that registered it. Move-only. The removal is safe after the
// registry itself is gone.
class ScopedObserver {
 public:
  ScopedObserver() noexcept = default;
  ScopedObserver(ObserverToken token, std::function<void()> remove) noexcept
      : token_(token), remove_(std::move(remove)) {}
  ScopedObserver(ScopedObserver&& other) noexcept
      : token_(std::exchange(other.token_, {})), remove_(std::exchange(other.remove_, {})) {}
  ScopedObserver& operator=(ScopedObserver&& other) noexcept {
    if (this != &other) {
      reset();
      token_ = std::exchange(other.token_, {});
      remove_ = std::exchange(other.remove_, {});
    }
    return *this;
  }
  ScopedObserver(const ScopedObserver&) = delete;
  ScopedObserver& operator=(const ScopedObserver&) = delete;
  ~ScopedObserver() { reset(); }

  // Removes the registration now; afterwards this holds nothing. Safe inside the callback.
  void reset() noexcept {
    token_ = {};
    if (auto remove = std::exchange(remove_, {})) remove();
  }

  // The registration held, or an invalid token.
  ObserverToken token() const noexcept { return token_; }
  bool isActive() const noexcept { return token_.isValid(); }

 private:
  ObserverToken token_;
  std::function<void()> remove_;
};

}  // namespace platform::foundation
