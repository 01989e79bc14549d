/*
 * Keeps the running version in a process-wide string guarded by a mutex, and applies the counting
 * rule to the defaults store. Each event reads the stored count and adds one. It then either
 * writes the count back or resets it, records the version and asks for a review.
 */
#include "kit/ui/HVReviewPrompt.h"

#include <limits>
#include <mutex>

#include "platform/foundation/Defaults.h"
#include "platform/purchases/ReviewRequests.h"

namespace hvkit {

namespace {

std::mutex versionMutex;
std::string& runningVersion() {
  // Allocated once and never deleted, so the string stays valid for callers that run during static
  // destruction.
  static auto* version = new std::string();  // guarded by versionMutex
  return *version;
}

}  // namespace

void HVReviewPrompt::setShortVersionString(std::string version) {
  std::lock_guard lock(versionMutex);
  runningVersion() = std::move(version);
}

std::string HVReviewPrompt::shortVersionString() {
  std::lock_guard lock(versionMutex);
  return runningVersion();
}

void HVReviewPrompt::registerQualifiedEvent(platform::foundation::Defaults& defaults,
                                            std::string_view runningVersion,
                                            platform::purchases::ReviewRequests& reviews) {
  const std::int64_t stored = defaults.integerValue(kQualifiedEventCountKey).value_or(0);
  // A count at the top of the range stays there instead of wrapping round to negative.
  const std::int64_t count =
      stored == std::numeric_limits<std::int64_t>::max() ? stored : stored + 1;
  const auto lastPrompted = defaults.stringValue(kLastPromptedVersionKey);
  // Example: stored 49, version "1.2.0", last prompted "1.1.0" or none: count 50, so the count
  // resets to 0, "1.2.0" is stored and a review is requested. If "1.2.0" had already prompted, 50
  // is stored and the count keeps rising until the version changes; the next event then prompts at
  // once.
  if (count < kEventsPerPrompt || (lastPrompted && *lastPrompted == runningVersion)) {
    defaults.set(std::string(kQualifiedEventCountKey), count);
    return;
  }
  defaults.set(std::string(kQualifiedEventCountKey), 0);
  defaults.set(std::string(kLastPromptedVersionKey), runningVersion);
  reviews.requestReview();
}

}  // namespace hvkit
