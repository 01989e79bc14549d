#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {
// Decoders and tags disagree on lengths by a little; anything beyond these is a real cut.
constexpr double kEarlyMargin = 2.0;
constexpr double kEarlyFraction = 0.9;
}  // namespace

bool AudioOutput::isEarlyEnd(double endPosition, double knownDuration) noexcept {
  if (!(knownDuration > 0) || std::isinf(knownDuration) || std::isnan(endPosition)) return false;
  return endPosition < std::max(knownDuration - kEarlyMargin, knownDuration * kEarlyFraction);
}

}  // namespace platform::audio
