#pragma once

#include <cmath>

namespace platform::media {

// What a stay on one item amounts to for its counts.
enum class ListeningVerdict { none, play, skip };

// Time actually heard of the current item: only stretches played at normal speed count, so
// seeking (by jumps or by fast rates) is not listening. Positions are seconds into the item.
class PlayerListening {
 public:
  // Heard for at least this long (or half the item, when shorter) counts as a play.
  static constexpr double kPlayThreshold = 240.0;
  // Left after hearing more than this, but less than a play, counts as a skip.
  static constexpr double kSkipThreshold = 2.0;

  // The verdict for an item of `duration` seconds (0 or less when unknown) left after
  // `heard` seconds.
  static ListeningVerdict verdict(double heard, double duration) noexcept;

  // A new item, with `heard` seconds already heard (a restored one).
  void begin(double heard = 0) noexcept {
    heard_ = heard;
    mark_ = NAN;
  }
  // Listening at normal speed from `position` on.
  void resume(double position) noexcept {
    if (std::isnan(mark_)) mark_ = position;
  }
  // Listening stopped at `position`.
  void suspend(double position) noexcept {
    heard_ = heardAt(position);
    mark_ = NAN;
  }
  bool isListening() const noexcept { return !std::isnan(mark_); }
  // Seconds heard, counting the stretch under way up to `position`.
  double heardAt(double position) const noexcept {
    if (std::isnan(mark_) || !(position > mark_)) return heard_;
    return heard_ + (position - mark_);
  }

 private:
  double heard_ = 0;
  double mark_ = NAN;  // where the stretch under way began; NaN when not listening
};

}  // namespace platform::media
