/*
 * Checks that a ContextMenuConfiguration calls its preview and menu providers only when
 * makePreview or makeMenu asks, and calls them again on every request. Missing providers make both
 * calls return null. The preview hook set with setWillPerformPreviewAction receives whatever
 * performPreviewAction is given, and hasPreviewAction reports whether such a hook was set.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ContextMenuConfiguration.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
namespace {

TEST(ContextMenuConfiguration, ProvidersRunOnlyWhenTheMenuOpensAndAnewEachTime) {
  int previews = 0;
  int menus = 0;
  ContextMenuConfiguration configuration(
      "0-4",
      [&previews] {
        ++previews;
        return std::make_shared<ViewController>();
      },
      [&menus](const std::vector<std::shared_ptr<MenuElement>>& suggested) {
        ++menus;
        // The menu provider is called with no suggested elements when makeMenu is called directly,
        // and the test insists on that.
        EXPECT_TRUE(suggested.empty());
        return Menu::make({Menu::inlineGroup({Action::make("Play Next", std::nullopt)})});
      });
  EXPECT_EQ(previews + menus, 0) << "building the configuration builds nothing";
  EXPECT_EQ(configuration.identifier(), "0-4");

  auto first = configuration.makeMenu();
  auto second = configuration.makeMenu();
  ASSERT_NE(first, nullptr);
  // The two results are compared as pointers, so this needs two distinct menu objects, not one
  // cached menu.
  EXPECT_NE(first, second) << "a fresh menu shows the state of the moment";
  EXPECT_NE(first->findAction("Play Next"), nullptr);
  EXPECT_NE(configuration.makePreview(), nullptr);
  EXPECT_EQ(menus, 2);
  // Two makeMenu calls ran the menu provider twice, and the one makePreview call ran the preview
  // provider once.
  EXPECT_EQ(previews, 1);
}

TEST(ContextMenuConfiguration, MissingProvidersGiveNothingAndThePreviewHookIsOptional) {
  ContextMenuConfiguration bare("", nullptr, nullptr);
  EXPECT_EQ(bare.makePreview(), nullptr);
  EXPECT_EQ(bare.makeMenu(), nullptr);
  EXPECT_FALSE(bare.hasPreviewAction());
  bare.performPreviewAction(nullptr);  // closes the menu, nothing else

  std::shared_ptr<ViewController> opened;
  ContextMenuConfiguration song(
      "song", [] { return std::make_shared<ViewController>(); }, nullptr);
  song.setWillPerformPreviewAction(
      [&opened](const std::shared_ptr<ViewController>& preview) { opened = preview; });
  auto preview = song.makePreview();
  song.performPreviewAction(preview);
  EXPECT_TRUE(song.hasPreviewAction());
  EXPECT_EQ(opened, preview);
}

}  // namespace
}  // namespace platform::ui
