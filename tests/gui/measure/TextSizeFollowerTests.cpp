#include <QFont>
#include <QGuiApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "gui/TextSizeFollower.h"
#include "platform/ui/Device.h"
#include "tests/gui/measure/GuiApplication.h"

namespace orvane::gui {
namespace {

using platform::ui::ContentSizeCategory;

class TextSizeFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::guiApplication();
    ::unsetenv("ORVANE_TEXT_SIZE");
    font_ = QGuiApplication::font();
    category_ = device().preferredContentSizeCategory();
  }
  void TearDown() override {
    ::unsetenv("ORVANE_TEXT_SIZE");
    QGuiApplication::setFont(font_);
    device().setPreferredContentSizeCategory(category_);
  }

  static platform::ui::Device& device() { return platform::ui::Device::current(); }
  static void setFontPoints(double points) {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    QGuiApplication::setFont(font);
  }

  QFont font_;
  ContentSizeCategory category_ = ContentSizeCategory::Large;
};

// Qt reports a new application font (as when the desktop's font changes) and the device's
// text size follows it, in both directions.
TEST_F(TextSizeFollowerTest, TheDeviceFollowsTheApplicationFont) {
  setFontPoints(10);
  const TextSizeFollower follower;
  EXPECT_EQ(device().preferredContentSizeCategory(), ContentSizeCategory::Large);

  setFontPoints(20);
  EXPECT_EQ(device().preferredContentSizeCategory(), ContentSizeCategory::AccessibilityLarge);
  setFontPoints(7);
  EXPECT_EQ(device().preferredContentSizeCategory(), ContentSizeCategory::Small);
}

// A change that leaves the reading as it was keeps what the device was set to since, and the
// variable still wins over the font.
TEST_F(TextSizeFollowerTest, OnlyANewReadingChangesTheDevice) {
  setFontPoints(10);
  const TextSizeFollower follower;
  device().setPreferredContentSizeCategory(ContentSizeCategory::ExtraExtraLarge);
  setFontPoints(11);
  QEvent theme(QEvent::ThemeChange);
  QCoreApplication::sendEvent(QGuiApplication::instance(), &theme);
  EXPECT_EQ(device().preferredContentSizeCategory(), ContentSizeCategory::ExtraExtraLarge);

  ::setenv("ORVANE_TEXT_SIZE", "extraSmall", 1);
  setFontPoints(24);
  EXPECT_EQ(device().preferredContentSizeCategory(), ContentSizeCategory::ExtraSmall);
}

// Once it is gone, font changes no longer reach the device.
TEST_F(TextSizeFollowerTest, StopsFollowingWhenDestroyed) {
  setFontPoints(10);
  { const TextSizeFollower follower; }
  setFontPoints(20);
  EXPECT_EQ(device().preferredContentSizeCategory(), ContentSizeCategory::Large);
}

}  // namespace
}  // namespace orvane::gui
