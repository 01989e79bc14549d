#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::foundation {
class Defaults;
}
namespace platform::purchases {
class ReviewRequests;
}

namespace hvkit {

// The rating prompt's counter: user actions ("qualified events") are counted in the
// defaults store, and every 50th asks the platform for a rating prompt, at most once per
// version of the application.
class HVReviewPrompt {
 public:
  // The settings keys, shared with the application's settings registry.
  static constexpr std::string_view kQualifiedEventCountKey = "QualifiedEventCount";
  static constexpr std::string_view kLastPromptedVersionKey = "LastPromptedVersion";
  static constexpr std::int64_t kEventsPerPrompt = 50;

  HVReviewPrompt() = delete;

  // The running build's short version string ("1.2.0"), handed in by the application at
  // start; "" until then. Any thread.
  static void setShortVersionString(std::string version);
  static std::string shortVersionString();

  // Counts one qualified event: the stored count plus one is kept, unless it reaches 50 in
  // a version that has not prompted yet; then the count goes back to 0, the version is
  // remembered as the last prompted one and `reviews` records a request. A stored count
  // that is not an integer reads as 0. Main thread (it writes `defaults`); does not save
  // the store to disk.
  static void registerQualifiedEvent(platform::foundation::Defaults& defaults,
                                     std::string_view runningVersion,
                                     platform::purchases::ReviewRequests& reviews);
};

}  // namespace hvkit
