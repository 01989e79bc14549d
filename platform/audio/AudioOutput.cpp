#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {
// Tags, decoders and the last buffered audio disagree on lengths by a little, and by several
// seconds for some VBR files; only an end short by both margins is a real cut.
constexpr double kEarlyMargin = 2.0;
constexpr double kEarlyFraction = 0.9;
}  // namespace

bool AudioOutput::isEarlyEnd(double endPosition, double knownDuration) noexcept {
  if (!(knownDuration > 0) || std::isinf(knownDuration) || std::isnan(endPosition)) return false;
  return endPosition < std::min(knownDuration - kEarlyMargin, knownDuration * kEarlyFraction);
}

}  // namespace platform::audio
