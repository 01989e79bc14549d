/*
 * Turns the seconds heard of an item into a play, a skip or nothing.
 */
#include "platform/media/PlayerListening.h"

#include <algorithm>

namespace platform::media {

ListeningVerdict PlayerListening::verdict(double heard, double duration) noexcept {
  if (!(heard > 0)) return ListeningVerdict::none;
  // A 300-second item needs min(150, 240) = 150 seconds; an unknown duration needs the full 240.
  const double needed = duration > 0 ? std::min(duration / 2, kPlayThreshold) : kPlayThreshold;
  if (heard >= needed) return ListeningVerdict::play;
  if (heard > kSkipThreshold) return ListeningVerdict::skip;
  return ListeningVerdict::none;
}

}  // namespace platform::media
