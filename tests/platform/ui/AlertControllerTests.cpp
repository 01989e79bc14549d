/*
 * Tests AlertController under a virtual main loop. Presenting, tapping and dismissing finish only
 * as the loop runs, so tests call runUntilIdle before checking the log. A tapped button's handler
 * runs after the dismissal completes, and each alert takes at most one tap. Taps on disabled,
 * foreign or null actions are refused, and bad buttons, preferred actions or text fields each log
 * one warning. Other tests cover text fields read from handlers, outside taps on action sheets,
 * the content child controller and action revisions.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace platform::ui {
namespace {

using foundation::Log;
using Lines = std::vector<std::string>;

// Collects Warning-level messages for its lifetime and drops the other levels. It restores the
// previous sink on destruction, so each test counts only its own warnings.
class Warnings {
 public:
  Warnings() {
    previous_ = Log::setSink([this](Log::Level level, std::string_view, std::string_view message) {
      if (level == Log::Level::Warning) lines.emplace_back(message);
    });
  }
  ~Warnings() { Log::setSink(std::move(previous_)); }
  Lines lines;

 private:
  Log::Sink previous_;
};

// A complete begin/end appearance pair, not animated, marks the root as shown before anything is
// presented on it.
std::shared_ptr<ViewController> rootOnScreen() {
  auto root = std::make_shared<ViewController>();
  root->beginAppearanceTransition(true, false);
  root->endAppearanceTransition();
  return root;
}

// The delete confirmation: Cancel, then a destructive Continue. The handler holds the root
// weakly: the root holds the alert while presenting it.
struct Confirmation {
  std::shared_ptr<AlertController> alert;
  std::shared_ptr<AlertAction> cancel;
  std::shared_ptr<AlertAction> proceed;
};

// Log is captured by reference, so it must outlive every tap on these actions.
Confirmation makeConfirmation(Lines& log, const std::shared_ptr<ViewController>& root) {
  auto alert = AlertController::make("Are you sure?", "This action cannot be undone.",
                                     AlertControllerStyle::Alert);
  auto cancel = alert->addAction("Cancel", AlertActionStyle::Cancel,
                                 [&log](AlertAction&) { log.push_back("cancel"); });
  auto proceed = alert->addAction(
      "Continue", AlertActionStyle::Destructive,
      [&log, weakRoot = std::weak_ptr(root)](AlertAction& action) {
        // Records whether the root still presents anything when the handler runs. The first test
        // expects "no", which shows the handler runs after the dismissal.
        auto shown = weakRoot.lock()->presentedViewController();
        log.push_back(std::string("continue, alert shown: ") + (shown ? "yes" : "no"));
        EXPECT_NE(action.alertController(), nullptr);
      });
  return {alert, cancel, proceed};
}

TEST(AlertController, ATappedButtonRunsItsHandlerOnlyAfterTheAlertIsDismissed) {
  foundation::VirtualMainLoop loop;
  Lines log;
  auto root = rootOnScreen();
  auto [alert, cancel, proceed] = makeConfirmation(log, root);

  root->present(alert, true);
  // The animated presentation has not finished yet, so this tap is refused and nothing is logged.
  EXPECT_FALSE(alert->tapAction(proceed)) << "still coming on screen";
  loop->runUntilIdle();
  ASSERT_EQ(root->presentedViewController(), alert);

  EXPECT_TRUE(alert->tapAction(proceed));
  EXPECT_TRUE(log.empty()) << "the dismissal is animated";
  // Once a tap has been taken, even the cancel button is refused.
  EXPECT_FALSE(alert->tapAction(cancel)) << "one tap per alert";
  loop->runUntilIdle();
  // Only the Continue handler ran, once, after the dismissal completed.
  EXPECT_EQ(log, Lines{"continue, alert shown: no"});
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_TRUE(alert->hasTakenTap());
}

TEST(AlertController, AHandlerCanPresentTheNextAlert) {
  foundation::VirtualMainLoop loop;
  auto root = rootOnScreen();
  auto first = AlertController::make("New Playlist", "", AlertControllerStyle::Alert);
  auto second = AlertController::make("Error", "", AlertControllerStyle::Alert);
  first->addAction("Done", AlertActionStyle::Default,
                   [root, second](AlertAction&) { root->present(second, false); });
  root->present(first, false);
  first->tapAction(first->actions().front());
  loop->runUntilIdle();
  EXPECT_EQ(root->presentedViewController(), second);
}

TEST(AlertController, TapsThatCannotBeTakenAreRefused) {
  foundation::VirtualMainLoop loop;
  Lines log;
  auto root = rootOnScreen();
  auto [alert, cancel, proceed] = makeConfirmation(log, root);
  // This second alert is never presented; its buttons belong to it, so this alert must refuse
  // them.
  auto other = makeConfirmation(log, root);
  root->present(alert, false);

  proceed->setEnabled(false);
  EXPECT_FALSE(alert->tapAction(proceed));
  EXPECT_FALSE(alert->tapAction(other.proceed)) << "a button of another alert";
  EXPECT_FALSE(alert->tapAction(nullptr));
  // Alert style ignores outside taps. Return also does nothing, because no preferred action is
  // set.
  EXPECT_FALSE(alert->tapOutside()) << "alerts stay until a button is tapped";
  EXPECT_FALSE(alert->returnKeyPressed()) << "no preferred action";
  loop->runUntilIdle();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(root->presentedViewController(), alert);
}

TEST(AlertController, AnAlertThatIsNotPresentedStillRunsTheHandler) {
  foundation::VirtualMainLoop loop;
  Lines log;
  // Neither the root nor the alert is ever shown, yet the tap is accepted and the cancel handler
  // runs once the loop drains.
  auto [alert, cancel, proceed] = makeConfirmation(log, std::make_shared<ViewController>());
  EXPECT_TRUE(alert->tapAction(cancel));
  loop->runUntilIdle();
  EXPECT_EQ(log, Lines{"cancel"});
}

TEST(AlertController, ButtonsThatWouldConfuseTheAlertAreRefused) {
  Warnings warnings;
  auto alert = AlertController::make("Theme", "", AlertControllerStyle::ActionSheet);
  auto other = AlertController::make("Other", "", AlertControllerStyle::Alert);
  auto lime = alert->addAction("Lime", AlertActionStyle::Default);
  ASSERT_NE(lime, nullptr);
  ASSERT_NE(alert->addAction("Cancel", AlertActionStyle::Cancel), nullptr);

  struct Case {
    const char* name;
    std::shared_ptr<AlertController> into;
    std::shared_ptr<AlertAction> action;
  };
  // Each case must return false and add exactly one warning: a null action, a second Cancel-style
  // action, an action already added, and Lime added to a different alert.
  const Case cases[] = {
      {"no action", alert, nullptr},
      {"second cancel", alert, AlertAction::make("Close", AlertActionStyle::Cancel)},
      {"same action again", alert, lime},
      {"action of another alert", other, lime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t warningsBefore = warnings.lines.size();
    EXPECT_FALSE(c.into->addAction(c.action));
    EXPECT_EQ(warnings.lines.size(), warningsBefore + 1);
  }
  // Only Lime and the first Cancel remain, and Lime still points back to its first alert.
  EXPECT_EQ(alert->actions().size(), 2u);
  EXPECT_TRUE(other->actions().empty());
  EXPECT_EQ(alert->cancelAction()->title(), "Cancel");
  EXPECT_EQ(alert->actionTitled("Lime"), lime);
  EXPECT_EQ(lime->alertController(), alert);

  alert->setPreferredAction(AlertAction::make("Stranger", AlertActionStyle::Default));
  EXPECT_EQ(alert->preferredAction(), nullptr);
  EXPECT_EQ(alert->addTextField(), nullptr) << "action sheets hold no text fields";
  EXPECT_TRUE(alert->textFields().empty());
  // Four warnings from the cases, one for the unknown preferred action and one for the text field
  // on an action sheet: 4 + 1 + 1 = 6.
  EXPECT_EQ(warnings.lines.size(), 6u);
}

TEST(AlertController, TextFieldsAreConfiguredAndReadableFromTheHandler) {
  foundation::VirtualMainLoop loop;
  auto root = rootOnScreen();
  auto alert = AlertController::make("New Playlist", "", AlertControllerStyle::Alert);
  // The configure callback has already run when addTextField returns, so the placeholder reads
  // back at once.
  auto field = alert->addTextField([](TextField& textField) {
    textField.setPlaceholder("New Playlist");
    textField.setClearButtonMode(TextFieldViewMode::WhileEditing);
    textField.setAutocapitalizationType(TextAutocapitalization::Words);
  });
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->placeholder(), "New Playlist");

  Lines log;
  field->addAction(ControlEvent::EditingDidEnd, [&log](Control&) { log.push_back("end editing"); });
  auto done = alert->addAction("Done", AlertActionStyle::Default, [&log](AlertAction& action) {
    log.push_back("done: " + action.alertController()->textFields().front()->text());
  });
  alert->addAction("Cancel", AlertActionStyle::Cancel);
  alert->setPreferredAction(done);

  root->present(alert, false);
  field->beginEditing();
  field->userDidEditText("Road Trip");
  // With Done as the preferred action, Return acts as a tap on Done. Editing ends first, then
  // Done's handler reads the typed text once the loop runs.
  EXPECT_TRUE(alert->returnKeyPressed());
  loop->runUntilIdle();
  EXPECT_EQ(log, (Lines{"end editing", "done: Road Trip"}));
}

TEST(AlertController, TappingOutsideAnActionSheetCancelsIt) {
  struct Case {
    const char* name;
    bool withCancel;
    Lines log;
  };
  const Case cases[] = {
      {"with a cancel button", true, {"cancelled"}},
      {"without one", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    foundation::VirtualMainLoop loop;
    auto root = rootOnScreen();
    Lines log;
    auto sheet = AlertController::make("Theme", "", AlertControllerStyle::ActionSheet);
    sheet->addAction("Indigo", AlertActionStyle::Default,
                     [&log](AlertAction&) { log.push_back("indigo"); });
    if (c.withCancel) {
      sheet->addAction("Cancel", AlertActionStyle::Cancel,
                       [&log](AlertAction&) { log.push_back("cancelled"); });
    }
    // Action sheets present as popovers; plain alerts use Automatic, as checked at the end of the
    // content-controller test.
    EXPECT_EQ(sheet->modalPresentationStyle(), ModalPresentationStyle::Popover);
    root->present(sheet, false);
    // The outside tap is accepted and dismisses the sheet in both cases, but a handler runs only
    // when a Cancel action exists.
    EXPECT_TRUE(sheet->tapOutside());
    loop->runUntilIdle();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(root->presentedViewController(), nullptr);
  }
}

TEST(AlertController, TheContentControllerIsAChildAndCanBeReplaced) {
  auto alert = AlertController::make("Theme", "", AlertControllerStyle::Alert);
  auto composer = std::make_shared<ViewController>();
  auto other = std::make_shared<ViewController>();
  std::weak_ptr<ViewController> weakComposer = composer;

  // The content controller becomes a child of the alert. Replacing it detaches the old one, and
  // weakComposer expiring shows the alert kept no reference to it.
  alert->setContentViewController(composer);
  EXPECT_EQ(composer->parentViewController(), alert);
  alert->setContentViewController(other);
  EXPECT_EQ(composer->parentViewController(), nullptr);
  EXPECT_EQ(alert->childViewControllers(), std::vector<std::shared_ptr<ViewController>>{other});
  composer.reset();
  EXPECT_TRUE(weakComposer.expired());
  EXPECT_EQ(AlertController::make("", "", AlertControllerStyle::Alert)->modalPresentationStyle(),
            ModalPresentationStyle::Automatic);
}

TEST(AlertController, ActionChangesRaiseTheirRevision) {
  auto custom = AlertAction::make("Custom", AlertActionStyle::Default);
  custom->setImage(SymbolImage{.name = "app.fill", .textStyle = TextStyle::Title3});
  custom->setTitleTextColor(graphics::Color(0.2, 0.4, 0.6));
  custom->setImageTintColor(graphics::Color(0.2, 0.4, 0.6));
  custom->setEnabled(true);  // unchanged
  // Image, title color and tint color each change; setEnabled(true) matches the current value, so
  // the revision is 3.
  EXPECT_EQ(custom->revision(), 3u);
  EXPECT_EQ(custom->titleTextColor(), graphics::Color(0.2, 0.4, 0.6));
}

}  // namespace
}  // namespace platform::ui
