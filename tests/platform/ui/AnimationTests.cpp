/*
 * Tests Animation's recording. Inside an animate block, views take their target values at once,
 * and the block records its duration, delay, curve and each changed property. The completion fires
 * through the virtual loop after delay plus duration, or during the call when no loop exists.
 * Nested blocks record separately, inner first, and a block that throws leaves nothing open.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::ui {
namespace {

// Returns the changed property names in recorded order.
std::vector<std::string> properties(const AnimationRecord& record) {
  std::vector<std::string> names;
  for (const auto& change : record.changes)
    names.push_back(change.property);
  return names;
}

TEST(Animation, RecordsTheTargetStateAndCompletesAfterItsTime) {
  foundation::VirtualMainLoop loop;
  Animation::takeRecorded();
  auto view = std::make_shared<View>();
  bool finished = false;

  Animation::animate(
      0.3, 0.1, AnimationCurve::EaseOut,
      [&] {
        view->setAlpha(0.0);
        view->setFrame({{0, 100}, {320, 80}});
        // Setting alpha to the value it already holds adds no second entry, so the record lists
        // alpha and frame once each.
        view->setAlpha(0.0);  // unchanged: not a change
      },
      [&](bool done) { finished = done; });
  // The model is already at the target.
  EXPECT_EQ(view->alpha(), 0.0);
  ASSERT_EQ(Animation::recorded().size(), 1u);
  const AnimationRecord& record = Animation::recorded().front();
  EXPECT_EQ(record.duration, 0.3);
  EXPECT_EQ(record.delay, 0.1);
  EXPECT_EQ(record.curve, AnimationCurve::EaseOut);
  EXPECT_EQ(properties(record), (std::vector<std::string>{"alpha", "frame"}));
  EXPECT_EQ(record.changes.front().view.lock(), view);

  // Completion is due at delay plus duration, 0.1 + 0.3 = 0.4: 0.39 falls short, and one more 0.01
  // reaches it.
  loop->advance(0.39);
  EXPECT_FALSE(finished);
  loop->advance(0.01);
  EXPECT_TRUE(finished);
  EXPECT_EQ(Animation::takeRecorded().size(), 1u);
  EXPECT_TRUE(Animation::recorded().empty());
}

TEST(Animation, NestedBlocksAndChangesOutsideAnimation) {
  Animation::takeRecorded();
  auto view = std::make_shared<View>();
  view->setHidden(true);  // outside any block: not recorded
  Animation::animate(0.25, [&] {
    view->setHidden(false);
    // Changes made inside performWithoutAnimation are kept out of the record, so tag never
    // appears.
    Animation::performWithoutAnimation([&] { view->setTag(3); });
    Animation::animate(1.0, [&] { view->setBackgroundColor(graphics::Color::black()); });
    view->setAlpha(0.5);
  });
  const auto records = Animation::takeRecorded();
  // The inner block closes before the outer one, so its backgroundColor record comes first.
  ASSERT_EQ(records.size(), 2u);  // the inner block ends first
  EXPECT_EQ(properties(records[0]), (std::vector<std::string>{"backgroundColor"}));
  EXPECT_EQ(records[0].duration, 1.0);
  EXPECT_EQ(properties(records[1]), (std::vector<std::string>{"hidden", "alpha"}));

  // Without a main loop (a command-line tool) the completion runs at once.
  bool finished = false;
  // No VirtualMainLoop exists in this test, so the completion runs inside animate with true.
  Animation::animate(0.2, nullptr, [&](bool done) { finished = done; });
  EXPECT_TRUE(finished);
}

TEST(Animation, AThrowingBlockLeavesNoBlockOpen) {
  Animation::takeRecorded();
  auto view = std::make_shared<View>();
  // The later setAlpha is not recorded, which shows the thrown block did not stay open.
  EXPECT_THROW(Animation::animate(0.2, [] { throw std::runtime_error("no"); }), std::runtime_error);
  view->setAlpha(0.2);
  EXPECT_TRUE(Animation::takeRecorded().empty());
}

}  // namespace
}  // namespace platform::ui
