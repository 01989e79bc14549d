#pragma once

#include <chrono>
#include <compare>

namespace platform::foundation {

// An instant, as seconds since the reference date 2001-01-01 00:00:00 UTC.
// The reference date itself (0 s) means "never set" wherever the library reports dates.
class Date {
 public:
  // Seconds between the Unix epoch and the reference date.
  static constexpr double kUnixEpochToReference = 978307200.0;

  constexpr Date() noexcept = default;
  constexpr explicit Date(double secondsSinceReference) noexcept
      : seconds_(secondsSinceReference) {}

  static Date now() noexcept;
  static constexpr Date referenceDate() noexcept { return Date(0.0); }
  static constexpr Date fromUnixSeconds(double seconds) noexcept {
    return Date(seconds - kUnixEpochToReference);
  }

  constexpr double timeIntervalSinceReferenceDate() const noexcept { return seconds_; }
  constexpr double timeIntervalSince1970() const noexcept {
    return seconds_ + kUnixEpochToReference;
  }
  constexpr double timeIntervalSince(Date other) const noexcept {
    return seconds_ - other.seconds_;
  }
  constexpr bool isReferenceDate() const noexcept { return seconds_ == 0.0; }
  constexpr Date addingSeconds(double seconds) const noexcept { return Date(seconds_ + seconds); }

  constexpr auto operator<=>(const Date&) const noexcept = default;

 private:
  double seconds_ = 0.0;
};

}  // namespace platform::foundation
