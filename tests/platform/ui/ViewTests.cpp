/*
 * Checks View's tree bookkeeping (tag lookup, refused cycles, moving a subview between superviews)
 * and its setters: the revision counts only real changes, alpha is clamped, and the safe-area
 * frame never goes negative.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/View.h"

namespace platform::ui {
namespace {

TEST(View, SubviewsMoveBetweenSuperviewsAndRefuseCycles) {
  auto root = std::make_shared<View>();
  auto middle = std::make_shared<View>();
  auto leaf = std::make_shared<View>();
  root->addSubview(middle);
  middle->addSubview(leaf);
  leaf->setTag(7);
  EXPECT_EQ(root->viewWithTag(7), leaf);
  EXPECT_EQ(root->viewWithTag(8), nullptr);

  // Both calls are expected to do nothing. One would put root under its own descendant, the other
  // a view under itself, so the tree stays as it was.
  leaf->addSubview(root);  // would be a cycle
  middle->addSubview(middle);
  EXPECT_EQ(root->superview(), nullptr);
  EXPECT_TRUE(middle->isDescendantOf(*root));

  // Adding a view that already has a superview takes it out of the old one first, which is why
  // middle ends up with no subviews.
  root->addSubview(leaf);  // moves
  EXPECT_TRUE(middle->subviews().empty());
  EXPECT_EQ(leaf->superview(), root);
  leaf->removeFromSuperview();
  EXPECT_EQ(root->subviews().size(), 1u);
  EXPECT_EQ(leaf->superview(), nullptr);
}

TEST(View, FieldsCountChangesAndClampAlpha) {
  View view;
  const auto start = view.revision();
  view.setAlpha(1.0);  // unchanged
  EXPECT_EQ(view.revision(), start);
  view.setAlpha(3.0);
  EXPECT_EQ(view.alpha(), 1.0);
  view.setAlpha(-1.0);
  EXPECT_EQ(view.alpha(), 0.0);
  view.setAlpha(std::nan(""));
  EXPECT_EQ(view.alpha(), 1.0);
  // Two revisions in all: 3.0 clamps to the current 1.0 (no change), -1.0 clamps to 0.0 (change),
  // NaN gives 1.0 again (change).
  EXPECT_EQ(view.revision(), start + 2);

  // Insets larger than the view leave an empty safe frame, never a negative one.
  view.setFrame({{10, 10}, {100, 50}});
  view.setReportedSafeAreaInsets({40, 0, 40, 0});
  // Height 50 minus 40 top and 40 bottom would be -30, so the height floors at 0 while the width
  // stays 100.
  EXPECT_EQ(view.safeAreaLayoutFrame().size, (graphics::Size{100, 0}));
  // The frame sits at (10,10), but bounds keep their own origin at zero.
  EXPECT_EQ(view.bounds().origin, (graphics::Point{0, 0}));
}

}  // namespace
}  // namespace platform::ui
