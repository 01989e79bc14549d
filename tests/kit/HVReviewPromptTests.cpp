/*
 * Tests the review prompt's count of qualified events. The fiftieth event of a version that has
 * not yet prompted asks for a review, stores that version and resets the count to 0. A version
 * that has already prompted only keeps counting. Each test gets its own defaults file in a
 * temporary folder and a local list of review requests, so the count starts empty.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "kit/ui/HVReviewPrompt.h"
#include "kit/ui/HVStoreKit.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/purchases/ReviewRequests.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/support/TemporaryFolder.h"

namespace hvkit {
namespace {

using platform::foundation::Defaults;
using platform::purchases::ReviewRequests;

class HVReviewPromptTest : public ::testing::Test {
 protected:
  // Calls registerQualifiedEvent count times with the same version, store and request list.
  void registerEvents(int count, std::string_view version) {
    for (int i = 0; i < count; ++i)
      HVReviewPrompt::registerQualifiedEvent(defaults, version, reviews);
  }
  std::optional<std::int64_t> storedCount() const {
    return defaults.integerValue(HVReviewPrompt::kQualifiedEventCountKey);
  }
  std::optional<std::string> lastPrompted() const {
    return defaults.stringValue(HVReviewPrompt::kLastPromptedVersionKey);
  }

  platform::foundation::VirtualMainLoop loop;
  testsupport::TemporaryFolder folder;
  Defaults defaults{folder / "defaults.json"};
  ReviewRequests reviews;
};

TEST_F(HVReviewPromptTest, FiftiethEventOfANewVersionPromptsAndResetsTheCount) {
  registerEvents(49, "1.0");
  EXPECT_EQ(storedCount(), 49);
  EXPECT_EQ(reviews.count(), 0u);
  EXPECT_EQ(lastPrompted(), std::nullopt);

  registerEvents(1, "1.0");
  EXPECT_EQ(storedCount(), 0);
  EXPECT_EQ(lastPrompted(), "1.0");
  EXPECT_EQ(reviews.count(), 1u);
  EXPECT_TRUE(reviews.takePendingRequest());
}

TEST_F(HVReviewPromptTest, VersionThatPromptedKeepsCountingWithoutPrompting) {
  registerEvents(50, "1.0");
  // The first 50 events prompt and reset the count to 0. The next 50 only count, because 1.0 is
  // already the last prompted version.
  registerEvents(50, "1.0");
  EXPECT_EQ(storedCount(), 50);
  EXPECT_EQ(reviews.count(), 1u);
  registerEvents(30, "1.0");
  EXPECT_EQ(storedCount(), 80);
  EXPECT_EQ(reviews.count(), 1u);

  // After an update the events gathered meanwhile prompt at the first one.
  registerEvents(1, "1.1");
  // Under the new version, 80 + 1 events already exceed 50, so the count resets and a second
  // request is made.
  EXPECT_EQ(storedCount(), 0);
  EXPECT_EQ(lastPrompted(), "1.1");
  EXPECT_EQ(reviews.count(), 2u);
}

TEST_F(HVReviewPromptTest, CountSurvivesARestartOfTheStore) {
  registerEvents(49, "2.0");
  // Writes the 49 events to the file. The second store, opened on the same path, reads them back,
  // so the next event is the fiftieth.
  ASSERT_TRUE(defaults.synchronize());
  Defaults reloaded(defaults.path());
  HVReviewPrompt::registerQualifiedEvent(reloaded, "2.0", reviews);
  EXPECT_EQ(reviews.count(), 1u);
  EXPECT_EQ(reloaded.stringValue(HVReviewPrompt::kLastPromptedVersionKey), "2.0");
}

TEST_F(HVReviewPromptTest, OddStoredValuesAreReadSafely) {
  struct Case {
    const char* name;
    platform::foundation::DefaultsValue stored;
    std::int64_t expectedCount;
  };
  // Text and a double are not read as a count, so counting restarts at 1. A stored -5 counts up to
  // -4. The largest integer counts as past the threshold, so it prompts and resets to 0.
  for (const auto& c :
       {Case{"text", "many", 1}, Case{"double", 49.0, 1}, Case{"negative", std::int64_t{-5}, -4},
        Case{"largest", std::numeric_limits<std::int64_t>::max(), 0}}) {
    // Clearing the last prompted version lets every case prompt if its count reaches 50.
    defaults.remove(HVReviewPrompt::kLastPromptedVersionKey);
    defaults.set(std::string(HVReviewPrompt::kQualifiedEventCountKey), c.stored);
    registerEvents(1, "3.0");
    EXPECT_EQ(storedCount(), c.expectedCount) << c.name;
  }
  // Only the count at the top of the range reached 50 and prompted.
  EXPECT_EQ(reviews.count(), 1u);
}

TEST_F(HVReviewPromptTest, StoreKitCountsInTheStandardStoreWithTheHandedInVersion) {
  // Keep the standard store away from the user's own settings, should this load it.
  auto directories = platform::foundation::StandardDirectories::current();
  // Points the config directory at the temporary folder before the standard store is first used.
  directories.config = folder.path();
  platform::foundation::StandardDirectories::setCurrent(directories);
  auto& standard = Defaults::standard();
  auto& shared = ReviewRequests::shared();
  const auto requestsBefore = shared.count();

  HVReviewPrompt::setShortVersionString("9.9");
  EXPECT_EQ(HVReviewPrompt::shortVersionString(), "9.9");
  // Starting at 48, the first event gives 49 with no request, and the second prompts and stores
  // the version string set above.
  standard.set(std::string(HVReviewPrompt::kQualifiedEventCountKey), 48);
  standard.remove(HVReviewPrompt::kLastPromptedVersionKey);
  HVStoreKit::registerQualifiedEvent();
  EXPECT_EQ(standard.integerValue(HVReviewPrompt::kQualifiedEventCountKey), 49);
  EXPECT_EQ(shared.count(), requestsBefore);
  HVStoreKit::registerQualifiedEvent();
  EXPECT_EQ(standard.integerValue(HVReviewPrompt::kQualifiedEventCountKey), 0);
  EXPECT_EQ(standard.stringValue(HVReviewPrompt::kLastPromptedVersionKey), "9.9");
  EXPECT_EQ(shared.count(), requestsBefore + 1);

  // Undoes the process-wide state this test changed.
  standard.remove(HVReviewPrompt::kQualifiedEventCountKey);
  standard.remove(HVReviewPrompt::kLastPromptedVersionKey);
  HVReviewPrompt::setShortVersionString("");
}

}  // namespace
}  // namespace hvkit
