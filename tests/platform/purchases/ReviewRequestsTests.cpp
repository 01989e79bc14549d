/*
 * Tests the review-request counter. Every request raises the count and tells current observers the
 * new total. A pending flag, set by any number of requests, is taken once.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/purchases/ReviewRequests.h"

namespace platform::purchases {
namespace {

TEST(ReviewRequestsTest, CountsRequestsAndTellsObservers) {
  ReviewRequests requests;
  std::vector<std::uint64_t> heard;
  {
    auto observation = requests.observe([&](std::uint64_t count) { heard.push_back(count); });
    requests.requestReview();
    requests.requestReview();
  }
  // The observation ended with its block, so this third request is counted but not heard.
  requests.requestReview();
  EXPECT_EQ(requests.count(), 3u);
  EXPECT_EQ(heard, (std::vector<std::uint64_t>{1, 2}));
}

TEST(ReviewRequestsTest, PendingRequestIsTakenOnceForManyRequests) {
  ReviewRequests requests;
  EXPECT_FALSE(requests.takePendingRequest());
  requests.requestReview();
  // Two requests leave one pending request; taking it clears the flag until the next request.
  requests.requestReview();
  EXPECT_TRUE(requests.takePendingRequest());
  EXPECT_FALSE(requests.takePendingRequest());
  requests.requestReview();
  EXPECT_TRUE(requests.takePendingRequest());
}

}  // namespace
}  // namespace platform::purchases
