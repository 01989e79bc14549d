/*
 * Checks randomizedArray, which shuffles a copy by exchanging each position, from the end, with an
 * index drawn below the count still unshuffled. A scripted source pins the exact draws and swaps,
 * and seeded sources check that outcomes are evenly spread.
 */
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/library/RandomizedArray.h"

namespace hvkit {
namespace {

using platform::foundation::RandomSource;
using platform::foundation::SeededRandomSource;

// Answers from a fixed script, to check the exact exchanges.
class ScriptedRandomSource final : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<std::uint64_t> answers)
      : answers_(std::move(answers)) {}
  std::uint64_t uniformBelow(std::uint64_t bound) override {
    bounds.push_back(bound);
    // vector::at throws once the script runs out, so an unexpected extra draw fails the test
    // instead of reading past the end.
    return answers_.at(bounds.size() - 1);
  }
  std::vector<std::uint64_t> bounds;

 private:
  std::vector<std::uint64_t> answers_;
};

TEST(RandomizedArray, ExchangesFromTheEndWithAnIndexBelowN) {
  ScriptedRandomSource random({0, 2, 1});
  const std::vector<std::string> shuffled =
      randomizedArray<std::string>({"a", "b", "c", "d"}, random);
  // n = 4: swap 3 and 0 -> d b c a; n = 3: swap 2 and 2; n = 2: swap 1 and 1.
  EXPECT_EQ(shuffled, (std::vector<std::string>{"d", "b", "c", "a"}));
  // No draw is made for the first position, since by then it can only swap with itself.
  EXPECT_EQ(random.bounds, (std::vector<std::uint64_t>{4, 3, 2}));
}

TEST(RandomizedArray, ShortListsComeBackUnchangedWithoutDrawing) {
  ScriptedRandomSource random({});
  EXPECT_TRUE(randomizedArray(std::vector<int>{}, random).empty());
  EXPECT_EQ(randomizedArray(std::vector<int>{7}, random), std::vector<int>{7});
  // Lists of zero or one element make no draw at all.
  EXPECT_TRUE(random.bounds.empty());
}

TEST(RandomizedArray, TwoElementsComeInEachOrderAboutHalfTheTime) {
  // A fixed seed keeps the run repeatable.
  SeededRandomSource random(20240611);
  constexpr int kRuns = 10000;
  int swapped = 0;
  for (int i = 0; i < kRuns; ++i) {
    if (randomizedArray(std::vector<int>{1, 2}, random).front() == 2) ++swapped;
  }
  // A fair coin stays within ±5 standard deviations (±250) of 5000 virtually always.
  EXPECT_NEAR(swapped, kRuns / 2, 250);
}

TEST(RandomizedArray, EveryPermutationOfThreeIsAboutEquallyLikely) {
  SeededRandomSource random(7);
  constexpr int kRuns = 60000;
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < kRuns; ++i)
    ++counts[randomizedArray(std::vector<int>{1, 2, 3}, random)];
  ASSERT_EQ(counts.size(), 6U);
  for (const auto& [permutation, count] : counts) {
    // Each of the six orders expects 10000 hits. The standard deviation is about 91, so the
    // allowed 500 is more than five deviations.
    EXPECT_NEAR(count, kRuns / 6, 500) << permutation[0] << permutation[1] << permutation[2];
  }
}

}  // namespace
}  // namespace hvkit
