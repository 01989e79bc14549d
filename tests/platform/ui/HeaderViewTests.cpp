/*
 * Checks a HeaderView's subviews, setters and revision counter, and that a subclass hears tint
 * adjustment changes. DimmingHeader overrides tintColorDidChange so that both buttons follow the
 * tint mode. The parameterised test flips that mode back and forth and reads the buttons' enabled
 * flags after each change.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/HeaderView.h"

namespace platform::ui {
namespace {

// A header that disables its buttons while dimmed, as the action headers do.
class DimmingHeader : public HeaderView {
 public:
  using HeaderView::HeaderView;
  static std::shared_ptr<DimmingHeader> make() {
    auto view = std::make_shared<DimmingHeader>("Actions");
    view->awakeFromNib();
    return view;
  }

 protected:
  void tintColorDidChange() override {
    // Only Dimmed disables the buttons; Normal and Automatic both leave them enabled, as the steps
    // expect.
    const bool enabled = tintAdjustmentMode() != TintAdjustmentMode::Dimmed;
    primaryButton()->setEnabled(enabled);
    secondaryButton()->setEnabled(enabled);
  }
};

TEST(HeaderView, HasALabelAndTwoButtonsAsSubviews) {
  const auto header = HeaderView::make("SectionHeader");
  EXPECT_EQ(header->reuseIdentifier(), "SectionHeader");
  ASSERT_NE(header->primaryButton(), nullptr);
  ASSERT_NE(header->secondaryButton(), nullptr);
  EXPECT_EQ(header->primaryButton()->superview(), header);
  EXPECT_EQ(header->subviews().size(), 2u);

  // Each of the three setters that follow bumps the revision by exactly one.
  const auto revision = header->revision();
  header->setText(StyledString("A"));
  header->setSecondaryText(StyledString("12 songs"));
  header->setTextFont(Font::boldFontScaled(TextStyle::Title3));
  EXPECT_EQ(header->revision(), revision + 3);
  EXPECT_EQ(header->text().plainText(), "A");
  EXPECT_EQ(header->textFont().weight, Font::Weight::Bold);

  header->secondaryButton()->setHidden(true);
  EXPECT_TRUE(header->secondaryButton()->isHidden());
  EXPECT_FALSE(header->primaryButton()->isHidden());
}

TEST(HeaderView, TintAdjustmentReachesSubclasses) {
  const auto header = DimmingHeader::make();
  struct Step {
    TintAdjustmentMode mode;
    bool enabled;
  };
  // Dimmed alternates with other modes, so a change that applied only once, or only one way, would
  // fail.
  const Step steps[] = {{TintAdjustmentMode::Dimmed, false},
                        {TintAdjustmentMode::Normal, true},
                        {TintAdjustmentMode::Dimmed, false},
                        {TintAdjustmentMode::Automatic, true}};
  for (const auto& step : steps) {
    header->setTintAdjustmentMode(step.mode);
    EXPECT_EQ(header->primaryButton()->isEnabled(), step.enabled);
    EXPECT_EQ(header->secondaryButton()->isEnabled(), step.enabled);
  }
}

}  // namespace
}  // namespace platform::ui
