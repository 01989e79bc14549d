#pragma once

#include <atomic>
#include <cstdint>

#include "platform/foundation/Date.h"

namespace platform::media {

// What the user's listening made of one song or playlist: counts, dates, rating and liked
// state. One object per entity, shared by every snapshot's copy of it, so a write is seen
// by all of them. Written on the main thread only (by the library's user-data store, which
// persists each write); read from any thread without tearing.
class UserState {
 public:
  std::uint64_t playCount() const noexcept { return playCount_.load(std::memory_order_relaxed); }
  std::uint64_t skipCount() const noexcept { return skipCount_.load(std::memory_order_relaxed); }
  std::uint32_t rating() const noexcept { return rating_.load(std::memory_order_relaxed); }
  std::uint32_t likedState() const noexcept { return liked_.load(std::memory_order_relaxed); }
  // Reference date when never played or skipped.
  foundation::Date lastPlayedDate() const noexcept {
    return foundation::Date(lastPlayed_.load(std::memory_order_relaxed));
  }
  foundation::Date lastSkippedDate() const noexcept {
    return foundation::Date(lastSkipped_.load(std::memory_order_relaxed));
  }

  void setPlayCount(std::uint64_t value) noexcept { playCount_.store(value); }
  void setSkipCount(std::uint64_t value) noexcept { skipCount_.store(value); }
  void setRating(std::uint32_t value) noexcept { rating_.store(value); }
  void setLikedState(std::uint32_t value) noexcept { liked_.store(value); }
  void setLastPlayedDate(foundation::Date value) noexcept {
    lastPlayed_.store(value.timeIntervalSinceReferenceDate());
  }
  void setLastSkippedDate(foundation::Date value) noexcept {
    lastSkipped_.store(value.timeIntervalSinceReferenceDate());
  }

 private:
  std::atomic<std::uint64_t> playCount_{0};
  std::atomic<std::uint64_t> skipCount_{0};
  std::atomic<std::uint32_t> rating_{0};
  std::atomic<std::uint32_t> liked_{0};
  std::atomic<double> lastPlayed_{0};
  std::atomic<double> lastSkipped_{0};
};

}  // namespace platform::media
