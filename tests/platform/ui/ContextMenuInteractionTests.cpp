/*
 * Drives a ContextMenuInteraction through a Host delegate that logs every request and returns a
 * configuration whose menu holds an enabled "Metadata" action and a disabled "Lyrics" action.
 * Fixture attaches the interaction to a bar view, and take drains the log between checks. The
 * tests follow begin, which asks the delegate and then builds the preview and the menu, through
 * chooseAction, tapPreview and dismiss. They also check that interactionsFor finds an interaction
 * only on the view it is currently attached to, and that it does not keep the interaction alive.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ContextMenuInteraction.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
namespace {

using graphics::Point;
using Lines = std::vector<std::string>;

// A tab bar screen that gives the playing bar its long-press menu.
class Host : public ContextMenuInteractionDelegate {
 public:
  // Delegate and provider calls are appended in the order they happen, so the tests can check the
  // order as well as the calls.
  Lines log;
  // When false, the delegate returns null and begin must fail without building anything.
  bool offersMenu = true;
  // In these tests this is the only owning reference to the interaction, which is why resetting it
  // in the third test expires it.
  std::shared_ptr<ContextMenuInteraction> interaction;

  std::shared_ptr<ContextMenuConfiguration> contextMenuInteractionConfigurationForMenu(
      ContextMenuInteraction&, Point location) override {
    // The x coordinate is cut to an int, so a touch at {42, 3} logs "asked at 42".
    log.push_back("asked at " + std::to_string(static_cast<int>(location.x)));
    if (!offersMenu) return nullptr;
    auto configuration = std::make_shared<ContextMenuConfiguration>(
        "",
        [this] {
          log.push_back("preview built");
          return std::make_shared<ViewController>();
        },
        [this](const auto&) {
          log.push_back("menu built");
          auto metadata = Action::make("Metadata", std::nullopt, [this](Action&) {
            // The visibility is read at the moment the handler runs, so the log shows whether the
            // menu had already closed before the action ran.
            log.push_back(std::string("metadata, menu open: ") +
                          (interaction->isMenuVisible() ? "yes" : "no"));
          });
          // Being disabled, this action must be refused by chooseAction.
          auto lyrics = Action::make({.title = "Lyrics", .attributes = {.disabled = true}});
          return Menu::make({Menu::inlineGroup({metadata, lyrics})});
        });
    configuration->setWillPerformPreviewAction(
        [this](const std::shared_ptr<ViewController>& preview) {
          // Two different texts are logged, so the log shows whether the hook got a real preview
          // or null.
          log.push_back(preview ? "preview tapped" : "preview tapped without preview");
        });
    return configuration;
  }
};

struct Fixture {
  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<View> bar = std::make_shared<View>();
  Fixture() {
    // The interaction is stored on the host before any menu is built, so the Metadata handler can
    // query it later.
    host->interaction = ContextMenuInteraction::make(host);
    host->interaction->attach(bar);
  }
  // std::exchange hands back the log and leaves it empty, so each check sees only what happened
  // since the previous take.
  Lines take() { return std::exchange(host->log, {}); }
};

TEST(ContextMenuInteraction, ALongPressBuildsTheMenuAndAChoiceClosesItBeforeRunning) {
  Fixture f;
  auto& interaction = *f.host->interaction;
  EXPECT_FALSE(interaction.isMenuVisible());
  ASSERT_TRUE(interaction.begin({42, 3}));
  // The delegate is asked first, then the preview provider runs, then the menu provider.
  EXPECT_EQ(f.take(), (Lines{"asked at 42", "preview built", "menu built"}));
  EXPECT_FALSE(interaction.begin({1, 1})) << "already open";

  auto stranger = Action::make("Stranger", std::nullopt);
  // The action was never part of the open menu, so it is refused and the menu stays as it was.
  EXPECT_FALSE(interaction.chooseAction(stranger));
  EXPECT_TRUE(interaction.isMenuVisible()) << "an action from elsewhere changes nothing";

  EXPECT_TRUE(interaction.chooseAction(interaction.menu()->findAction("Metadata")));
  EXPECT_EQ(f.take(), (Lines{"metadata, menu open: no"}));
  EXPECT_EQ(interaction.menu(), nullptr);
  EXPECT_EQ(interaction.preview(), nullptr);

  ASSERT_TRUE(interaction.begin({0, 0}));
  // The disabled Lyrics action returns false, yet the next line shows the menu still closes.
  EXPECT_FALSE(interaction.chooseAction(interaction.menu()->findAction("Lyrics")));
  EXPECT_FALSE(interaction.isMenuVisible());
}

TEST(ContextMenuInteraction, TheDelegateMayOfferNothingAndThePreviewTapRunsTheHook) {
  Fixture f;
  auto& interaction = *f.host->interaction;
  f.host->offersMenu = false;
  EXPECT_FALSE(interaction.begin({5, 5}));
  EXPECT_FALSE(interaction.isMenuVisible());
  EXPECT_EQ(f.take(), (Lines{"asked at 5"}));

  f.host->offersMenu = true;
  ASSERT_TRUE(interaction.begin({5, 5}));
  // The begin entries are dropped so that the tap is the only thing checked.
  f.take();
  interaction.tapPreview();
  EXPECT_EQ(f.take(), (Lines{"preview tapped"}));
  EXPECT_FALSE(interaction.isMenuVisible());
  interaction.tapPreview();  // closed: nothing
  interaction.dismiss();
  // Neither the second tap nor dismiss on a menu that is already closed adds anything to the log.
  EXPECT_TRUE(f.take().empty());
}

TEST(ContextMenuInteraction, TheRendererFindsTheInteractionsOfAView) {
  Fixture f;
  auto other = std::make_shared<View>();
  EXPECT_EQ(ContextMenuInteraction::interactionsFor(*f.bar),
            std::vector<std::shared_ptr<ContextMenuInteraction>>{f.host->interaction});
  EXPECT_TRUE(ContextMenuInteraction::interactionsFor(*other).empty());

  f.host->interaction->attach(other);
  // Attaching to a second view takes the interaction off the first one.
  EXPECT_TRUE(ContextMenuInteraction::interactionsFor(*f.bar).empty());
  EXPECT_EQ(ContextMenuInteraction::interactionsFor(*other).size(), 1u);

  std::weak_ptr<ContextMenuInteraction> weak = f.host->interaction;
  f.host->interaction.reset();
  EXPECT_TRUE(weak.expired()) << "the view does not keep its interaction";
  // Once the interaction has expired, the view it was attached to reports none.
  EXPECT_TRUE(ContextMenuInteraction::interactionsFor(*other).empty());
}

}  // namespace
}  // namespace platform::ui
